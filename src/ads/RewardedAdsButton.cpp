#include "ads/RewardedAdsButton.h"

#include "engine/Scene.h"
#include "engine/UI.h"

#include <algorithm>
#include <vector>

namespace {
// Every reward button alive, so the handler can offer or withdraw them at once.
std::vector<Ref<RewardedAdsButton>>& buttons() {
    static std::vector<Ref<RewardedAdsButton>> all;
    return all;
}
// What the ad handler last said: a button wanted again shows only if a video can come.
bool& canShowNow() {
    static bool can = false;
    return can;
}
} // namespace

void RewardedAdsButton::awake() {
    auto& all = buttons();
    all.erase(std::remove_if(all.begin(), all.end(), [](const Ref<RewardedAdsButton>& b) { return !b; }),
              all.end());
    all.emplace_back(this);
    button = gameObject()->getComponent<Button>();
    if (!button) return;
    Ref<RewardedAdsButton> self(this);
    button->addListener([self] {
        if (self) self.get()->ShowRewardedVideo();
    });
}

void RewardedAdsButton::ShowRewardedVideo() {
    if (AdsHandler* ads = AdsHandler::instance()) ads->showRewardedVideo(reward);
}

void RewardedAdsButton::offerAll(bool canShow) {
    canShowNow() = canShow;
    for (auto& ref : buttons()) {
        RewardedAdsButton* b = ref.get();
        if (!b) continue;
        const bool on = canShow && b->wanted_;
        if (b->gameObject()->activeSelf() != on) b->gameObject()->setActive(on);
    }
}

void RewardedAdsButton::setWanted(bool want) {
    wanted_ = want;
    const bool on = want && canShowNow();
    if (gameObject()->activeSelf() != on) gameObject()->setActive(on);
}
