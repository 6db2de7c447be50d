#pragma once
#include <nlohmann/json.hpp>

struct GameSave;

// The whole career as JSON for the scenario runner's `state` (without "scene"): day, season,
// year, currentLeague, currentTeam, player, leagues. Clubs by name; null where nothing exists yet
// (no career at all included).
nlohmann::ordered_json careerState(const GameSave* career);
