#pragma once
#include "engine/GameObject.h"

// An orthographic camera looking at the pitch. It sees the whole canvas (1080 reference pixels
// wide, canvasHeight() tall, y down), centred on its object's world position (y up).
class Camera : public ComponentOf<Camera> {
public:
    float orthographicSize = 5; // half the visible height, in world units
    Color backgroundColor = Color::black();

    // Reference pixels per world unit.
    float pixelsPerUnit() const;
    Vec2 screenToWorld(Vec2 refPixels) const;
    Vec2 worldToScreen(Vec2 world) const;

    // The first enabled camera on an active object that came into a scene, or null.
    static Camera* main();

    void awake() override;
};
