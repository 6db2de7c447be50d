#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A picture the game made or loaded: RGBA pixels, 8 bits each, row by row (0xRRGGBBAA).
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
};

// The pictures images and sprites refer to by name. Registering a name again replaces it.
class Pictures {
public:
    static void add(const std::string& name, Picture picture);
    // The same for a picture painted the first time it is looked up: a scene whose pictures
    // only show later (the mini-game's) costs nothing to build.
    static void addPainted(const std::string& name, std::function<Picture()> paint);
    static const Picture* find(const std::string& name);
    // Bumped on every add, so a renderer knows when its textures are stale.
    static uint64_t generation();
};
