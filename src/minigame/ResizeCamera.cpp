#include "minigame/ResizeCamera.h"

#include "engine/UI.h"

float ResizeCamera::orthographicSizeFor(float width, float screenWidth, float screenHeight) {
    if (screenWidth <= 0) return 0;
    return width / screenWidth * 0.5f * screenHeight;
}

void ResizeCamera::start() {
    camera = gameObject()->getComponent<Camera>();
    update(0);
}

void ResizeCamera::update(float) {
    // The engine fits the canvas into the window, so the canvas is the screen; it grows taller
    // with the window, and the pitch's width stays in view.
    if (Camera* c = camera.get())
        c->orthographicSize = orthographicSizeFor(sceneWidth, kRefWidth, canvasHeight());
}
