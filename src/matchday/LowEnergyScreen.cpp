#include "matchday/LowEnergyScreen.h"

#include "core/Game.h"
#include "engine/Wiring.h"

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

std::string LowEnergyScreen::matchDayMessage(float energy) {
    return "Only " + std::to_string(whole(energy)) +
           " energy for today's match, and tired legs play badly. " + "Watch a video for " +
           std::to_string(whole(Game::kRewardEnergy)) + " more, or play tired.";
}

std::string LowEnergyScreen::trainingMessage(float energy) {
    return "A training needs " + std::to_string(whole(Game::kTrainingEnergy)) + " energy and you have " +
           std::to_string(whole(energy)) + ". Every new day gives back " +
           std::to_string(whole(Game::kDailyEnergy)) + ", or watch a video for " +
           std::to_string(whole(Game::kRewardEnergy)) + " more now.";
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
    messageText->text =
        isLow ? trainingMessage(energyNow())
              : "Watch a video for " + std::to_string(whole(Game::kRewardEnergy)) + " more energy.";
    closeButtonText->text = "Close";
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
