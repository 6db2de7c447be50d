#include "scenes/layouts/Layouts.h"

#include "ads/AdsHandler.h"
#include "ads/RewardedAdsButton.h"
#include "core/Game.h"
#include "matchday/LowEnergyScreen.h"

namespace layouts {
LowEnergyScreen* buildLowEnergy(Scene& scene) {
    GameObject* o = kit::screen(scene, "LowEnergyScreen", 50);
    o->getComponent<Image>()->color = theme().dim;
    auto* s = o->addComponent<LowEnergyScreen>();
    GameObject* c = kit::centre(kit::card(o, "Card", 32)->gameObject(), 900, 860);
    auto* title = kit::top(
        kit::label(c, "titleText", "LOW ENERGY", kit::kTitle, TextAlign::Center, theme().warn), 50, 110);
    title->bold = true;
    s->titleText = title;
    // Its words follow where it was opened from (LowEnergyScreen::Show); nothing there
    // promises a video: only the button does, and it is there only while a video can be shown.
    auto* msg = kit::top(kit::label(c, "messageText", "", kit::kBody), 180, 280, 60, 60);
    msg->wrap = true;
    s->messageText = msg;
    Button* ad = kit::top(
        kit::button(c, "watchAdEnergy",
                    "Watch a video: +" + std::to_string(static_cast<int>(Game::kRewardEnergy)) + " energy"),
        480, kit::kButtonHeight, 60, 60);
    s->energyVideo = ad->gameObject()->addComponent<RewardedAdsButton>();
    s->energyVideo->reward = AdsHandler::Reward::ENERGY;
    // Its caption says what a video adds now (up to full energy); at full energy it is withdrawn.
    s->energyVideoText = caption(ad, "energyVideoText");
    ad->gameObject()->setActive(false);
    Button* close =
        kit::top(kit::button(c, "Hide", "Close", kit::Style::Secondary), 660, kit::kButtonHeight, 60, 60);
    s->closeButtonText = caption(close, "closeButtonText");
    bind(close, s, &LowEnergyScreen::close);
    return s;
}

} // namespace layouts
