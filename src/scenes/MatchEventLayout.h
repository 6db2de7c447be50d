#pragma once
// The pass and shot mini-game as scene data: the director with its two pitches, zones,
// templates, goalkeeper, result overlay and the formations, captured from marker objects.
#include "engine/Scene.h"
#include "minigame/Ball.h"
#include "minigame/MatchEvent.h"

// The numbers that make the mini-game play well (see the README for the measured rates).
struct MatchEventTuning {
    float sceneWidth = 10;    // world units across the screen
    int maxDistance = 360;    // reference pixels of pull for full power
    int minDistance = 40;     // reference pixels: a shorter pull is no kick (a stray tap)
    float ballDamping = 0.2f; // per second
    // The curve marker's pivot: it scales the marker's swing in the world and so the push.
    // At 1.1 a full-power shot of a starting footballer (level 23) bends about 90 reference
    // px over 500 px at full curve; a faster ball bends less under the same push.
    float curvePivotScale = 1.1f;
    // The dotted preview of the flight while the curve is chosen: dots and their spacing in
    // world units (10 dots 0.4 apart: about 430 reference px ahead of the ball).
    int previewDots = 10;
    float previewSpacing = 0.4f;
    // One kind for passes and shots alike: which skill scales the launch.
    Ball::Type ballType = Ball::Type::Shot;
};

// Adds the director object "MatchEvent", switched off, and answers its component. Refuses
// (std::invalid_argument) a maxDistance that is not positive, which would divide by zero
// in the aim's tint.
MatchEvent* buildMatchEvent(Scene& scene, const MatchEventTuning& tuning = {});
