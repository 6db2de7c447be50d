#pragma once
#include <memory>
#include <string>

// Ad kinds as the advertising SDK numbers them: bit flags, combined with |.
namespace AdKind {
inline constexpr int Interstitial = 3;
inline constexpr int Banner = 4;
inline constexpr int BannerBottom = 8;
inline constexpr int BannerView = 64; // a banner placed at a given height
inline constexpr int RewardedVideo = 128;
} // namespace AdKind

// What the game asks of the advertising SDK and what it hears back, and nothing more. A phone
// build puts the real SDK behind it; the desktop build has the local service (LocalAdSdk).
// Everything runs on the main thread: calls come from the game's handlers, events are
// delivered from the frame.
class AdSdk {
public:
    enum class Align { Left, Centre, Right };

    // Answers to the runtime permission request: 0 granted, anything else refused.
    class PermissionListener {
    public:
        virtual ~PermissionListener() = default;
        virtual void onWriteExternalStorageResponse(int result) = 0;
        virtual void onAccessCoarseLocationResponse(int result) = 0;
    };
    class BannerListener {
    public:
        virtual ~BannerListener() = default;
        virtual void onBannerLoaded() = 0;
        virtual void onBannerFailedToLoad() = 0;
        virtual void onBannerShown() = 0;
        virtual void onBannerClicked() = 0;
        virtual void onBannerExpired() = 0;
    };
    class RewardedVideoListener {
    public:
        virtual ~RewardedVideoListener() = default;
        virtual void onRewardedVideoLoaded() = 0;
        virtual void onRewardedVideoFailedToLoad() = 0;
        virtual void onRewardedVideoShown() = 0;
        // Every close, whether the video ran to its end or not.
        virtual void onRewardedVideoClosed(bool finished) = 0;
        virtual void onRewardedVideoExpired() = 0;
        virtual void onRewardedVideoClicked() = 0;
        // The video ran to its end; amount and name are the SDK's own idea of the reward.
        virtual void onRewardedVideoFinished(double amount, const std::string& name) = 0;
    };

    virtual ~AdSdk() = default;

    virtual void requestPermissions(PermissionListener* listener) = 0;
    virtual void setTestMode(bool on) = 0;
    virtual void initialise(const std::string& appKey, int kinds, bool consent) = 0;
    // The user answered the consent question again: the ads chosen from now on follow it, and
    // what is loaded stays loaded.
    virtual void updateConsent(bool consent) = 0;
    virtual void setBannerListener(BannerListener* listener) = 0;
    virtual void setRewardedVideoListener(RewardedVideoListener* listener) = 0;

    virtual bool isLoaded(int kind) = 0;
    // The loaded ad is only a pre-cached one (cheaper, shown when nothing better came).
    virtual bool isPrecache(int kind) = 0;
    virtual void cache(int kind) = 0;
    virtual bool canShow(int kind) = 0;

    virtual bool show(int kind) = 0;
    virtual bool show(int kind, const std::string& placement) = 0;
    // y in device pixels from the top of the screen.
    virtual bool showBannerView(int y, Align align, const std::string& placement) = 0;
    virtual void hide(int kind) = 0;
    virtual void hideBannerView() = 0;
    // The app came back to the front.
    virtual void onResume(int kind) = 0;

    // The SDK the game talks to. Until one is installed, one that never has an ad.
    static AdSdk& get();
    // Puts `sdk` in place and hands back the one it replaces (null: the empty one).
    static std::unique_ptr<AdSdk> install(std::unique_ptr<AdSdk> sdk);
};
