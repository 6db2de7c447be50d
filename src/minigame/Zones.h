#pragma once
#include "engine/Physics.h"

// Trigger zones of the two pitches. They react to the ball alone (tag "Ball") and leave the
// first-outcome rule to the director.
class Goal : public ComponentOf<Goal> {
public:
    void onTriggerEnter2D(Collider2D& other) override;
};

class OutOfBounds : public ComponentOf<OutOfBounds> {
public:
    void onTriggerEnter2D(Collider2D& other) override;
};
