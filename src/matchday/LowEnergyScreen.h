#pragma once
#include "core/LowEnergyScreenBase.h"

#include <functional>
#include <string>

// The small overlay that offers energy for a rewarded video. Before a match it never blocks:
// hiding it runs the stored follow-up. One shared instance, LowEnergyScreen::ui().
class LowEnergyScreen : public ComponentOf<LowEnergyScreen, LowEnergyScreenBase> {
public:
    void wire(Wiring& w) const override;
    static LowEnergyScreen* ui() { return dynamic_cast<LowEnergyScreen*>(LowEnergyScreenBase::ui()); }

    Ref<Label> titleText;
    // What the screen says and what its close button does depend on where it stands: before a
    // match closing it plays the match tired; before training it only informs.
    Ref<Label> messageText;
    Ref<Label> closeButtonText;

    static std::string matchDayMessage(float energy);
    static std::string trainingMessage(float energy);

    // Runs `cb` when the screen is hidden; the title reads "LOW ENERGY".
    void Show(std::function<void()> cb) override;
    // No follow-up; "LOW ENERGY" or "EARN ENERGY".
    void Show(bool isLow) override;
    using LowEnergyScreenBase::Show;
    // Hides, then runs the stored follow-up (kept until the next Show).
    void Hide() override;
    // The reward of a watched video: +50 energy (at most 100), save, hide.
    void giveEnergy() override;
    // Closing it is its back: before a match that goes on to the match.
    bool onBack() override {
        Hide();
        return true;
    }

private:
    std::function<void()> cb;
};
