/*
 * Lays out a card and a confirmation panel around one CareerTransfer component, which sits on the
 * screen and is given the labels it writes to. The buttons call straight into that component, and
 * the layout keeps no state of its own. The card's import button calls importCareer, while
 * confirmImport is reached from the panel's Replace button.
 */
#include "scenes/CareerTransferLayout.h"

#include "scenes/Kit.h"

CareerTransfer* buildCareerTransfer(GameObject* screen, GameObject* list) {
    const kit::Theme& t = kit::theme();
    auto* c = screen->addComponent<CareerTransfer>();
    Image* card = kit::card(list, "saveCard", 32);
    // The fixed parts of the column below add up to 300 plus a button's height; the told label
    // gets what is left of 680 after the padding.
    kit::top(card, 0, 680, kit::kMargin, kit::kMargin);
    GameObject* o = card->gameObject();

    Label* heading = kit::label(o, "saveTitle", "YOUR SAVE", kit::kTitle, TextAlign::Left);
    heading->bold = true;
    Label* storage = kit::label(o, "storageText", "", kit::kBody, TextAlign::Left);
    storage->wrap = true;
    storage->color = t.textDim;
    c->storageText = storage;
    Button* out = kit::button(o, "exportCareer", "Export career", kit::Style::Secondary);
    // Holds a bare pointer, so the component must live as long as its buttons.
    out->addListener([c] { c->exportCareer(); });
    Button* in = kit::button(o, "importCareer", "Import career", kit::Style::Secondary);
    in->addListener([c] { c->importCareer(); });
    Label* told = kit::label(o, "transferText", "", kit::kBody, TextAlign::Left);
    told->wrap = true;
    c->transferText = told;
    // Title, where the career is kept, the two buttons side by side, and what they did.
    kit::column(o, 0, {44, 30, 44, 30})
        .add(heading, 80)
        .space(10)
        .add(storage, 170)
        .space(20)
        .add(kit::row(24).fill(out).fill(in), kit::kButtonHeight)
        .space(20)
        .fill(told);

    kit::Panel confirm = kit::panel(screen, "confirmImportObj", 940, 700);
    c->confirmImportObj = confirm.root;
    Label* title = kit::label(confirm.card, "confirmImportTitle", "REPLACE YOUR CAREER?", kit::kTitle);
    kit::top(title, 50, 110, 48, 48);
    title->bold = true;
    Label* whose = kit::label(confirm.card, "confirmImportText", "", kit::kBody);
    kit::top(whose, 180, 290, 48, 48);
    whose->wrap = true;
    whose->color = t.textDim;
    c->confirmImportText = whose;
    kit::Choices ch =
        kit::choices(confirm, "cancelImport", "Cancel", "confirmImport", "Replace", kit::Style::Danger);
    ch.cancel->addListener([c] { c->cancelImport(); });
    ch.ok->addListener([c] { c->confirmImport(); });
    return c;
}
