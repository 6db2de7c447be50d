#pragma once
#include "engine/GameObject.h"

#include <string>

// A world object's look: a picture (or a plain shape) of `size` world units centred on
// its object, turned with its world rotation and sized by its world scale, drawn through the main camera.
// Higher `order` draws over lower; equal orders keep tree order.
class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    enum Shape { Rect, Circle };

    std::string picture;          // name of a registered picture; empty draws the plain shape
    Color color = Color::white(); // multiplies the picture
    Shape shape = Rect;
    Vec2 size{1, 1};
    int order = 0;
    // The direction the picture itself points when unturned, in degrees: 0 for one drawn
    // pointing right (+x), 90 for one drawn pointing up. An object turned to an angle then
    // shows its picture pointing along that angle.
    float facing = 0;
};
