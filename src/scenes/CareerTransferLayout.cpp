#include "scenes/CareerTransferLayout.h"

#include "scenes/Kit.h"

CareerTransfer* buildCareerTransfer(GameObject* screen, float y) {
    const kit::Theme& t = kit::theme();
    auto* c = screen->addComponent<CareerTransfer>();
    Image* card = kit::card(screen, "saveCard", 32);
    kit::top(card, y, 800, kit::kMargin, kit::kMargin);
    GameObject* o = card->gameObject();

    Label* heading = kit::label(o, "saveTitle", "YOUR SAVE", kit::kTitle);
    heading->bold = true;
    Label* storage = kit::label(o, "storageText", "", kit::kBody);
    storage->wrap = true;
    storage->color = t.textDim;
    c->storageText = storage;
    Button* out = kit::button(o, "exportCareer", "Export career", kit::Style::Secondary);
    out->addListener([c] { c->exportCareer(); });
    Button* in = kit::button(o, "importCareer", "Import career", kit::Style::Secondary);
    in->addListener([c] { c->importCareer(); });
    Label* told = kit::label(o, "transferText", "", kit::kBody);
    told->wrap = true;
    c->transferText = told;
    // Title, where the career is kept, the two buttons side by side, and what they did.
    kit::column(o, 0, {48, 40, 48, 40})
        .add(heading, 90)
        .space(10)
        .add(storage, 170)
        .space(20)
        .add(kit::row(24).fill(out).fill(in), kit::kButtonHeight)
        .space(30)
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
