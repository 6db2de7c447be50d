#pragma once
#include "engine/Math.h"

#include <algorithm>
#include <cmath>

// Rotations about the axis perpendicular to the pitch (z), in degrees, counter-clockwise.

inline constexpr float kDeg2Rad = 0.017453292f;
inline constexpr float kRad2Deg = 57.29578f;

// The direction of `v` in degrees, as atan2 gives it: (-180, 180].
inline float angleOf(Vec2 v) {
    return std::atan2(v.y, v.x) * kRad2Deg;
}

// The angle from `from` towards `to` in degrees (0 when they coincide).
inline float angleTowards(Vec2 from, Vec2 to) {
    return angleOf(to - from);
}

// The unit vector pointing at `deg`.
inline Vec2 vectorFromAngle(float deg) {
    return {std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)};
}

inline Vec2 rotate(Vec2 v, float deg) {
    float c = std::cos(deg * kDeg2Rad), s = std::sin(deg * kDeg2Rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The signed shortest turn from `from` to `to`, in [-180, 180]. An exact half turn may come
// out either way; both reach the same rotation.
inline float deltaAngle(float fromDeg, float toDeg) {
    return std::remainder(toDeg - fromDeg, 360.0f);
}

// Spherical interpolation of two rotations about z: the angle moves along the shorter arc,
// evenly in t, with t clamped to [0, 1].
inline float slerpAngle(float fromDeg, float toDeg, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return fromDeg + deltaAngle(fromDeg, toDeg) * t;
}
