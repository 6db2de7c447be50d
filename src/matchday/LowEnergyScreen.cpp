#include "matchday/LowEnergyScreen.h"

#include "core/Game.h"
#include "engine/Wiring.h"
#include "screens/TrainScreen.h"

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
    Game* game = Game::game();
    if (game) game->giveRewardEnergy();
    // The screens it stands over show the energy too (the main screen, opened from its energy
    // panel; the training screen): they must not show the old value once it closes.
    if (Screen* main = game ? game->mainScreen.get() : nullptr; main && main->isShown()) main->generateView();
    if (TrainScreen* train = TrainScreen::ui(); train && train->isShown()) train->generateView();
    Hide();
}
