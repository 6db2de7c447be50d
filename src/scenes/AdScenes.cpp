/*
 * Sets up a pair of local ad services and lets the script runner drive and inspect them.
 * installLocalAds builds one stage shared by the ad SDK and the placement service, hands both to
 * their global interfaces and keeps bare pointers to them. adsState reads through those pointers
 * only after checking that the SDK in use is still the one recorded. registerAdScenes adds the
 * scenes and commands, and installs online services when none were recorded before it ran.
 */
#include "scenes/AdScenes.h"

#include "ads/AdSettings.h"
#include "ads/AdsHandler.h"
#include "ads/LocalAdSdk.h"
#include "ads/LocalPlacementService.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "scenes/Scenes.h"
#include "scenes/ScriptCommands.h"

#include <cmath>
#include <functional>
#include <memory>

namespace {
// The installed local services, for the runner's state; null while others are installed.
struct Installed {
    // Not owned: both services are handed to their interfaces, so these pointers may dangle once
    // others are installed.
    LocalAdSdk* sdk = nullptr;
    LocalPlacementService* placements = nullptr;
    LocalAdStage* stage = nullptr;
    bool online = true;
};
Installed& installed() {
    static Installed i;
    return i;
}
} // namespace

void installLocalAds(bool online) {
    LocalAdStage::Config config;
    config.offline = !online;
    auto stage = std::make_shared<LocalAdStage>(config);
    auto sdk = std::make_unique<LocalAdSdk>(stage);
    auto placements = std::make_unique<LocalPlacementService>(stage);
    // Must come before the moves below, which leave sdk and placements null.
    installed() = {sdk.get(), placements.get(), stage.get(), online};
    AdSdk::install(std::move(sdk));
    PlacementService::install(std::move(placements));
    LocalAdStage::makeCurrent(stage.get());
}

// --- the runner ----------------------------------------------------------------------------

namespace {
// An operation followed by more text matches no branch, so it fails like an unknown one, with the
// accepted names in why.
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
    // An earlier installLocalAds(false) is kept, so a run without network has to ask for it before
    // this call.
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
    // Only addresses are compared, so a replaced SDK is never followed, and a null sdk ends the
    // test first.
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
        // Rounded up: 4.2 seconds left reads 5. The key is there only while a video is showing.
        if (const auto* f = in.stage->showing(); f && f->kind == LocalAdStage::FullScreen::Kind::Video)
            out["videoSecondsLeft"] = static_cast<int>(std::ceil(in.stage->secondsLeft()));
    }
    // Outside the check above, so the rewards are reported with other services too. lastReward is
    // null until something is granted.
    if (AdsHandler* h = AdsHandler::instance()) {
        out["rewardType"] = AdsHandler::rewardName(h->requestedReward());
        out["lastReward"] =
            h->lastGranted() ? json(AdsHandler::rewardName(*h->lastGranted())) : json(nullptr);
    }
    return out;
}

nlohmann::ordered_json consentState() {
    // Each inner pair starts with a string, which makes the library build an object here and not
    // an array.
    return {{"result_gdpr", Prefs::getInt("result_gdpr")},
            {"result_gdpr_sdk", Prefs::getInt("result_gdpr_sdk")},
            {"openedURL", Platform::lastOpenedURL()}};
}
