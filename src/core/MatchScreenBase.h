#pragma once
#include "core/League.h"
#include "engine/Screen.h"

// What the controller needs of the match screen: take the user's fixture and play it.
class MatchScreenBase : public Screen {
public:
    virtual void playMatch(League::Match match) = 0;
};
