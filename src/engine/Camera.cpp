/*
 * Cameras enter one shared list in awake(), and main() drops the dead ones and returns the first
 * usable one, so the order of awakening decides which camera wins. The two conversions undo each
 * other: both use pixelsPerUnit() and flip y between canvas and world.
 */
#include "engine/Camera.h"

#include "engine/UI.h"

#include <vector>

namespace {
// Every camera that was awoken, in that order; dead ones read empty and are dropped.
std::vector<Ref<Camera>>& cameras() {
    static std::vector<Ref<Camera>> all;
    return all;
}
} // namespace

float Camera::pixelsPerUnit() const {
    // A canvas 1920 tall at size 5 gives 192; a size of zero or less gives 1 instead of dividing
    // by zero.
    return orthographicSize > 0 ? canvasHeight() / (2 * orthographicSize) : 1.0f;
}

Vec2 Camera::screenToWorld(Vec2 p) const {
    Vec2 c = gameObject() ? gameObject()->worldPosition() : Vec2{};
    float k = pixelsPerUnit();
    return {c.x + (p.x - kRefWidth / 2) / k, c.y - (p.y - canvasHeight() / 2) / k};
}

Vec2 Camera::worldToScreen(Vec2 w) const {
    Vec2 c = gameObject() ? gameObject()->worldPosition() : Vec2{};
    float k = pixelsPerUnit();
    return {kRefWidth / 2 + (w.x - c.x) * k, canvasHeight() / 2 - (w.y - c.y) * k};
}

void Camera::awake() {
    auto& all = cameras();
    std::erase_if(all, [](const Ref<Camera>& r) { return !r; });
    all.push_back(this);
}

Camera* Camera::main() {
    auto& all = cameras();
    std::erase_if(all, [](const Ref<Camera>& r) { return !r; });
    for (auto& r : all)
        if (r->isActiveAndEnabled()) return r.get();
    return nullptr;
}
