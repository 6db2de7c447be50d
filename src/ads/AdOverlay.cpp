/*
 * Mirrors the current LocalAdStage into the overlay's widgets: the overlay that holds the shared
 * instance advances the stage's clock each frame, then copies the full-screen ad, the strip and
 * the banner view out of it. Clicks and closes travel the other way, to the stage. Ad state stays
 * in the stage, which may be absent: then the ad and both banners are hidden and input does
 * nothing.
 */
#include "ads/AdOverlay.h"

#include "ads/LocalAdStage.h"
#include "engine/Scene.h"
#include "engine/Wiring.h"

#include <cmath>
#include <string>

void AdOverlay::wire(Wiring& w) const {
    w("adCard", adCard)("adTagText", adTagText)("adTitleText", adTitleText)("adBodyText", adBodyText)(
        "countdownText", countdownText)("videoBar", videoBar)("videoProgress", videoProgress)(
        "closeAdText", closeAdText)("bannerStrip", bannerStrip)("bannerStripText", bannerStripText)(
        "bannerView", bannerView)("bannerViewText", bannerViewText);
}

AdOverlay* AdOverlay::current() {
    return SharedInstance<AdOverlay>::get();
}

void AdOverlay::awake() {
    Screen::awake();
    // An overlay that fails the claim stops here with viewHeight_ still 0; the current() checks
    // below keep it from driving the stage.
    if (!SharedInstance<AdOverlay>::claim(this)) return;
    // Measured before sync() first overwrites these offsets.
    viewHeight_ = bannerView->rect.offsetMax.y - bannerView->rect.offsetMin.y;
}

void AdOverlay::onDestroy() {
    if (current() != this) return;
    if (LocalAdStage* stage = LocalAdStage::current()) stage->overlayGone();
}

void AdOverlay::update(float dt) {
    if (current() != this) return;
    // Ticking before sync() lets a change made by this tick show in the same frame.
    if (LocalAdStage* stage = LocalAdStage::current()) stage->tick(dt);
    sync();
}

bool AdOverlay::wantsFrames() const {
    const LocalAdStage* stage = LocalAdStage::current();
    return current() == this && stage && stage->busy();
}

void AdOverlay::generateView() {
    sync();
}

void AdOverlay::sync() {
    const LocalAdStage* stage = LocalAdStage::current();
    const LocalAdStage::FullScreen* show = stage ? stage->showing() : nullptr;
    if (show) {
        const bool video = show->kind == LocalAdStage::FullScreen::Kind::Video;
        adTagText->text = show->tag;
        adTitleText->text = show->title;
        adBodyText->text = show->body;
        countdownText->gameObject()->setActive(video);
        videoBar->setActive(video);
        if (video) {
            const bool ended = stage->ranToEnd();
            // Rounded up, so 4.2 seconds left reads "5 s".
            const int seconds = static_cast<int>(std::ceil(stage->secondsLeft()));
            countdownText->text = ended ? show->endText : show->countdown + std::to_string(seconds) + " s";
            // With length 30 and 7.5 seconds left the bar is 0.75 full; a length of 0 counts as
            // full and avoids the division.
            videoProgress->fillAmount = show->length > 0 ? 1 - stage->secondsLeft() / show->length : 1;
            closeAdText->text = ended ? "Close" : show->closeEarly;
        } else {
            closeAdText->text = "Close";
        }
        // Shown again when a screen came up under it meanwhile (the one a reward leads on to), so the
        // back key keeps reaching the ad first.
        if (!isShown() || scene()->navigator().top() != this) setShown(true);
    } else if (isShown()) {
        setShown(false);
    }

    const bool strip = stage && stage->strip.shown;
    if (bannerStrip->activeSelf() != strip) bannerStrip->setActive(strip);
    if (strip) bannerStripText->text = stage->strip.text;
    const bool view = stage && stage->view.shown;
    if (bannerView->activeSelf() != view) bannerView->setActive(view);
    if (view) {
        bannerViewText->text = stage->view.text;
        // Both edges move together to keep the height: y 100 with height 120 spans 100 to 220.
        bannerView->rect.offsetMin.y = stage->view.y;
        bannerView->rect.offsetMax.y = stage->view.y + viewHeight_;
    }
}

bool AdOverlay::onBack() {
    closeAd();
    return true;
}

void AdOverlay::closeAd() {
    if (LocalAdStage* stage = LocalAdStage::current()) stage->closeShowing();
    // Shows the result of the close now instead of at the next update().
    sync();
}

void AdOverlay::clickAd() {
    if (LocalAdStage* stage = LocalAdStage::current()) stage->clickShowing();
}

void AdOverlay::clickBanner() {
    // A strip without a handler ignores the click.
    if (LocalAdStage* stage = LocalAdStage::current(); stage && stage->strip.onClick) stage->strip.onClick();
}

void AdOverlay::clickBannerView() {
    if (LocalAdStage* stage = LocalAdStage::current(); stage && stage->view.onClick) stage->view.onClick();
}
