#include "scenes/AdScenes.h"

#include "ads/AdOverlay.h"
#include "ads/AdSettings.h"
#include "ads/AdsHandler.h"
#include "ads/GDPR.h"
#include "ads/LocalAdSdk.h"
#include "ads/LocalPlacementService.h"
#include "ads/RewardedAdsScript.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "scenes/Kit.h"
#include "scenes/Scenes.h"
#include "scenes/ScriptCommands.h"

#include <cmath>
#include <functional>
#include <memory>

namespace {
using kit::theme;

// The installed local services, for the runner's state; null while others are installed.
struct Installed {
    LocalAdSdk* sdk = nullptr;
    LocalPlacementService* placements = nullptr;
    LocalAdStage* stage = nullptr;
    bool online = true;
};
Installed& installed() {
    static Installed i;
    return i;
}

template <class T> void bind(Button* b, T* target, void (T::*op)()) {
    Ref<T> t(target);
    b->addListener([t, op] {
        if (t) (t.get()->*op)();
    });
}

Label* caption(Button* b, const std::string& name) {
    GameObject* t = b->gameObject()->find("Text");
    t->name = name;
    return t->getComponent<Label>();
}
} // namespace

void installLocalAds(bool online) {
    LocalAdStage::Config config;
    config.offline = !online;
    auto stage = std::make_shared<LocalAdStage>(config);
    auto sdk = std::make_unique<LocalAdSdk>(stage);
    auto placements = std::make_unique<LocalPlacementService>(stage);
    installed() = {sdk.get(), placements.get(), stage.get(), online};
    AdSdk::install(std::move(sdk));
    PlacementService::install(std::move(placements));
    LocalAdStage::makeCurrent(stage.get());
}

// --- the ad overlay ------------------------------------------------------------------------

void buildAdOverlay(Scene& scene) {
    const kit::Theme& t = theme();
    // Banners: a layer of their own that is always on; only the banners take touches.
    GameObject* banners = scene.add("AdBanners");
    auto* bannerLayer = banners->addComponent<Layer>();
    bannerLayer->sortOrder = 990;

    GameObject* o = kit::screen(scene, "AdOverlay", 1000);
    o->getComponent<Image>()->color = Color{0.02f, 0.06f, 0.03f, 0.92f};
    auto* overlay = o->addComponent<AdOverlay>();

    Button* strip = kit::bottom(kit::button(banners, "bannerStrip", "", kit::Style::Name), 0, 150);
    strip->gameObject()->getComponent<Image>()->cornerRadius = 0;
    overlay->bannerStrip = strip->gameObject();
    overlay->bannerStripText = caption(strip, "bannerStripText");
    overlay->bannerStripText->fontSize = kit::kSmall;
    overlay->bannerStripText->color = t.accent;
    bind(strip, overlay, &AdOverlay::clickBanner);
    strip->gameObject()->setActive(false);

    Button* view = kit::top(kit::button(banners, "bannerView", "", kit::Style::Name), 0, 150, kit::kMargin,
                            kit::kMargin);
    overlay->bannerView = view->gameObject();
    overlay->bannerViewText = caption(view, "bannerViewText");
    overlay->bannerViewText->fontSize = kit::kSmall;
    overlay->bannerViewText->color = t.accent;
    bind(view, overlay, &AdOverlay::clickBannerView);
    view->gameObject()->setActive(false);

    // The full-screen ad: one card with our own poster, the countdown and the close button.
    constexpr float cardW = 940, cardH = 1400;
    GameObject* card = kit::centre(kit::image(o, "adCard", t.panel, 36)->gameObject(), cardW, cardH);
    card->getComponent<Image>()->raycastTarget = true;
    overlay->adCard = card;
    overlay->adTagText = kit::at(kit::label(card, "adTagText", "AD", kit::kSmall, TextAlign::Left, t.textDim),
                                 48, 24, 844, 80);

    // The poster: a pitch at night with its mowing stripes, dark enough for white and yellow
    // text; tapping it is a click on the ad.
    Button* poster = kit::at(kit::button(card, "clickAd", "", kit::Style::Name), 48, 120, cardW - 96, 820);
    for (int i = 0; i < 4; ++i) {
        auto* stripe = kit::image(poster->gameObject(), "stripe", t.panel);
        kit::at(stripe, kit::kEdge, 40 + i * 200.0f, cardW - 96 - 2 * kit::kEdge, 100);
    }
    auto* ball = kit::image(poster->gameObject(), "ball", Color::white(), 60);
    kit::at(ball, (cardW - 96) / 2 - 60, 90, 120, 120);
    overlay->adTitleText =
        kit::at(kit::label(poster->gameObject(), "adTitleText", "", kit::kBig, TextAlign::Center, t.accent),
                24, 260, cardW - 144, 200);
    overlay->adTitleText->bold = true;
    overlay->adTitleText->wrap = true;
    overlay->adBodyText =
        kit::at(kit::label(poster->gameObject(), "adBodyText", "", kit::kBody + 4, TextAlign::Center, t.text),
                48, 480, cardW - 192, 300);
    overlay->adBodyText->wrap = true;
    bind(poster, overlay, &AdOverlay::clickAd);

    overlay->countdownText = kit::at(
        kit::label(card, "countdownText", "", kit::kBody, TextAlign::Center, t.text), 48, 970, 844, 80);
    overlay->countdownText->bold = true;
    auto* bar = kit::image(card, "videoBar", Color{0, 0, 0, 0.4f}, 14);
    kit::at(bar, 48, 1070, 844, 28);
    overlay->videoBar = bar->gameObject();
    auto* fill = kit::image(bar->gameObject(), "videoProgress", t.accent, 14);
    fill->fillAmount = 0;
    overlay->videoProgress = fill;

    Button* close = kit::at(kit::button(card, "closeAd", "Close", kit::Style::Secondary), 48, 1160, 844,
                            kit::kButtonHeight);
    overlay->closeAdText = caption(close, "closeAdText");
    bind(close, overlay, &AdOverlay::closeAd);
}

// --- the consent scene ---------------------------------------------------------------------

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
} // namespace

void buildConsentScene(Scene& scene) {
    const kit::Theme& t = theme();
    GameObject* o = kit::screen(scene, "GDPR", 10);
    auto* layer = o->getComponent<Layer>();
    layer->drawn = layer->touchable = true; // the only thing in its scene
    auto* gdpr = o->addComponent<GDPR>();
    gdpr->mainScene = kMainScene;
    gdpr->privacyPolicyURL = AdSettings::privacyPolicyURL();

    for (int i = 0; i < 10; ++i)
        kit::top(kit::image(o, "stripe", t.stripe), i * 384.0f, 192);

    // The notice.
    auto* panel = kit::image(o, "mainPanel", t.panel, 36);
    kit::stretch(panel, kit::kMargin, 90, kit::kMargin, 90);
    GameObject* p = panel->gameObject();
    gdpr->mainPanel = p;
    auto* title =
        kit::top(kit::label(p, "Title", "YOUR ADS, YOUR CHOICE", kit::kTitle, TextAlign::Center, t.accent),
                 50, 110, 40, 40);
    title->bold = true;
    auto* text = kit::top(kit::label(p, "mainText", "", kit::kBody, TextAlign::Left), 190, 900, 56, 56);
    text->wrap = true;
    gdpr->mainText = text;

    Button* policy = kit::top(kit::button(p, "onPLClick", "Privacy policy", kit::Style::Name), 1110,
                              kit::kButtonHeight, 56, 56);
    p->find("onPLClick")->findComponent<Label>("Text")->color = t.accent;
    bind(policy, gdpr, &GDPR::onPLClick);

    // The two answers side by side, alike in size and style: neither is the easy way out.
    constexpr float gap = 32, w = (1080 - 2 * kit::kMargin - 2 * 56 - gap) / 2;
    Button* no = kit::at(kit::button(p, "onNoClick", "No, thanks"), 56, 1290, w, 170);
    bind(no, gdpr, &GDPR::onNoClick);
    Button* yes = kit::at(kit::button(p, "onYesClick", "Yes, I agree"), 56 + w + gap, 1290, w, 170);
    bind(yes, gdpr, &GDPR::onYesClick);

    Button* later = kit::top(kit::button(p, "onCloseClick", "Ask me next time", kit::Style::Name), 1500,
                             kit::kButtonHeight, 56, 56);
    later->gameObject()->findComponent<Label>("Text")->color = t.textDim;
    bind(later, gdpr, &GDPR::onCloseClick);

    gdpr->yesPanel = answerPanel(o, gdpr, "yesPanel", "THANK YOU",
                                 "The ads you see will be chosen with your interests in mind.");
    gdpr->noPanel = answerPanel(o, gdpr, "noPanel", "UNDERSTOOD",
                                "You will still see ads, but they will not be personalised.");
}

// --- the ads test scene --------------------------------------------------------------------

void buildAdsTestScene(Scene& scene) {
    const kit::Theme& t = theme();
    GameObject* o = kit::screen(scene, "AdsTestScreen", 10);
    auto* layer = o->getComponent<Layer>();
    layer->drawn = layer->touchable = true;
    kit::header(o, "ADS TEST", "");
    auto* note = kit::top(kit::label(o, "Note",
                                     "The second ad service's rewarded placement plays here the moment it is "
                                     "ready, without a reward.",
                                     kit::kBody, TextAlign::Center, t.textDim),
                          kit::kHeaderHeight + 80, 300, kit::kMargin, kit::kMargin);
    note->wrap = true;
    scene.add("RewardedAdsScript")->addComponent<RewardedAdsScript>();
    buildAdOverlay(scene);
}

// --- the runner ----------------------------------------------------------------------------

namespace {
bool callHandler(ScriptContext& c, const ScriptLine& l, std::string& why) {
    AdsHandler* ads = AdsHandler::instance();
    if (!ads) {
        why = "no ad handler in this scene";
        return false;
    }
    const std::string& op = l.word;
    if (op == "showInterstitial" && !l.hasRest)
        ads->showInterstitial();
    else if (op == "showBanner" && !l.hasRest)
        ads->showBanner();
    else if (op == "showBannerView" && !l.hasRest)
        ads->showBannerView();
    else if (op == "hideBanner" && !l.hasRest)
        ads->hideBanner();
    else if (op == "hideBannerView" && !l.hasRest)
        ads->hideBannerView();
    else {
        why = "ads takes showInterstitial, showBanner, showBannerView, hideBanner or hideBannerView";
        return false;
    }
    // The frame in which the overlay takes it up, as after a tap.
    c.driver.frames(1);
    return true;
}
} // namespace

void registerAdScenes() {
    Engine::registerScene(kConsentScene, buildConsentScene);
    Engine::registerScene(kAdsTestScene, buildAdsTestScene);
    if (!installed().sdk) installLocalAds(true);

    ScriptCommands::add(
        {"ads", "OP",
         "call the ad handler's OP as a scene's button would, then run one frame (showInterstitial, "
         "showBanner, showBannerView, hideBanner, hideBannerView)",
         callHandler});
    ScriptCommands::add({"focus", "gained|lost",
                         "the app comes to the front or goes behind another, one frame",
                         [](ScriptContext& c, const ScriptLine& l, std::string& why) {
                             if ((l.word != "gained" && l.word != "lost") || l.hasRest) {
                                 why = "focus takes gained or lost";
                                 return false;
                             }
                             c.driver.focus(l.word == "gained");
                             return true;
                         }});
}

nlohmann::ordered_json adsState() {
    using json = nlohmann::ordered_json;
    json out;
    const Installed& in = installed();
    const bool ours = in.sdk && &AdSdk::get() == static_cast<AdSdk*>(in.sdk);
    out["service"] = !ours ? "other" : in.online ? "local" : "offline";
    if (ours) {
        out["initialised"] = in.sdk->initialised();
        out["personalised"] = in.sdk->consent();
        out["loaded"] = in.sdk->loadedKinds();
        out["placements"] = in.placements->readyPlacements();
        json showing = json::array();
        if (const auto* f = in.stage->showing()) showing.push_back(f->source);
        if (in.stage->strip.shown) showing.push_back("banner");
        if (in.stage->view.shown) showing.push_back("bannerView");
        out["showing"] = showing;
        if (const auto* f = in.stage->showing(); f && f->kind == LocalAdStage::FullScreen::Kind::Video)
            out["videoSecondsLeft"] = static_cast<int>(std::ceil(in.stage->secondsLeft()));
    }
    if (AdsHandler* h = AdsHandler::instance()) {
        out["rewardType"] = AdsHandler::rewardName(h->requestedReward());
        out["lastReward"] =
            h->lastGranted() ? json(AdsHandler::rewardName(*h->lastGranted())) : json(nullptr);
    }
    return out;
}

nlohmann::ordered_json consentState() {
    return {{"result_gdpr", Prefs::getInt("result_gdpr")},
            {"result_gdpr_sdk", Prefs::getInt("result_gdpr_sdk")},
            {"openedURL", Platform::lastOpenedURL()}};
}
