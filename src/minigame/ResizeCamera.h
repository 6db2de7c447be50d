#pragma once
#include "engine/Camera.h"

// Keeps `sceneWidth` world units filling the screen's width: a taller screen shows more of
// the pitch's length, never less of its width. The screen is the reference canvas, which the
// engine fits into every window.
class ResizeCamera : public ComponentOf<ResizeCamera> {
public:
    float sceneWidth = 100;

    // Half the visible height for a screen of the given size in pixels.
    static float orthographicSizeFor(float sceneWidth, float screenWidth, float screenHeight);

    void start() override;
    void update(float dt) override;

private:
    Ref<Camera> camera;
};
