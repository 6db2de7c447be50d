#pragma once
#include "engine/Scene.h"

#include <nlohmann/json.hpp>

class GDPR;

// The ads and consent side of the scenes: the consent scene "GDPR", the ad overlay that the
// game's scene carries, the ads test scene "AdsTest" (the second service's rewarded placement,
// shown unasked; no scene a player meets carries it), the local ad services and the runner's
// commands for them.

// Installs the local ad services behind both interfaces: online, or as a phone without
// network (every load fails, so no ad is ever ready).
void installLocalAds(bool online);

// The full-screen ad layer and the banner layer, above every screen of the scene.
void buildAdOverlay(Scene& scene);
void buildConsentScene(Scene& scene);
// The same question on the game's scene, asked again from Settings ("GDPR", hidden until shown).
GDPR* buildConsentScreen(Scene& scene);
void buildAdsTestScene(Scene& scene);

// Registers "GDPR" and "AdsTest", the runner's `ads` and `focus` commands, and the local ad
// services unless some are installed already.
void registerAdScenes();

// The runner's state lines: what the ad services hold, and the consent preferences with the
// last web address the game opened.
nlohmann::ordered_json adsState();
nlohmann::ordered_json consentState();

inline constexpr const char* kConsentScene = "GDPR";
inline constexpr const char* kAdsTestScene = "AdsTest";
