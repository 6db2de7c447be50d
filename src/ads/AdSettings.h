#pragma once
#include <string>

// The per-build settings of the ad services and the consent notice, fixed at configure time
// (CMake cache variables PITCHLIFE_AD_APP_KEY, PITCHLIFE_AD_GAME_ID, PITCHLIFE_AD_TEST_MODE,
// PITCHLIFE_PRIVACY_URL; checked there). The key and the identifier never go into a log line.
namespace AdSettings {
// The advertising SDK's application key: 48 hexadecimal digits.
const std::string& appKey();
// The game's identifier at the second ad service: 7 decimal digits.
const std::string& gameId();
// The second ad service runs in test mode.
bool testMode();
// The privacy-policy page the consent notice links to: the build's https address, or without
// one the game's own page (assets/privacy.html, "privacy.html" to Platform::openURL).
const std::string& privacyPolicyURL();
} // namespace AdSettings
