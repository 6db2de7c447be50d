#pragma once
#include <nlohmann/json.hpp>

// The whole career as JSON for the scenario runner's `state` (without "scene"): day, season,
// year, currentLeague, currentTeam, player, leagues. Clubs by name; null where nothing exists yet.
nlohmann::ordered_json careerState();
