#include "matchday/LowEnergyScreen.h"

#include "core/Game.h"
#include "engine/Wiring.h"

void LowEnergyScreen::wire(Wiring& w) const {
    w("titleText", titleText);
}

void LowEnergyScreen::Show(std::function<void()> callback) {
    cb = std::move(callback);
    titleText->text = "LOW ENERGY";
    setShown(true);
}

void LowEnergyScreen::Show(bool isLow) {
    cb = nullptr;
    titleText->text = isLow ? "LOW ENERGY" : "EARN ENERGY";
    setShown(true);
}

void LowEnergyScreen::Hide() {
    setShown(false);
    // A copy: the follow-up may show this screen again and replace the stored one.
    if (auto run = cb) run();
}

void LowEnergyScreen::giveEnergy() {
    if (Game* game = Game::game()) game->giveRewardEnergy();
    Hide();
}
