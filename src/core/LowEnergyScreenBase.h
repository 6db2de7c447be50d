#pragma once
#include "engine/Screen.h"

#include <functional>

// The low-energy overlay as the training screen and the ad handler reach it: one shared
// instance, LowEnergyScreenBase::ui(), claimed when the screen is created.
class LowEnergyScreenBase : public Screen {
public:
    static LowEnergyScreenBase* ui() { return SharedInstance<LowEnergyScreenBase>::get(); }
    void awake() override {
        Screen::awake();
        SharedInstance<LowEnergyScreenBase>::claim(this);
    }

    // Shown before a match: `cb` runs when the screen is hidden.
    virtual void Show(std::function<void()> cb) = 0;
    // "LOW ENERGY" or "EARN ENERGY", with no follow-up.
    virtual void Show(bool isLow) = 0;
    void Show() override { Show(true); }
    // The reward of a watched video.
    virtual void giveEnergy() = 0;
};
