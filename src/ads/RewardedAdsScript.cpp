/*
 * Registers the component as the placement service's listener, starts the service, and shows the
 * placement as soon as it is reported ready. Results bring no reward; only a failure is logged.
 */
#include "ads/RewardedAdsScript.h"

#include "ads/AdSettings.h"
#include "engine/Log.h"

void RewardedAdsScript::start() {
    gameId = AdSettings::gameId();
    testMode = AdSettings::testMode();
    PlacementService& service = PlacementService::get();
    // Registered before initialise, so that no event of the start can come too early to be heard.
    service.setListener(this);
    listening = true;
    service.initialise(gameId, testMode);
}

void RewardedAdsScript::onDestroy() {
    // The service outlives the scene.
    if (listening) PlacementService::get().setListener(nullptr);
}

void RewardedAdsScript::onPlacementReady(const std::string& placementId) {
    if (placementId == myPlacementId) PlacementService::get().show(placementId);
}

void RewardedAdsScript::onAdStarted(const std::string&) {}

void RewardedAdsScript::onAdFinished(const std::string&, PlacementService::Result result) {
    // Skipped or watched: this service gives no reward.
    if (result == PlacementService::Result::Failed) Log::write("The ad did not finish due to an error.");
}

void RewardedAdsScript::onServiceError(const std::string&) {}
