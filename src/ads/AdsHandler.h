#pragma once
#include "ads/AdSdk.h"
#include "engine/GameObject.h"

#include <optional>
#include <string>

// The game's one point of contact with the advertising SDK: initialises it with the user's
// consent, shows an interstitial after a match, shows rewarded videos on request and grants
// the chosen reward when a video ran to its end. One shared instance, AdsHandler::instance().
class AdsHandler : public ComponentOf<AdsHandler>,
                   public AdSdk::PermissionListener,
                   public AdSdk::BannerListener,
                   public AdSdk::RewardedVideoListener {
public:
    enum class Reward { EXTRA_SKILL_TRAINING = 0, ENERGY = 1 };
    // What Init asks the SDK to load: interstitials, the banner view and rewarded videos.
    static constexpr int kInitKinds = AdKind::Interstitial | AdKind::BannerView | AdKind::RewardedVideo;
    static_assert(kInitKinds == 195);

    static AdsHandler* instance();
    static const char* rewardName(Reward r);

    // Registration, the permission request and Init. A second handler removes itself and
    // touches nothing: the first one is the SDK's listener.
    void awake() override;
    void onDestroy() override;
    // Reward buttons are offered only while a video can be shown.
    void update(float dt) override;
    // Until the buttons show what the SDK can do now.
    bool wantsFrames() const override;
    void onApplicationFocus(bool focused) override;

    // Initialises the SDK with the stored consent.
    void Init();
    // The consent question was answered again (from Settings): the SDK follows the stored
    // answer at once, without a new start, so ads already loaded are not thrown away.
    void updateConsent();
    // After a match: shown only when a full interstitial is ready, else the next one is asked for.
    void showInterstitial();
    // Remembers the reward before knowing whether a video can be shown.
    void showRewardedVideo(Reward rewardType);
    void showBanner();
    void showBannerView();
    void hideBanner();
    void hideBannerView();

    // For the runner's state: the reward of the last request and of the last granted video.
    Reward requestedReward() const { return rewardType; }
    std::optional<Reward> lastGranted() const { return lastGranted_; }

    // --- the SDK's events
    void onWriteExternalStorageResponse(int result) override;
    void onAccessCoarseLocationResponse(int result) override;
    void onBannerLoaded() override;
    void onBannerFailedToLoad() override;
    void onBannerShown() override;
    void onBannerClicked() override;
    void onBannerExpired() override;
    void onRewardedVideoLoaded() override;
    void onRewardedVideoFailedToLoad() override;
    void onRewardedVideoShown() override;
    void onRewardedVideoClosed(bool finished) override;
    void onRewardedVideoExpired() override;
    void onRewardedVideoClicked() override;
    void onRewardedVideoFinished(double amount, const std::string& name) override;

private:
    bool registered() const { return instance() == this; }
    std::string appKey;
    Reward rewardType = Reward::EXTRA_SKILL_TRAINING;
    std::optional<Reward> lastGranted_;
    std::optional<bool> offered_; // what the reward buttons were last told
};
