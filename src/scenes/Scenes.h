#pragma once

// Registers every scene of the game with the engine: "Startup" (the first scene the app
// opens), "Main" (the game), "Demo" (the engine's own proving ground) and "MiniGame" (the
// pass and shot mini-game on its own, for practice, tests and bots).
void registerGameScenes();

inline constexpr const char* kStartupScene = "Startup";
inline constexpr const char* kMainScene = "Main";
