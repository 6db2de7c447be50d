#pragma once
#include "ads/AdsHandler.h"
#include "engine/GameObject.h"
#include "engine/UI.h"

// Sits on a button and asks the ad handler for a rewarded video with its reward. The button
// is offered (switched on) only while a video can be shown, so no screen promises a video
// that cannot come; the layout builds it switched off.
class RewardedAdsButton : public ComponentOf<RewardedAdsButton> {
public:
    RewardedAdsButton() = default;
    RewardedAdsButton(const RewardedAdsButton& o) : ComponentOf<RewardedAdsButton>(o), reward(o.reward) {}

    AdsHandler::Reward reward = AdsHandler::Reward::ENERGY;
    // The button on this object, taken when the scene starts.
    Ref<Button> button;

    // When the scene starts: the button on this object calls ShowRewardedVideo.
    void awake() override;
    void ShowRewardedVideo();

    // Switches every reward button of the running scene on or off.
    static void offerAll(bool canShow);

    // A screen withdraws its button while the reward would add nothing (energy already full);
    // the button is shown only when it is wanted and a video can be shown.
    void setWanted(bool want);
    bool wanted() const { return wanted_; }

private:
    bool wanted_ = true;
};
