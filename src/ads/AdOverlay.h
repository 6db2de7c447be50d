#pragma once
#include "engine/Screen.h"

// The local ad services' window in the scene: a layer above every screen that shows the one
// full-screen ad (an interstitial card, or a video with its countdown and progress) and, on a
// layer of its own, the two banners. It also advances the services' clock every frame. The
// layout builds it hidden; it shows and hides itself as the services present and close ads.
class AdOverlay : public ScreenOf<AdOverlay> {
public:
    void wire(Wiring& w) const override;
    static AdOverlay* current();

    Ref<GameObject> adCard;
    Ref<Label> adTagText;
    Ref<Label> adTitleText;
    Ref<Label> adBodyText;
    Ref<Label> countdownText;
    Ref<GameObject> videoBar; // the track of the video's progress, with the fill in it
    Ref<Image> videoProgress;
    Ref<Label> closeAdText;
    Ref<GameObject> bannerStrip;
    Ref<Label> bannerStripText;
    Ref<GameObject> bannerView;
    Ref<Label> bannerViewText;

    void awake() override;
    void onDestroy() override;
    void update(float dt) override;
    // While an ad loads or a video plays; otherwise the window may sleep.
    bool wantsFrames() const override;
    void generateView() override;
    // Closes the full-screen ad: a video closed before its end gives nothing.
    bool onBack() override;

    void closeAd();
    void clickAd();
    void clickBanner();
    void clickBannerView();

private:
    void sync();
    float viewHeight_ = 0;
};
