#pragma once
#include "engine/Math.h"
#include "engine/UI.h"

#include <string>
#include <vector>

// What one frame shows, in reference pixels, back to front. The engine builds it every
// frame; a backend draws it only when it differs from the last one it drew.
struct DrawCmd {
    enum Kind { Fill, Text } kind = Fill;
    Rect rect;
    Rect clip{0, 0, kRefWidth, kRefHeight};
    Color color;
    // Fill
    std::string picture;
    float fill = 1;
    float radius = 0;
    float angle = 0; // degrees, clockwise on screen
    bool circle = false;
    // The layer's opacity while its screen fades in or out; multiplies the alpha when drawn.
    float opacity = 1;
    // Text
    std::string text;
    float fontSize = 0;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    bool wrap = false;
    bool rich = false;
    bool operator==(const DrawCmd&) const = default;
};

struct DrawList {
    Color clear = Color::black();
    std::vector<DrawCmd> cmds;
    bool operator==(const DrawList&) const = default;
};

class Scene;
// Walks the scene: world sprites through the main camera first, then the UI layers by
// sort order, each in tree order. `settled` draws the screens as they stand once their fades
// are over (screenshots).
DrawList buildDrawList(Scene& scene, bool settled = false);

// Draws draw lists. The window backend and the PNG writer implement it.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void render(const DrawList& list) = 0;
};
