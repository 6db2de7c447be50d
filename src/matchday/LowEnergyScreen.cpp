#include "matchday/LowEnergyScreen.h"

#include "core/Game.h"
#include "engine/Wiring.h"
#include "screens/TrainScreen.h"

void LowEnergyScreen::wire(Wiring& w) const {
    w("titleText", titleText)("messageText", messageText)("closeButtonText", closeButtonText);
}

namespace {
int whole(float v) {
    return static_cast<int>(v);
}
float energyNow() {
    Game* game = Game::game();
    return game && game->player ? game->player->energy : 0;
}
} // namespace

// No message promises a video: the video's own button does, and it is there only while a
// video can be shown.
std::string LowEnergyScreen::matchDayMessage(float energy) {
    return "Only " + std::to_string(whole(energy)) +
           " energy for today's match, and tired legs play badly. You can still play tired.";
}

std::string LowEnergyScreen::trainingMessage(float energy) {
    return "A training needs " + std::to_string(whole(Game::kTrainingEnergy)) + " energy and you have " +
           std::to_string(whole(energy)) + ". Every new day gives back " +
           std::to_string(whole(Game::kDailyEnergy)) + ".";
}

void LowEnergyScreen::Show(std::function<void()> callback) {
    cb = std::move(callback);
    titleText->text = "LOW ENERGY";
    messageText->text = matchDayMessage(energyNow());
    closeButtonText->text = "Play tired";
    setShown(true);
}

void LowEnergyScreen::Show(bool isLow) {
    cb = nullptr;
    titleText->text = isLow ? "LOW ENERGY" : "EARN ENERGY";
    messageText->text = isLow ? trainingMessage(energyNow())
                              : "You have " + std::to_string(whole(energyNow())) +
                                    " energy. Every new day gives back " +
                                    std::to_string(whole(Game::kDailyEnergy)) + ".";
    closeButtonText->text = "Close";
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
