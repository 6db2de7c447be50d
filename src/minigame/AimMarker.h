#pragma once
#include "engine/GameObject.h"

// While a pass is aimed, marks the team-mate the aim points at (within `cone` degrees), so
// the player sees who the ball is meant for. Its child named "ring" is the mark; it sits on
// an object that stays on, so it can bring the mark back.
class AimMarker : public ComponentOf<AimMarker> {
public:
    float cone = 15; // degrees either side of the aim
    // The team-mate marked now, or null.
    GameObject* marked() const { return marked_.get(); }

    void update(float) override;

private:
    Ref<GameObject> marked_;
};
