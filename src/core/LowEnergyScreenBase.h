#pragma once
#include "engine/Screen.h"

// The low-energy overlay as the training screen and the ad handler reach it: one shared
// instance, LowEnergyScreenBase::ui(), claimed when the screen is created.
class LowEnergyScreenBase : public Screen {
public:
    static LowEnergyScreenBase* ui() { return SharedInstance<LowEnergyScreenBase>::get(); }
    void awake() override {
        Screen::awake();
        SharedInstance<LowEnergyScreenBase>::claim(this);
    }

    using Screen::Show;
    // Comes up over the screen on top: "LOW ENERGY" (training) or "EARN ENERGY".
    virtual void Show(bool isLow) = 0;
    // The reward of a watched video.
    virtual void giveEnergy() = 0;
};
