/*
 * Builds the settings as cards in one scrolling list, plus a confirmation panel that belongs to
 * the root and so does not scroll with them. The cards appear in the order they are added: sound,
 * ads, help, career transfer, new career. Buttons do no work here; their listeners forward to
 * methods of the screen component. The transfer part is built elsewhere and reaches the caller
 * through an output pointer.
 */
#include "scenes/layouts/Layouts.h"

#include "scenes/CareerTransferLayout.h"
#include "scenes/SoundCard.h"
#include "screens/SettingsScreen.h"

namespace layouts {
namespace {
// A card of the settings list: a title at its head, its own height; the list places it.
GameObject* settingsCard(GameObject* list, const std::string& name, const std::string& titleName,
                         const std::string& title, float height, Label** titleLabel) {
    // The title goes back through titleLabel because the caller must put it at the head of its own
    // column. The pointer is written without a null test, so it has to be valid.
    Image* card = kit::card(list, name, 32);
    kit::top(card, 0, height, kit::kMargin, kit::kMargin);
    *titleLabel = kit::label(card->gameObject(), titleName, title, kit::kTitle, TextAlign::Left);
    (*titleLabel)->bold = true;
    return card->gameObject();
}
// The padding takes 60 of a card's height. In the help card, 300 high, 240 stay: 80 for the title,
// 10 for the gap and 150 for the row of buttons.
constexpr kit::Pad kCardPad{44, 30, 44, 30};
} // namespace

SettingsScreen* buildSettings(Scene& scene, CareerTransfer** transfer) {
    const kit::Theme& t = kit::theme();
    GameObject* root = kit::screen(scene, "SettingsScreen");
    auto* s = root->addComponent<SettingsScreen>();
    kit::Header h = kit::header(root, "SETTINGS");
    // The listeners keep a plain pointer to the screen component, which works as long as the
    // buttons do not outlive it; both hang under the same root.
    bind(h.back, [s] { s->pressBack(); });

    // One list under the header, the often used first and the career's end last. A 9:20 phone
    // shows it whole; on a shorter one it scrolls.
    GameObject* list = kit::scrollList(root, "settingsList", 24);
    auto* vertical = list->getComponent<VerticalList>();
    vertical->paddingTop = 30;
    vertical->paddingBottom = 40;
    // The list's parent is the scrolling frame, so that is what gets stretched below the header.
    // It runs edge to edge, as the cards bring their own side margins.
    kit::stretch(list->parent(), 0, kit::kHeaderHeight, 0, 0);

    buildSoundCard(list);

    // The consent given at the first start, in plain words, and the same question again.
    Label* adsTitle = nullptr;
    GameObject* ads = settingsCard(list, "adsCard", "adsTitle", "ADS AND PRIVACY", 330, &adsTitle);
    Label* consent = kit::label(ads, "consentText", "", kit::kBody, TextAlign::Left);
    consent->wrap = true;
    s->consentText = consent;
    Button* change = kit::button(ads, "showConsent", "Change", Style::Secondary);
    bind(change, [s] { s->showConsent(); });
    kit::column(ads, 10, kCardPad)
        .add(adsTitle, 80)
        .fill(kit::row(24).fill(consent).add(change, 260, kit::kButtonHeight));

    // The rules, and the first career's tips on the main screen again.
    Label* helpTitle = nullptr;
    GameObject* help = settingsCard(list, "helpCard", "helpTitle", "HELP", 300, &helpTitle);
    Button* howTo = kit::button(help, "showHowToPlay", "How to play", Style::Secondary);
    bind(howTo, [s] { s->showHowToPlay(); });
    Button* hints = kit::button(help, "showHints", "Show tips", Style::Secondary);
    bind(hints, [s] { s->showHints(); });
    kit::column(help, 10, kCardPad)
        .add(helpTitle, 80)
        .add(kit::row(24).fill(howTo).fill(hints), kit::kButtonHeight);

    *transfer = buildCareerTransfer(root, list);

    Label* careerTitle = nullptr;
    GameObject* career = settingsCard(list, "careerCard", "careerTitle", "CAREER", 300, &careerTitle);
    Label* note =
        kit::label(career, "careerNote", "Start again with a new footballer.", kit::kBody, TextAlign::Left);
    note->wrap = true;
    note->color = t.textDim;
    Button* start = kit::button(career, "checkStartNewGame", "New career", Style::Danger);
    // This calls checkStartNewGame; confirmStartNewGame is bound to the panel's second button
    // below.
    bind(start, [s] { s->checkStartNewGame(); });
    kit::column(career, 10, kCardPad)
        .add(careerTitle, 80)
        .add(kit::row(24).fill(note).add(start, 400), kit::kButtonHeight);

    // Made after the list, so it is drawn over it. In the height of 640 the title covers 50 to 160
    // and the note 180 to 410, which leaves 230 at the foot for the two buttons.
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
