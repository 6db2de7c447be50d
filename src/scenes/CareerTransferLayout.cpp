#include "scenes/CareerTransferLayout.h"

#include "scenes/Kit.h"

CareerTransfer* buildCareerTransfer(GameObject* screen, float y) {
    const kit::Theme& t = kit::theme();
    auto* c = screen->addComponent<CareerTransfer>();
    Image* card = kit::card(screen, "saveCard", 32);
    kit::top(card, y, 800, kit::kMargin, kit::kMargin);
    GameObject* o = card->gameObject();

    Label* heading = kit::label(o, "saveTitle", "YOUR SAVE", kit::kTitle);
    kit::top(heading, 40, 90, 48, 48);
    heading->bold = true;
    Label* storage = kit::label(o, "storageText", "", kit::kBody);
    kit::top(storage, 140, 170, 48, 48);
    storage->wrap = true;
    storage->color = t.textDim;
    c->storageText = storage;

    // Two buttons side by side in the card's width (984 at 1080).
    constexpr float gap = 24, w = (1080 - 4 * kit::kMargin - gap) / 2;
    Button* out = kit::button(o, "exportCareer", "Export career", kit::Style::Secondary);
    kit::at(out, kit::kMargin, 330, w, kit::kButtonHeight);
    out->addListener([c] { c->exportCareer(); });
    Button* in = kit::button(o, "importCareer", "Import career", kit::Style::Secondary);
    kit::at(in, kit::kMargin + w + gap, 330, w, kit::kButtonHeight);
    in->addListener([c] { c->importCareer(); });

    Label* told = kit::label(o, "transferText", "", kit::kBody);
    kit::top(told, 510, 250, 48, 48);
    told->wrap = true;
    c->transferText = told;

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
