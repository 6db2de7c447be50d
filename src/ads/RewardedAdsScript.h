#pragma once
#include "ads/PlacementService.h"
#include "engine/GameObject.h"

#include <string>

// Shows the second service's rewarded placement the moment it is ready: unasked and without
// a reward. No scene a player meets carries it; the ads test scene does.
class RewardedAdsScript : public ComponentOf<RewardedAdsScript>, public PlacementService::Listener {
public:
    RewardedAdsScript() = default;
    RewardedAdsScript(const RewardedAdsScript& o) : ComponentOf<RewardedAdsScript>(o) {}

    void start() override;
    void onDestroy() override;

    void onPlacementReady(const std::string& placementId) override;
    void onAdStarted(const std::string& placementId) override;
    void onAdFinished(const std::string& placementId, PlacementService::Result result) override;
    void onServiceError(const std::string& message) override;

private:
    std::string gameId;
    std::string myPlacementId = "rewardedVideo";
    bool testMode = true;
    bool listening = false;
};
