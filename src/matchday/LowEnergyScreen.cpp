#include "matchday/LowEnergyScreen.h"

#include <algorithm>
#include <cmath>

#include "ads/RewardedAdsButton.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/Scene.h"
#include "engine/Wiring.h"

void LowEnergyScreen::wire(Wiring& w) const {
    w("game", game)("preGameScreen", preGameScreen)("titleText", titleText)("messageText", messageText)(
        "closeButtonText", closeButtonText)("watchAdEnergy", energyVideo)("energyVideoText", energyVideoText);
}

namespace {
int whole(float v) {
    return static_cast<int>(v);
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

int LowEnergyScreen::videoGain(float energy) {
    // Rounded up: 99.5 shows as 99/100, and the video still brings it to 100.
    const float room = Player::kMaxEnergy - energy;
    return static_cast<int>(std::ceil(std::max(0.0f, std::min(Game::kRewardEnergy, room))));
}

void LowEnergyScreen::comeUp(Form f) {
    form_ = f;
    if (Scene* sc = scene())
        sc->navigator().push(*this);
    else
        Screen::Show();
}

void LowEnergyScreen::showBeforeMatch() {
    comeUp(Form::BeforeMatch);
}

void LowEnergyScreen::Show(bool isLow) {
    comeUp(isLow ? Form::Training : Form::Earn);
}

unsigned long long LowEnergyScreen::viewStamp() const {
    return game ? game->changes() : 0;
}

void LowEnergyScreen::generateView() {
    const float energy = game->player->energy;
    switch (form_) {
    case Form::BeforeMatch:
        titleText->text = "LOW ENERGY";
        messageText->text = matchDayMessage(energy);
        closeButtonText->text = "Play tired";
        break;
    case Form::Training:
        titleText->text = "LOW ENERGY";
        messageText->text = trainingMessage(energy);
        closeButtonText->text = "Close";
        break;
    case Form::Earn:
        titleText->text = "EARN ENERGY";
        messageText->text =
            videoGain(energy) > 0
                ? "You have " + std::to_string(whole(energy)) + " energy. Every new day gives back " +
                      std::to_string(whole(Game::kDailyEnergy)) + "."
                : "Your energy is full: a video would add nothing. Come back when you have used some.";
        closeButtonText->text = "Close";
        break;
    }
    // The video is offered only for what it really adds.
    const int gain = videoGain(energy);
    if (energyVideoText) energyVideoText->text = "Watch a video: +" + std::to_string(gain) + " energy";
    if (energyVideo) energyVideo->setWanted(gain > 0);
}

void LowEnergyScreen::close() {
    // A reward may come in after the screen was closed: then it only gives the energy.
    if (!isShown()) return;
    if (form_ == Form::BeforeMatch)
        replaceWith(*preGameScreen);
    else if (!goBack())
        Hide();
}

void LowEnergyScreen::giveEnergy() {
    game->giveRewardEnergy();
    // The screens under it follow the change themselves.
    close();
}
