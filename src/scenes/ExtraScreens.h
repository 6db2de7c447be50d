#pragma once
#include "engine/Scene.h"
#include "save/CareerTransfer.h"
#include "scenes/GameData.h"
#include "scenes/Kit.h"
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
    CareerTransfer* transfer = nullptr; // on the settings screen; the main scene links its game
};

ExtraScreens buildExtraScreens(Scene& scene, const gamedata::EnergyFills& fills);

// The energy bar of the main screen and of training, in `card`: the meter and the three fills
// and colours the screen switches between as the energy falls.
template <class EnergyScreen>
Image* buildEnergyMeter(EnergyScreen& s, GameObject* card, const gamedata::EnergyFills& fills) {
    Image* fill = kit::meter(card, "EnergyBar", "energyFillImage", Color::white(), 20);
    kit::top(fill->gameObject()->parent(), 92, 52, 40, 40);
    s.energyFillImage = fill;
    s.redEnergyFill = fills.red;
    s.yellowEnergyFill = fills.yellow;
    s.greenEnergyFill = fills.green;
    const auto& t = kit::theme();
    s.redEnergyColor = t.energyLow;
    s.yellowEnergyColor = t.energyMid;
    s.greenEnergyColor = t.energyHigh;
    return fill;
}
