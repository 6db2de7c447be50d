#include "screens/TrainScreen.h"

#include "core/Game.h"
#include "core/LowEnergyScreenBase.h"

#include <string>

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
    return "";
}

void TrainScreen::generateView() {
    Game* game = Game::game();
    if (!game || !game->player) return;
    if (Label* l = energyText.get())
        l->text = "Energy " + std::to_string(static_cast<int>(game->player->energy)) +
                  "/100, each training costs " + std::to_string(static_cast<int>(Game::kTrainingEnergy));
    const Ref<Label>* labels[] = {&shootPowerText, &passPowerText, &finesseText,
                                  &staminaText,    &speedText,     &strengthText};
    int i = 0;
    for (Player::SkillName skill : Player::allSkills) {
        Label* l = labels[i++]->get();
        if (!l) continue;
        auto it = game->player->skills.find(skill);
        const int level = it != game->player->skills.end() ? it->second.level : 0;
        l->text = "LEVEL: " + std::to_string(level);
    }
}

void TrainScreen::choose(Player::SkillName skill) {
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
    Game* game = Game::game();
    if (!game || !game->player) return;
    if (game->player->energy < Game::kTrainingEnergy) {
        if (LowEnergyScreenBase* low = LowEnergyScreenBase::ui()) low->Show(true);
        return;
    }
    if (Label* l = confirmTitleText.get()) l->text = "TRAIN " + skillToString(trainSkill) + "?";
    if (GameObject* o = confirmTrainObj.get()) o->setActive(true);
}

void TrainScreen::confirmTrain(bool withAds) {
    Game* game = Game::game();
    if (!game || !game->player) return;
    const int gain = withAds ? 2 : 1;
    if (Label* l = trainingResultText.get())
        l->text = skillToString(trainSkill) + " +" + std::to_string(gain);
    if (GameObject* o = trainingResultObj.get()) o->setActive(true);
    if (GameObject* o = confirmTrainObj.get()) o->setActive(false);
    game->trainSkill(trainSkill, gain);
    generateView();
}

void TrainScreen::cancelTrain() {
    if (GameObject* o = confirmTrainObj.get()) o->setActive(false);
}

void TrainScreen::closeTrainingResult() {
    if (GameObject* o = confirmTrainObj.get()) o->setActive(false);
    if (GameObject* o = trainingResultObj.get()) o->setActive(false);
}

void TrainScreen::pressBack() {
    Hide();
    if (Game* game = Game::game()) game->showMainScreen();
}
