#include "ads/AdSettings.h"

// The values come from the build (see cmake/AdSettings.cmake); the fallbacks only serve a
// build of this file outside it.
#ifndef PITCHLIFE_AD_APP_KEY
#define PITCHLIFE_AD_APP_KEY "000000000000000000000000000000000000000000000000"
#endif
#ifndef PITCHLIFE_AD_GAME_ID
#define PITCHLIFE_AD_GAME_ID "0000000"
#endif
#ifndef PITCHLIFE_AD_TEST_MODE
#define PITCHLIFE_AD_TEST_MODE 1
#endif
#ifndef PITCHLIFE_PRIVACY_URL
#define PITCHLIFE_PRIVACY_URL ""
#endif

namespace AdSettings {
const std::string& appKey() {
    static const std::string v = PITCHLIFE_AD_APP_KEY;
    return v;
}
const std::string& gameId() {
    static const std::string v = PITCHLIFE_AD_GAME_ID;
    return v;
}
bool testMode() {
    return PITCHLIFE_AD_TEST_MODE != 0;
}
const std::string& privacyPolicyURL() {
    // Unset, the notice opens the page the game ships with its assets.
    static const std::string v = *PITCHLIFE_PRIVACY_URL ? PITCHLIFE_PRIVACY_URL : "privacy.html";
    return v;
}
} // namespace AdSettings
