/*
 * Sits between the game and the installed AdSdk: awake() claims the shared instance, asks for
 * permissions and initialises the SDK, after which the SDK's events come back to this object as
 * its listener. A rewarded video runs in two halves, tied together by rewardType:
 * showRewardedVideo() stores it and onRewardedVideoFinished() spends it on the screen concerned.
 * update() and wantsFrames() share offered_ to keep the reward buttons in step with the SDK. The
 * remaining events are only logged.
 */
#include "ads/AdsHandler.h"

#include "ads/AdSettings.h"
#include "ads/RewardedAdsButton.h"
#include "core/LowEnergyScreenBase.h"
#include "core/TrainScreenBase.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"

#include <sstream>

AdsHandler* AdsHandler::instance() {
    return SharedInstance<AdsHandler>::get();
}

// The return after the switch is reached only by a value outside the enum, such as one made by a
// cast.
const char* AdsHandler::rewardName(Reward r) {
    switch (r) {
    case Reward::EXTRA_SKILL_TRAINING:
        return "EXTRA_SKILL_TRAINING";
    case Reward::ENERGY:
        return "ENERGY";
    }
    return "UNKNOWN";
}

// The claim comes first because everything after it changes the SDK, which belongs to the handler
// that won. appKey must be set before Init(), which passes it on.
void AdsHandler::awake() {
    if (!SharedInstance<AdsHandler>::claim(this)) return;
    appKey = AdSettings::appKey();
    AdSdk::get().requestPermissions(this);
    Init();
}

void AdsHandler::onDestroy() {
    // The SDK outlives the scene: it must not call a handler that is gone.
    if (!registered()) return;
    // A handler that lost the claim is destroyed too and must not clear the listeners of the one
    // in charge, hence the check above.
    AdSdk::get().setBannerListener(nullptr);
    AdSdk::get().setRewardedVideoListener(nullptr);
}

namespace {
// Only an explicit yes counts; absent, 0 or anything else is no.
bool storedConsent() {
    return Prefs::getInt("result_gdpr_sdk") == 1;
}
} // namespace

void AdsHandler::Init() {
    AdSdk& sdk = AdSdk::get();
    // Test mode is fixed off here; AdSettings::testMode() goes to the placement service instead.
    sdk.setTestMode(false);
    const bool consent = storedConsent();
    sdk.initialise(appKey, kInitKinds, consent);
    sdk.setBannerListener(this);
    sdk.setRewardedVideoListener(this);
    Log::write(std::string("advertising SDK initialised, personalised ads: ") + (consent ? "yes" : "no"));
}

// Takes no argument and reads the preference itself, so the caller must store the new answer
// before calling.
void AdsHandler::updateConsent() {
    if (!registered()) return;
    const bool consent = storedConsent();
    AdSdk::get().updateConsent(consent);
    Log::write(std::string("advertising consent changed, personalised ads: ") + (consent ? "yes" : "no"));
}

void AdsHandler::update(float) {
    offered_ = AdSdk::get().canShow(AdKind::RewardedVideo);
    RewardedAdsButton::offerAll(*offered_);
}

// offered_ is empty until the first update(), so one frame is wanted at the start. After that a
// frame is wanted only on a change: with true last offered and canShow() now false, update() runs
// once, tells the buttons false, and the two agree again.
bool AdsHandler::wantsFrames() const {
    return !offered_ || *offered_ != AdSdk::get().canShow(AdKind::RewardedVideo);
}

void AdsHandler::onApplicationFocus(bool focused) {
    if (focused) AdSdk::get().onResume(AdKind::BannerBottom);
}

void AdsHandler::showInterstitial() {
    AdSdk& sdk = AdSdk::get();
    // A pre-cached ad is not shown: cache() asks for a full one to replace it, and this call ends
    // without an ad. A later call shows the interstitial once that load is done.
    if (!sdk.isLoaded(AdKind::Interstitial) || sdk.isPrecache(AdKind::Interstitial)) {
        sdk.cache(AdKind::Interstitial);
        return;
    }
    sdk.show(AdKind::Interstitial);
}

void AdsHandler::showRewardedVideo(Reward reward) {
    // The finished event does not say which reward was asked for, so this field is the only link
    // between the button and the grant.
    rewardType = reward;
    AdSdk& sdk = AdSdk::get();
    if (sdk.canShow(AdKind::RewardedVideo)) sdk.show(AdKind::RewardedVideo);
}

void AdsHandler::showBanner() {
    // The result is not needed: LocalAdSdk remembers the request and puts the strip up when it has
    // loaded. kInitKinds leaves this banner out, so there the first call is what starts its load.
    AdSdk::get().show(AdKind::BannerBottom, "banner_button_click");
}

void AdsHandler::showBannerView() {
    const int h = Platform::screenHeight();
    // Nine tenths of the way down, with h / 10 rounded down: a height of 1920 gives 1728, and 1925
    // gives 1925 - 192 = 1733.
    AdSdk::get().showBannerView(h - h / 10, AdSdk::Align::Centre, "banner_view");
}

void AdsHandler::hideBanner() {
    AdSdk::get().hide(AdKind::Banner);
}

void AdsHandler::hideBannerView() {
    AdSdk::get().hideBannerView();
}

// --- events ---------------------------------------------------------------------------------

namespace {
void permissionAnswer(const char* permission, int result) {
    Log::write(std::string(permission) + (result == 0 ? " permission granted" : " permission grant refused"));
}
} // namespace

void AdsHandler::onWriteExternalStorageResponse(int result) {
    permissionAnswer("WRITE_EXTERNAL_STORAGE", result);
}
void AdsHandler::onAccessCoarseLocationResponse(int result) {
    permissionAnswer("ACCESS_COARSE_LOCATION", result);
}

void AdsHandler::onBannerLoaded() {
    Log::write("banner loaded");
}
void AdsHandler::onBannerFailedToLoad() {
    Log::write("banner failed");
}
void AdsHandler::onBannerShown() {
    Log::write("banner opened");
}
void AdsHandler::onBannerClicked() {
    Log::write("banner clicked");
}
void AdsHandler::onBannerExpired() {
    Log::write("banner expired");
}

void AdsHandler::onRewardedVideoLoaded() {
    Log::write("rewarded video loaded");
}
void AdsHandler::onRewardedVideoFailedToLoad() {
    Log::write("rewarded video failed to load");
}
void AdsHandler::onRewardedVideoShown() {
    Log::write("rewarded video shown");
}
void AdsHandler::onRewardedVideoClosed(bool finished) {
    // The reward comes with the finished event; a close only ends the show.
    Log::write(finished ? "rewarded video closed after its end" : "rewarded video closed before its end");
}
void AdsHandler::onRewardedVideoExpired() {
    Log::write("rewarded video expired");
}
void AdsHandler::onRewardedVideoClicked() {
    Log::write("rewarded video clicked");
}

void AdsHandler::onRewardedVideoFinished(double amount, const std::string& name) {
    // What the SDK says it gave is only logged; the reward is the one the user asked for.
    std::ostringstream amountText;
    amountText << amount;
    Log::write("rewarded video finished: " + amountText.str() + " " + name + ", granting " +
               rewardName(rewardType));
    // Each reward needs its own screen to receive it. Without that screen the reward is logged as
    // lost, not kept for later, and lastGranted_ keeps its former value.
    switch (rewardType) {
    case Reward::ENERGY:
        if (LowEnergyScreenBase* low = LowEnergyScreenBase::ui()) {
            lastGranted_ = rewardType;
            low->giveEnergy();
        } else {
            Log::write("reward ENERGY lost: there is no low-energy screen");
        }
        break;
    case Reward::EXTRA_SKILL_TRAINING:
        if (TrainScreenBase* train = TrainScreenBase::ui()) {
            lastGranted_ = rewardType;
            train->confirmTrain(true);
        } else {
            Log::write("reward EXTRA_SKILL_TRAINING lost: there is no training screen");
        }
        break;
    }
}
