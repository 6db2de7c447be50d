/*
 * Builds the ad display in two layers of a scene: one for the two banners, one for the full-screen
 * ad. A single AdOverlay component, on the full-screen layer's object, is handed the parts of both
 * and receives the taps on both. The texts that depend on the ad start empty and the banners start
 * hidden, so the component has to fill and show them.
 */
#include "scenes/layouts/Layouts.h"

#include "ads/AdOverlay.h"
#include "scenes/AdScenes.h"

using layouts::bind;
using layouts::caption;
using layouts::theme;

void buildAdOverlay(Scene& scene) {
    const kit::Theme& t = theme();
    // Banners: a layer of their own that is always on; only the banners take touches.
    GameObject* banners = scene.add("AdBanners");
    auto* bannerLayer = banners->addComponent<Layer>();
    // Just under the 1000 of the full-screen layer below, so a full-screen ad covers the banners,
    // while the banners still lie over ordinary screens at orders such as 10.
    bannerLayer->sortOrder = 990;

    GameObject* o = kit::screen(scene, "AdOverlay", 1000);
    o->getComponent<Image>()->color = Color{0.02f, 0.06f, 0.03f, 0.92f};
    auto* overlay = o->addComponent<AdOverlay>();

    Button* strip = kit::bottom(kit::button(banners, "bannerStrip", "", kit::Style::Name), 0, 150);
    // The strip runs from edge to edge at the foot, so its corners are square; the other banner
    // keeps side margins and its rounding.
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
    overlay->adTagText = kit::label(card, "adTagText", "AD", kit::kSmall, TextAlign::Left, t.textDim);

    // The poster: a pitch at night with its mowing stripes, dark enough for white and yellow
    // text; tapping it is a click on the ad.
    Button* poster = kit::button(card, "clickAd", "", kit::Style::Name);
    GameObject* p = poster->gameObject();
    // Four stripes of 100 with gaps of 100 start 40 down, so the last ends at 740, inside the 820
    // the poster is given below.
    kit::Line stripes = kit::column(p, 0, {kit::kEdge, 40, kit::kEdge, 0});
    for (int i = 0; i < 4; ++i)
        stripes.add(kit::image(p, "stripe", t.panel), 100).space(100);
    kit::column(p).space(90).add(kit::image(p, "ball", Color::white(), 60), 120, 120);
    overlay->adTitleText = kit::label(p, "adTitleText", "", kit::kBig, TextAlign::Center, t.accent);
    overlay->adTitleText->bold = true;
    overlay->adTitleText->wrap = true;
    overlay->adBodyText = kit::label(p, "adBodyText", "", kit::kBody + 4, TextAlign::Center, t.text);
    overlay->adBodyText->wrap = true;
    // The texts start at 260, clear of the ball, which ends at 90 + 120 = 210. The title ends at
    // 460, and after the gap of 20 the body runs from 480 to 780 of the poster's 820.
    kit::column(p, 20, {24, 260, 24, 0})
        .add(overlay->adTitleText.get(), 200)
        .add(kit::row().space(24).fill(overlay->adBodyText.get()).space(24), 300);
    bind(poster, overlay, &AdOverlay::clickAd);

    overlay->countdownText = kit::label(card, "countdownText", "", kit::kBody, TextAlign::Center, t.text);
    overlay->countdownText->bold = true;
    auto* bar = kit::image(card, "videoBar", Color{0, 0, 0, 0.4f}, 14);

    overlay->videoBar = bar->gameObject();
    auto* fill = kit::image(bar->gameObject(), "videoProgress", t.accent, 14);
    // The bar starts empty; the component moves it through videoProgress.
    fill->fillAmount = 0;
    overlay->videoProgress = fill;

    Button* close = kit::button(card, "closeAd", "Close", kit::Style::Secondary);
    // The parts above the button take 1136 and the padding 114, which leaves 150 of the card's
    // 1400 for the close button. Making the poster or a gap taller needs a taller card.
    kit::column(card, 0, {kit::kMargin, 24, kit::kMargin, 90})
        .add(overlay->adTagText.get(), 80)
        .space(16)
        .add(poster, 820)
        .space(30)
        .add(overlay->countdownText.get(), 80)
        .space(20)
        .add(bar, 28)
        .space(62)
        .add(close, kit::kButtonHeight);
    overlay->closeAdText = caption(close, "closeAdText");
    bind(close, overlay, &AdOverlay::closeAd);
}
