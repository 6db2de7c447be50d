#pragma once
#include "engine/Scene.h"
#include "scenes/GameData.h"
#include "screens/EndOfSeasonScreen.h"
#include "screens/SettingsScreen.h"
#include "screens/ShopScreen.h"
#include "screens/StatsScreen.h"
#include "screens/TrainScreen.h"

// The career screens around the main screen. Each is a top-level object named after its
// class, on a Layer of sort order 10, hidden until shown. The main scene wires
// endOfSeason->chooseTeamScreen and the main screen's links to these.
struct ExtraScreens {
    TrainScreen* train = nullptr;
    ShopScreen* shop = nullptr;
    StatsScreen* stats = nullptr;
    EndOfSeasonScreen* endOfSeason = nullptr;
    SettingsScreen* settings = nullptr;
};

ExtraScreens buildExtraScreens(Scene& scene, const gamedata::EnergyFills& fills);
