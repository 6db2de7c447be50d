#pragma once

// Registers every scene of the game with the engine: "Startup" (the first scene the app
// opens), "GDPR" (the consent question, until it is answered), "Main" (the game), "Demo" (the
// engine's own proving ground) and "AdsTest" (the second ad service's placement); and the
// local ad services, unless others are installed.
void registerGameScenes();

inline constexpr const char* kStartupScene = "Startup";
inline constexpr const char* kMainScene = "Main";
