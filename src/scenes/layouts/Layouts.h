#pragma once
// One builder per screen: each lays its screen out (a top-level object named after its class,
// on a Layer, hidden until shown) and binds its buttons. The scene that holds the screens wires
// them to each other and to the career (MainScene.cpp, AdScenes.cpp).
#include "engine/Notice.h"
#include "engine/Scene.h"
#include "scenes/GameData.h"
#include "scenes/Kit.h"

#include <functional>
#include <string>

class CareerTransfer;
class ChooseTeamScreen;
class EndOfSeasonScreen;
class HowToPlayScreen;
class LoadProblemScreen;
class LowEnergyScreen;
class MainScreen;
class MatchScreen;
class NewGameScreen;
class PostGameScreen;
class PreGameScreen;
class SettingsScreen;
class ShopScreen;
class StatsScreen;
class TableScreen;
class TrainScreen;

namespace layouts {

MainScreen* buildMain(Scene& scene, const gamedata::EnergyFills& fills);
TableScreen* buildTable(Scene& scene);
PreGameScreen* buildPreGame(Scene& scene);
MatchScreen* buildMatch(Scene& scene);
PostGameScreen* buildPostGame(Scene& scene);
ChooseTeamScreen* buildChooseTeam(Scene& scene);
NewGameScreen* buildNewGame(Scene& scene);
TrainScreen* buildTrain(Scene& scene, const gamedata::EnergyFills& fills);
ShopScreen* buildShop(Scene& scene);
StatsScreen* buildStats(Scene& scene);
EndOfSeasonScreen* buildEndOfSeason(Scene& scene);
SettingsScreen* buildSettings(Scene& scene, CareerTransfer** transfer);
HowToPlayScreen* buildHowToPlay(Scene& scene);
LowEnergyScreen* buildLowEnergy(Scene& scene);
// The over-every-screen notice of a save that failed.
Notice* buildNotice(Scene& scene);
// The screen that stands in for a save that could not be opened.
LoadProblemScreen* buildLoadProblem(Scene& scene);
// The note on the new-career screen: what became of a save that could not be loaded.
void addLoadNote(NewGameScreen& newGame);

// --- shared by the builders

using kit::Style;
using kit::theme;

template <class T> void bind(Button* b, T* screen, void (T::*op)()) {
    Ref<T> s(screen);
    b->addListener([s, op] {
        if (s) (s.get()->*op)();
    });
}

inline void bind(Button* b, std::function<void()> fn) {
    b->addListener(std::move(fn));
}

// The caption label of a button, renamed after the field that points at it.
inline Label* caption(Button* b, const std::string& name) {
    GameObject* t = b->gameObject()->find("Text");
    t->name = name;
    return t->getComponent<Label>();
}

// A line of text inside a card: left aligned, full card width minus the margins.
inline Label* cardText(GameObject* card, const std::string& name, const std::string& text, float y, float h,
                       float size = kit::kBody, TextAlign align = TextAlign::Center) {
    Label* l = kit::label(card, name, text, size, align);
    kit::top(l, y, h, 48, 48);
    return l;
}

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

} // namespace layouts
