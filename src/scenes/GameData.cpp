/*
 * Supplies the fixed data a career starts from and draws its small pictures in code. The lists of
 * leagues and club names are built afresh on each call. One table of kits feeds both the shirt
 * pictures and the map of shirt colours, tied together by the kit's name. Pictures are computed
 * pixel by pixel as 0xRRGGBBAA and registered by name, and callers get the names back.
 */
#include "scenes/GameData.h"

#include "engine/Picture.h"

#include <cmath>
#include <cstdint>

namespace gamedata {

std::vector<std::string> clubNames() {
    return {"Swynfield",     "Belmead",     "Rayhedge",     "Rosemarsh",    "Wyvernmarsh", "Vertston",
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
}

// Every call makes new League objects, so code that shares a league's state must keep the pointers
// from one call.
std::vector<std::shared_ptr<League>> leagues() {
    return {
        std::make_shared<League>("Crown League", 50, 60, 30),
        std::make_shared<League>("Royal Division", 40, 30, 15),
        std::make_shared<League>("County League", 30, 15, 8),
        std::make_shared<League>("Borough League", 20, 8, 4),
    };
}

namespace {
struct Kit {
    const char* name;
    uint32_t shirt, trim; // 0xRRGGBB
    bool stripes;
};

// Body and sleeves in the club colour; collar, cuffs (or stripes) in the trim colour.
Picture shirtPicture(const Kit& k) {
    constexpr int n = 64;
    // Zero is fully transparent, so the pixels skipped below leave the background showing round
    // the shirt.
    Picture p{n, n, std::vector<uint32_t>(n * n, 0)};
    auto rgba = [](uint32_t rgb) { return (rgb << 8) | 0xFF; };
    const uint32_t outline = 0x101010FF;
    // Answers false for coordinates outside the picture, so the edge test can ask about all four
    // neighbours without bounds checks. The left sleeve starts at y = 14 where x = 4 and at y = 8
    // where x = 15; the right one mirrors it.
    auto inShirt = [](int x, int y) {
        bool body = x >= 16 && x < 48 && y >= 8 && y < 60;
        // Sleeves slope out from the shoulders.
        bool sleeve =
            y >= 8 && y < 26 &&
            ((x >= 4 && x < 16 && y - 8 >= (16 - x) / 2) || (x >= 48 && x < 60 && y - 8 >= (x - 47) / 2));
        // Part of a circle centred above the shirt at (32, 6): 11 pixels wide at y = 8, 3 wide at
        // y = 12, its last row.
        bool neck = y < 14 && x >= 26 && x < 38 && (x - 32) * (x - 32) + (y - 6) * (y - 6) < 40;
        return (body || sleeve) && !neck;
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (!inShirt(x, y)) continue;
            bool edge = !inShirt(x - 1, y) || !inShirt(x + 1, y) || !inShirt(x, y - 1) || !inShirt(x, y + 1);
            bool collar = y < 16 && x >= 24 && x < 40;
            bool cuff = (x < 16 || x >= 48) && y >= 20;
            // Bands of 4 pixels, shirt colour first: x 16 to 19 give 0, x 20 to 23 give 1 and take
            // the trim.
            bool stripe = k.stripes && x >= 16 && x < 48 && ((x - 16) / 4) % 2 == 1;
            // The outline wins over the trim, and the trim over the shirt colour.
            uint32_t c = edge ? outline : (collar || cuff || stripe) ? rgba(k.trim) : rgba(k.shirt);
            p.pixels[y * n + x] = c;
        }
    return p;
}

Picture solid(uint32_t top, uint32_t bottom) {
    // A soft vertical shade so the bar does not look flat.
    constexpr int w = 8, h = 16;
    Picture p{w, h, std::vector<uint32_t>(w * h)};
    for (int y = 0; y < h; ++y) {
        // Dividing by h - 1 makes row 0 exactly the top colour and row 15 exactly the bottom one.
        float t = y / float(h - 1);
        uint32_t c = 0xFF;
        for (int shift = 16; shift >= 0; shift -= 8) {
            float a = (top >> shift) & 0xFF, b = (bottom >> shift) & 0xFF;
            // Each channel is blended alone and moved up 8 bits, clear of the alpha already in c.
            // Red going from 0xFF to 0xC6 is 255 - 57 / 3 = 236 at row 5.
            c |= uint32_t(std::lround(a + (b - a) * t)) << (shift + 8);
        }
        for (int x = 0; x < w; ++x)
            p.pixels[y * w + x] = c;
    }
    return p;
}
} // namespace

namespace {
// Names must stay distinct: they are the keys of kitColours, where a repeat would overwrite the
// earlier colour.
constexpr Kit kKits[] = {
    {"kit_red_white", 0xD32F2F, 0xFFFFFF, false},   {"kit_blue_white", 0x1E4FC2, 0xFFFFFF, false},
    {"kit_black_white", 0x222222, 0xFFFFFF, true},  {"kit_yellow_black", 0xFBC02D, 0x222222, false},
    {"kit_sky_navy", 0x64B5F6, 0x0D2A6B, false},    {"kit_claret_blue", 0x7B1F3A, 0x64B5F6, false},
    {"kit_orange_black", 0xF57C00, 0x222222, true}, {"kit_white_red", 0xF4F4F4, 0xD32F2F, false},
};
} // namespace

std::vector<std::string> playerSprites() {
    std::vector<std::string> names;
    for (const Kit& k : kKits) {
        Pictures::add(k.name, shirtPicture(k));
        names.push_back(k.name);
    }
    return names;
}

std::map<std::string, Color> kitColours() {
    std::map<std::string, Color> out;
    for (const Kit& k : kKits)
        out[k.name] = Color::hex(k.shirt);
    return out;
}

EnergyFills energyFills() {
    // The values are positional and follow the struct's order: red, green, yellow.
    EnergyFills f{"energy_red", "energy_green", "energy_yellow"};
    Pictures::add(f.red, solid(0xFF6B5B, 0xC62828));
    Pictures::add(f.green, solid(0x9CF07A, 0x2E9E3A));
    Pictures::add(f.yellow, solid(0xFFE36B, 0xE0A800));
    return f;
}

} // namespace gamedata
