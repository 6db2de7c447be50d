#pragma once
#include "core/League.h"
#include "core/Player.h"
#include "core/Team.h"

#include <memory>
#include <vector>

// The state of one career, declared once: the controller holds it (Game derives from it) and
// the save file stores it as it stands. Its records are shared, never copied.
struct GameSave {
    std::shared_ptr<Player> player = std::make_shared<Player>();
    // Index 0 is the top league.
    std::vector<std::shared_ptr<League>> leagues;
    int year = 0;
    int day = 0;
    int season = 0;
    std::shared_ptr<League> currentLeague;
    std::shared_ptr<Team> currentTeam;

    // The career being played (the controller's), or null. The records read "today" and the
    // current season from it without knowing the controller.
    static const GameSave* running();
};
