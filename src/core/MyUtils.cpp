/*
 * Holds the fixed list of club names and the working pool copied from it. allTeamNames hands out
 * the one constant list by reference, while teamNames starts as a full copy that may shrink. Names
 * taken from the pool can be restored by copying the list again.
 */
#include "core/MyUtils.h"

const std::vector<std::string>& MyUtils::allTeamNames() {
    // Built on the first call, so the initialiser of teamNames below can use it however early it
    // runs.
    static const std::vector<std::string> names = {
        "Swynfield",     "Belmead",     "Rayhedge",     "Rosemarsh",    "Wyvernmarsh", "Vertston",
        "Snowcrystal",   "Goldbeach",   "Fairburn",     "Icebourne",    "Eastdeer",    "Appleston",
        "Seahollow",     "Lorhaven",    "Redhurst",     "Starrywyn",    "Summercrest", "Deepmarble",
        "Bygrass",       "Strongedge",  "Starrywyvern", "Orley",        "Bushfield",   "Stonebeach",
        "Highhedge",     "Whitekeep",   "Northbutter",  "Shadowwynne",  "Magemoor",    "Wheathall",
        "Merrihall",     "Fallbush",    "Wildebay",     "Windhaven",    "Whiteway",    "Deepmoor",
        "Witchbank",     "Bridgelyn",   "Witchborough", "Shadowbank",   "Lakewynne",   "Magehedge",
        "Vertville",     "Wildeedge",   "Baydell",      "Eastapple",    "Linshore",    "Goldmead",
        "Westermont",    "Rockpond",    "Dorton",       "Morpond",      "Whiteham",    "Magedell",
        "Springston",    "Eastedge",    "Flowercliff",  "Pondhollow",   "Bushedge",    "Eastlyn",
        "Crystalbarrow", "Goldford",    "Wildewynne",   "Nornesse",     "Silverhaven", "Mistden",
        "Faydale",       "Brightspell", "Wildecrystal", "Dragonbridge", "Coldwall",    "Pinetown",
        "Northpond",     "Aldden",      "Linbeach",     "Mistston",     "Esterhollow", "Vertwind",
        "Greywald",      "Mallowmill",  "Clearedge",    "Vertcastle",   "Iceston",     "Oldwitch",
        "Wintervale",    "Ormont",      "Westtown",     "Whitehurst",   "Southport",   "Blackfield",
        "Roseway",       "Landburn",    "Ironpine",     "Silverston",   "Aelley",      "Shadowland",
        "Fallwilde",     "Bellhollow",  "Strongford",   "Brightelf",    "Ironhedge",   "Courtbush"};
    return names;
}

// A copy, so removing a name here leaves the list whole. It is filled during static
// initialisation; a static initialiser in another file may run earlier and still find it empty.
std::vector<std::string> MyUtils::teamNames = MyUtils::allTeamNames();
