#pragma once
#include "engine/Screen.h"

#include <functional>

// The small overlay that offers energy for a rewarded video. Before a match it never blocks:
// hiding it runs the stored follow-up. One shared instance, LowEnergyScreen::ui().
class LowEnergyScreen : public ScreenOf<LowEnergyScreen> {
public:
    static LowEnergyScreen* ui() { return SharedInstance<LowEnergyScreen>::get(); }

    Ref<Label> titleText;

    void awake() override;
    // Runs `cb` when the screen is hidden; the title reads "LOW ENERGY".
    void Show(std::function<void()> cb);
    // No follow-up; "LOW ENERGY" or "EARN ENERGY".
    void Show(bool isLow);
    void Show() override { Show(true); }
    // Hides, then runs the stored follow-up (kept until the next Show).
    void Hide() override;
    // The reward of a watched video: +50 energy (at most 100), save, hide.
    void giveEnergy();

private:
    std::function<void()> cb;
};
