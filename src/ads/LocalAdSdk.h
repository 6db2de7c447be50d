#pragma once
#include "ads/AdSdk.h"
#include "ads/LocalAdStage.h"

#include <memory>
#include <string>
#include <vector>

// The advertising SDK of the desktop build: a working one, with our own ads and no network.
// A cache request (and the start, for the kinds it is started with) loads an ad after the
// stage's load time; interstitials and rewarded videos show full-screen in the overlay,
// banners at the bottom or at a height. Showing an ad asks for the next one at once.
class LocalAdSdk : public AdSdk {
public:
    explicit LocalAdSdk(std::shared_ptr<LocalAdStage> stage);
    ~LocalAdSdk() override;

    void requestPermissions(PermissionListener* listener) override;
    void setTestMode(bool on) override;
    void initialise(const std::string& appKey, int kinds, bool consent) override;
    void updateConsent(bool consent) override;
    void setBannerListener(BannerListener* listener) override;
    void setRewardedVideoListener(RewardedVideoListener* listener) override;
    bool isLoaded(int kind) override;
    bool isPrecache(int kind) override;
    void cache(int kind) override;
    bool canShow(int kind) override;
    bool show(int kind) override;
    bool show(int kind, const std::string& placement) override;
    bool showBannerView(int y, Align align, const std::string& placement) override;
    void hide(int kind) override;
    void hideBannerView() override;
    void onResume(int kind) override;

    // For the runner's state: the kinds with an ad ready, by name, and the consent it got.
    std::vector<std::string> loadedKinds() const;
    bool initialised() const { return initialised_; }
    bool consent() const { return consent_; }
    bool offline() const { return stage_->config().offline; }

    // What the reward of a finished video is called here; the game does not read it.
    static constexpr double kRewardAmount = 1;
    static constexpr const char* kRewardName = "training boost";

private:
    enum Slot { InterstitialSlot, BannerSlot, BannerViewSlot, VideoSlot, kSlots };
    struct Ad {
        enum class State { Empty, Loading, Ready } state = State::Empty;
        bool precache = false;
        bool upgrading = false; // a full ad is on its way to replace a pre-cached one
        int generation = 0;     // tasks of an older load are ignored
    };
    static std::vector<Slot> slotsOf(int kind);
    void load(Slot slot, bool precache);
    void loaded(Slot slot, int generation, bool precache);
    void expire(Slot slot, int generation);
    void showStrip();
    void showView();
    bool presentInterstitial();
    bool presentVideo();
    template <class F> void toBanner(F fn);
    template <class F> void toVideo(F fn);

    std::shared_ptr<LocalAdStage> stage_;
    HeldListener<PermissionListener> permissions_;
    HeldListener<BannerListener> banner_;
    HeldListener<RewardedVideoListener> video_;
    Ad ads_[kSlots];
    bool initialised_ = false, consent_ = false, testMode_ = false;
    bool stripWanted_ = false, viewWanted_ = false;
    int viewY_ = 0;
    int content_ = 0;
    // Tasks of the permission answers, apart from the ads' own (a start drops only those).
    int permissionsTag_ = 0;
};
