/*
 * Small float value types for positions, colours and rectangles. Vector operators work component
 * by component and return new values, except the compound ones, which change their left side.
 * Equality is exact, with no tolerance for rounding.
 */
#pragma once
#include <cmath>

struct Vec2 {
    float x = 0, y = 0;
    Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return x += o.x, y += o.y, *this; }
    Vec2& operator-=(Vec2 o) { return x -= o.x, y -= o.y, *this; }
    bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float sqrLength() const { return x * x + y * y; }
    // A vector of length 1e-6 or less gives zero instead of dividing by almost nothing, so callers
    // cannot count on length 1; (3, 4) gives (0.6, 0.8).
    Vec2 normalized() const {
        float l = length();
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
    static float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, with z set to 0: assigning a Vec2 to a Vec3 loses the z it had.
    Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    Vec2 xy() const { return {x, y}; }
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vec3&) const = default;
};

// Red, green, blue, alpha, each from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // 0xRRGGBB with full alpha.
    static constexpr Color hex(unsigned rgb, float alpha = 1) {
        // Bits above the lowest 24 are masked off; 0xFF8000 gives 1, about 0.502 and 0.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
};

// An axis-aligned rectangle; in the UI, reference pixels with y growing downwards.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // All four edges count, so a point on a border shared by two rectangles is inside both.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w / 2, y + h / 2}; }
    bool operator==(const Rect&) const = default;
    Rect intersect(const Rect& o) const {
        float x0 = std::fmax(x, o.x), y0 = std::fmax(y, o.y);
        float x1 = std::fmin(x + w, o.x + o.w), y1 = std::fmin(y + h, o.y + o.h);
        // Rectangles that lie apart give size 0, not a negative one: x from 0 to 4 against 6 to 10
        // has x0 = 6 and x1 = 4, so w = 0.
        return {x0, y0, std::fmax(0.f, x1 - x0), std::fmax(0.f, y1 - y0)};
    }
};
