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

// A whole opaque screen: cmds[first, end) draw it over `background` (its full-screen fill, the
// range's first command, or the frame's clear colour for the lowest screen). A backend may draw
// it once into a picture, at full opacity, and show that faded to `opacity` (the commands'
// own opacity holds the same fade): one picture serves every frame of a cross-fade, and going
// back and forth between two screens. Only a screen in a fade (`fading`) is worth a new
// picture; the others are drawn from one only when it is already there.
struct FadedScreen {
    size_t first = 0, end = 0;
    float opacity = 1;
    Color background;
    bool fading = false;
    bool operator==(const FadedScreen&) const = default;
};

// The content of a scroll view: cmds[first, end) draw what shows of it at `scroll`, inside
// `view` (the scroll view within its clip), over a plain `background`. `whole` is all of it
// that ever shows through the view, placed as at no scroll: a backend may draw that once into
// a picture and show the rows of it the scroll brings into the view, so a drag redraws one
// picture instead of every card and text of the list. Only content over one plain colour is
// listed.
struct ScrolledContent {
    size_t first = 0, end = 0;
    Rect view;
    float scroll = 0, maxScroll = 0;
    Color background;
    std::vector<DrawCmd> whole;
    bool operator==(const ScrolledContent&) const = default;
};
struct DrawList {
    Color clear = Color::black();
    std::vector<DrawCmd> cmds;
    std::vector<FadedScreen> screens;      // in command order, never overlapping
    std::vector<ScrolledContent> scrolled; // in command order, never overlapping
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
