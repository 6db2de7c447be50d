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
