#pragma once
#include "engine/GameObject.h"

// The Sound switch: sits on its button and shows on its caption ("Text") whether the game
// makes sounds. The choice is kept in the preferences (Audio::enabled).
class SoundSwitch : public ComponentOf<SoundSwitch> {
public:
    static constexpr const char* kOn = "On";
    static constexpr const char* kOff = "Off";
    void start() override { refresh(); }
    void onEnable() override { refresh(); }
    bool wantsFrames() const override { return false; }
    void toggle();
    void refresh();
};
