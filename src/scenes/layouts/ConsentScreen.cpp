#include "scenes/layouts/Layouts.h"

#include "ads/AdSettings.h"
#include "ads/GDPR.h"
#include "scenes/AdScenes.h"
#include "scenes/Scenes.h"

using layouts::bind;
using layouts::caption;
using layouts::theme;

namespace {
// An answer's panel: a title, a line and the button that goes on to the game.
GameObject* answerPanel(GameObject* parent, GDPR* gdpr, const std::string& name, const std::string& title,
                        const std::string& text) {
    const kit::Theme& t = theme();
    auto* card = kit::image(parent, name, t.panel, 36);
    kit::centre(card, 940, 680);
    GameObject* c = card->gameObject();
    auto* head =
        kit::top(kit::label(c, "Title", title, kit::kTitle, TextAlign::Center, t.accent), 60, 110, 48, 48);
    head->bold = true;
    auto* body = kit::top(kit::label(c, "Text", text, kit::kBody, TextAlign::Center), 190, 240, 64, 64);
    body->wrap = true;
    Button* go = kit::top(kit::button(c, "onCloseClick", "Continue"), 480, kit::kButtonHeight, 48, 48);
    bind(go, gdpr, &GDPR::onCloseClick);
    c->setActive(false);
    return c;
}

// The question as the first start asks it; `again` for the game's own copy, opened from
// Settings, which leaves by going back there.
GDPR* buildConsent(Scene& scene, bool again) {
    const kit::Theme& t = theme();
    GameObject* o = kit::screen(scene, "GDPR", 10);
    auto* gdpr = o->addComponent<GDPR>();
    gdpr->mainScene = kMainScene;
    gdpr->again = again;
    gdpr->privacyPolicyURL = AdSettings::privacyPolicyURL();

    // The mowing stripes: five, whatever the screen's height.
    kit::Line stripes = kit::column(o);
    for (int i = 0; i < 5; ++i)
        stripes.fill(kit::image(o, "stripe", t.stripe)).spring();

    // The notice.
    auto* panel = kit::image(o, "mainPanel", t.panel, 36);
    kit::stretch(panel, kit::kMargin, 90, kit::kMargin, 90);
    GameObject* p = panel->gameObject();
    gdpr->mainPanel = p;
    auto* title =
        kit::top(kit::label(p, "Title", "YOUR ADS, YOUR CHOICE", kit::kTitle, TextAlign::Center, t.accent),
                 50, 110, 40, 40);
    title->bold = true;
    auto* text = kit::label(p, "mainText", "", kit::kBody, TextAlign::Left);
    text->wrap = true;
    gdpr->mainText = text;

    Button* policy = kit::button(p, "onPLClick", "Privacy policy", kit::Style::Name);
    p->find("onPLClick")->findComponent<Label>("Text")->color = t.accent;
    bind(policy, gdpr, &GDPR::onPLClick);

    // The two answers side by side, alike in size and style: neither is the easy way out.
    Button* no = kit::button(p, "onNoClick", "No, thanks");
    bind(no, gdpr, &GDPR::onNoClick);
    Button* yes = kit::button(p, "onYesClick", "Yes, I agree");
    bind(yes, gdpr, &GDPR::onYesClick);

    // Leaving without an answer: at the first start the question comes again at the next one;
    // asked again, the answer given before stands.
    Button* later = kit::button(p, "onCloseClick", again ? "Not now" : "Ask me next time", kit::Style::Name);
    // The answers stay together at the foot, within thumb reach; a tall phone's room goes
    // between them and the text.
    kit::column(p, 0, {56, 190, 56, 90})
        .add(text, 900)
        .spring()
        .space(20)
        .add(policy, kit::kButtonHeight)
        .space(30)
        .add(kit::row(32).fill(no).fill(yes), 170)
        .space(40)
        .add(later, kit::kButtonHeight);
    later->gameObject()->findComponent<Label>("Text")->color = t.textDim;
    bind(later, gdpr, &GDPR::onCloseClick);

    gdpr->yesPanel = answerPanel(o, gdpr, "yesPanel", "THANK YOU",
                                 "The ads you see will be chosen with your interests in mind.");
    gdpr->noPanel = answerPanel(o, gdpr, "noPanel", "UNDERSTOOD",
                                "You will still see ads, but they will not be personalised.");
    return gdpr;
}
} // namespace

void buildConsentScene(Scene& scene) {
    auto* layer = buildConsent(scene, false)->gameObject()->getComponent<Layer>();
    layer->drawn = layer->touchable = true; // the only thing in its scene
}

GDPR* buildConsentScreen(Scene& scene) {
    return buildConsent(scene, true);
}
