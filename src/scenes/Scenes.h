#pragma once

// Registers every scene of the game with the engine: "Startup" (the first scene the app
// opens), "GDPR" (the consent question, until it is answered), "Main" (the game), "Demo" (the
// engine's own proving ground), "AdsTest" (the second ad service's placement) and "MiniGame"
// (the pass and shot mini-game on its own, for practice, tests and bots); and the local ad
// services, unless others are installed.
void registerGameScenes();

inline constexpr const char* kStartupScene = "Startup";
inline constexpr const char* kMainScene = "Main";
