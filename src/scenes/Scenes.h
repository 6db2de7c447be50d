#pragma once

// Registers every scene of the game with the engine: "Startup" (the first scene the app
// opens), "Main" (the game) and "Demo" (the engine's own proving ground).
void registerGameScenes();

inline constexpr const char* kStartupScene = "Startup";
inline constexpr const char* kMainScene = "Main";
