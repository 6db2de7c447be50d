#pragma once
#include "core/LowEnergyScreenBase.h"

#include <string>

class Game;
class RewardedAdsButton;

// The small overlay that offers energy for a rewarded video. Before a match it never blocks:
// it stands over the main screen, and closing it (or a watched video) plays the match, the
// pre-game screen taking its place. One shared instance, LowEnergyScreen::ui().
class LowEnergyScreen : public ComponentOf<LowEnergyScreen, LowEnergyScreenBase> {
public:
    void wire(Wiring& w) const override;
    static LowEnergyScreen* ui() { return dynamic_cast<LowEnergyScreen*>(LowEnergyScreenBase::ui()); }

    Ref<Game> game;
    // Where "Play tired" leads.
    Ref<Screen> preGameScreen;
    Ref<Label> titleText;
    // What the screen says and what its close button does depend on where it stands: before a
    // match closing it plays the match tired; before training it only informs.
    Ref<Label> messageText;
    Ref<Label> closeButtonText;
    // The energy video's button and its caption, which says what it would add.
    Ref<RewardedAdsButton> energyVideo;
    Ref<Label> energyVideoText;

    enum class Form { BeforeMatch, Training, Earn };

    static std::string matchDayMessage(float energy);
    static std::string trainingMessage(float energy);
    // What a watched video adds now: the reward up to full energy, 0 when full.
    static int videoGain(float energy);

    // Over the main screen on a match day; the title reads "LOW ENERGY".
    void showBeforeMatch();
    // "LOW ENERGY" (training) or "EARN ENERGY".
    void Show(bool isLow) override;
    using LowEnergyScreenBase::Show;
    void generateView() override;
    // The energy it quotes follows the career.
    unsigned long long viewStamp() const override;
    bool isOverlay() const override { return true; }
    // The close button: before a match the pre-game screen takes its place, else it leaves.
    void close();
    // The reward of a watched video: +50 energy (at most 100), save, close.
    void giveEnergy() override;
    // Closing it is its back: before a match that goes on to the match.
    bool onBack() override {
        close();
        return true;
    }

    Form form() const { return form_; }

private:
    void comeUp(Form f);
    Form form_ = Form::Training;
};
