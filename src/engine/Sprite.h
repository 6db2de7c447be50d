#pragma once
#include "engine/GameObject.h"

#include <string>

// A world object's look: a picture (or a plain shape) of `size` world units centred on
// its object, turned with its rotation, drawn through the main camera. Higher `order`
// draws over lower; equal orders keep tree order.
class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    enum Shape { Rect, Circle };

    std::string picture;          // name of a registered picture; empty draws the plain shape
    Color color = Color::white(); // multiplies the picture
    Shape shape = Rect;
    Vec2 size{1, 1};
    int order = 0;
};
