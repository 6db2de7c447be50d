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
    // At 1 a slow ball bends round the keeper so easily that a stronger shot does worse.
    float curvePivotScale = 0.3f;
    // One kind for passes and shots alike: which skill scales the launch.
    Ball::Type ballType = Ball::Type::Shot;
};

// Adds the director object "MatchEvent", switched off, and answers its component. Refuses
// (std::invalid_argument) a maxDistance that is not positive, which would divide by zero
// in the aim's tint.
MatchEvent* buildMatchEvent(Scene& scene, const MatchEventTuning& tuning = {});
