#include "scenes/layouts/Layouts.h"

#include "scenes/CareerTransferLayout.h"
#include "scenes/SoundCard.h"
#include "screens/SettingsScreen.h"

namespace layouts {
SettingsScreen* buildSettings(Scene& scene, CareerTransfer** transfer) {
    const kit::Theme& t = kit::theme();
    GameObject* root = kit::screen(scene, "SettingsScreen");
    auto* s = root->addComponent<SettingsScreen>();
    kit::Header h = kit::header(root, "SETTINGS");
    bind(h.back, [s] { s->pressBack(); });

    Image* card = kit::card(root, "careerCard", 32);
    kit::top(card, kit::kHeaderHeight + 40, 470, kit::kMargin, kit::kMargin);
    Label* heading = cardText(card->gameObject(), "careerTitle", "CAREER", 30, 90, kit::kTitle);
    heading->bold = true;
    Label* note =
        cardText(card->gameObject(), "careerNote",
                 "Leave this footballer behind and start again with a new one.", 120, 130, kit::kBody);
    note->wrap = true;
    note->color = t.textDim;
    Button* start = kit::button(card->gameObject(), "checkStartNewGame", "Start new career", Style::Danger);
    kit::top(start, 280, kit::kButtonHeight, 48, 48);
    bind(start, [s] { s->checkStartNewGame(); });
    // Below the career: the sound switch, then the career as a file.
    Button* hints = nullptr;
    buildSoundCard(root, kit::kHeaderHeight + 40 + 470 + 30, &hints);
    bind(hints, [s] { s->showHints(); });
    *transfer = buildCareerTransfer(root, kit::kHeaderHeight + 40 + 470 + 30 + 330 + 30);

    kit::Panel confirm = kit::panel(root, "confirmStartNewGameObj", 940, 640);
    s->confirmStartNewGameObj = confirm.root;
    Label* title = cardText(confirm.card, "confirmTitle", "START OVER?", 50, 110, kit::kTitle);
    title->bold = true;
    Label* warn = cardText(confirm.card, "confirmNote",
                           "Your current career ends once you sign for a club with your new footballer.", 180,
                           230, kit::kBody);
    warn->wrap = true;
    warn->color = t.textDim;
    kit::Choices ch = kit::choices(confirm, "cancelStartNewGame", "Cancel", "confirmStartNewGame",
                                   "Start over", Style::Danger);
    bind(ch.cancel, [s] { s->cancelStartNewGame(); });
    bind(ch.ok, [s] { s->confirmStartNewGame(); });
    return s;
}

} // namespace layouts
