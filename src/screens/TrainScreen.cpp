/*
 * Lets the player pick a skill, confirm the training and see the result. Each train button goes
 * through choose, which stores trainSkill and asks for confirmation; confirmTrain then trains that
 * stored skill, shows the result panel and refreshes. generateView writes energy and levels but
 * leaves both panels alone, so a refresh does not close the result just opened. The skill names
 * and effect texts are static and can be used without a screen.
 */
#include "screens/TrainScreen.h"
#include "core/MatchModel.h"
#include "screens/FirstHints.h"

#include "core/Game.h"
#include "core/LowEnergyScreenBase.h"
#include "engine/Wiring.h"

#include <algorithm>
#include <cmath>
#include <string>

void TrainScreen::wire(Wiring& w) const {
    w("game", game)("lowEnergyScreen", lowEnergyScreen)("shootPowerText", shootPowerText)(
        "passPowerText", passPowerText)("finesseText", finesseText)("staminaText", staminaText)(
        "speedText", speedText)("strengthText", strengthText)("confirmTrainObj", confirmTrainObj)(
        "confirmTitleText", confirmTitleText)("trainingResultObj", trainingResultObj)("trainingResultText",
                                                                                      trainingResultText)(
        "energyText", energyText)("energyFillImage", energyFillImage)("trainingLevelText", trainingLevelText);
}

// Capitals, as the titles here show them; the shop turns them into sentence case for its purchase
// note.
std::string TrainScreen::skillToString(Player::SkillName skill) {
    switch (skill) {
    case Player::SkillName::ShootingPower:
        return "SHOOTING POWER";
    case Player::SkillName::PassingPower:
        return "PASSING POWER";
    case Player::SkillName::Finesse:
        return "FINESSE";
    case Player::SkillName::Stamina:
        return "STAMINA";
    case Player::SkillName::Speed:
        return "SPEED";
    case Player::SkillName::Strength:
        return "STRENGTH";
    }
    // Reached just for a value outside the enum. With no default case, a compiler can warn when a
    // new skill lacks its name.
    return "";
}

unsigned long long TrainScreen::viewStamp() const {
    return game ? game->changes() : 0;
}

void TrainScreen::generateView() {
    const float energy = game->player->energy;
    // Cut, not rounded, so 59.9 reads as 59 and the text never promises energy he does not have.
    // The band below is taken from the uncut value.
    energyText->text = std::to_string(static_cast<int>(std::trunc(energy))) + "/" +
                       std::to_string(static_cast<int>(Player::kMaxEnergy));
    const Game::EnergyBand band = Game::energyBand(energy);
    energyText->color = band == Game::EnergyBand::Low   ? redEnergyColor
                        : band == Game::EnergyBand::Mid ? yellowEnergyColor
                                                        : greenEnergyColor;
    // Held between 0 and 1, so energy outside its range cannot over- or underfill the bar.
    energyFillImage->fillAmount = std::clamp(energy / Player::kMaxEnergy, 0.0f, 1.0f);
    energyFillImage->picture = band == Game::EnergyBand::Low   ? redEnergyFill
                               : band == Game::EnergyBand::Mid ? yellowEnergyFill
                                                               : greenEnergyFill;
    // Matched to Player::allSkills by position alone: the order here must follow that list, and a
    // skill added there needs a label here, or the index runs past the end.
    const Ref<Label>* labels[] = {&shootPowerText, &passPowerText, &finesseText,
                                  &staminaText,    &speedText,     &strengthText};
    int i = 0;
    for (Player::SkillName skill : Player::allSkills) {
        Label* l = labels[i++]->operator->();
        auto it = game->player->skills.find(skill);
        // A skill without an entry shows level 0; find, unlike operator[], does not add one to the
        // player.
        const int level = it != game->player->skills.end() ? it->second.level : 0;
        l->text = "LEVEL: " + std::to_string(level);
    }
}

std::string TrainScreen::skillEffect(Player::SkillName skill) {
    using S = Player::SkillName;
    switch (skill) {
    case S::ShootingPower:
        return "Faster shots in the mini-game";
    case S::PassingPower:
        return "Faster passes in the mini-game";
    case S::Stamina:
        // The match's energy cost falls to nothing at the first step of the stamina formula.
        return "From level " + std::to_string(MatchModel::kStaminaBase + MatchModel::kStaminaStep) +
               " a match costs no energy";
    case S::Speed:
        return "More own chances at your club's strength";
    // These two leave the switch and share the text at the end.
    case S::Finesse:
    case S::Strength:
        break;
    }
    return "Counts only in your ranking";
}

void TrainScreen::choose(Player::SkillName skill) {
    // Stored before the panel is shown, because the title there and later confirmTrain read it.
    trainSkill = skill;
    showConfirm();
}

void TrainScreen::trainShoot() {
    choose(Player::SkillName::ShootingPower);
}
void TrainScreen::trainPass() {
    choose(Player::SkillName::PassingPower);
}
void TrainScreen::trainFinesse() {
    choose(Player::SkillName::Finesse);
}
void TrainScreen::trainStamina() {
    choose(Player::SkillName::Stamina);
}
void TrainScreen::trainSpeed() {
    choose(Player::SkillName::Speed);
}
void TrainScreen::trainStrength() {
    choose(Player::SkillName::Strength);
}

void TrainScreen::showConfirm() {
    // Checked before asking, so too little energy leads to the other screen and no panel opens.
    // Energy equal to kTrainingEnergy is enough.
    if (game->player->energy < Game::kTrainingEnergy) {
        lowEnergyScreen->Show(true);
        return;
    }
    confirmTitleText->text = "TRAIN " + skillToString(trainSkill) + "?";
    confirmTrainObj->setActive(true);
}

void TrainScreen::confirmTrain(bool withAds) {
    // The choice made in the panel changes the gain and nothing else in this method.
    const int gain = withAds ? kVideoTrainingGain : kTrainingGain;
    trainingResultText->text = skillToString(trainSkill) + " +" + std::to_string(gain);
    trainingResultObj->setActive(true);
    confirmTrainObj->setActive(false);
    // Must come before the level is read below, or the panel would show the level from before the
    // training.
    game->trainSkill(trainSkill, gain);
    firstHints::done(firstHints::Step::Train);
    const auto it = game->player->skills.find(trainSkill);
    trainingLevelText->text =
        "Now at level " + std::to_string(it != game->player->skills.end() ? it->second.level : 0);
    // At once: a reward may arrive between frames.
    refresh();
}

void TrainScreen::cancelTrain() {
    // trainSkill keeps its value, which does no harm as the next choose overwrites it.
    confirmTrainObj->setActive(false);
}

void TrainScreen::closeTrainingResult() {
    // Closes both panels, so the screen is back at the plain list whichever was open.
    confirmTrainObj->setActive(false);
    trainingResultObj->setActive(false);
}

bool TrainScreen::onBack() {
    // Peels off one layer per press: the result first, then the question, then the screen itself.
    // It answers true in each case, as the press was used.
    if (trainingResultObj->activeSelf())
        closeTrainingResult();
    else if (confirmTrainObj->activeSelf())
        cancelTrain();
    else
        pressBack();
    return true;
}

void TrainScreen::pressBack() {
    goBack();
}
