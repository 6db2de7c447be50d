#pragma once
// The data a career is built from: the leagues, the clubs' names, the kit pictures and the
// energy bar's fills.
#include "core/League.h"

#include "engine/Math.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gamedata {

// Four leagues, top first. Base difficulties 50, 40, 30, 20, so a starting footballer
// (ranking 23: clubs 20..25) is offered clubs of the two lowest leagues only. Pay grows
// with every league up:
//   Crown League     50   $60 a game  $30 a goal
//   Royal Division   40   $30         $15
//   County League    30   $15          $8
//   Borough League   20    $8          $4
std::vector<std::shared_ptr<League>> leagues();

// The 102 names new clubs are given, all distinct; a filling draws its clubs' names from them.
std::vector<std::string> clubNames();

// Registers the kit pictures (a shirt in two colours) and answers their names, all distinct.
std::vector<std::string> playerSprites();
// Each kit's shirt colour, by kit name: a club looks the same off the pitch as on it.
std::map<std::string, Color> kitColours();

// The energy bar's three fills, registered as pictures.
struct EnergyFills {
    std::string red, green, yellow;
};
EnergyFills energyFills();

} // namespace gamedata
