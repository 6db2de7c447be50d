/*
 * Hands the build's game identifier and test flag to the installed placement service.
 */
#include "ads/InitializeAdsScript.h"

#include "ads/AdSettings.h"
#include "ads/PlacementService.h"

void InitializeAdsScript::start() {
    gameId = AdSettings::gameId();
    testMode = AdSettings::testMode();
    PlacementService::get().initialise(gameId, testMode);
}
