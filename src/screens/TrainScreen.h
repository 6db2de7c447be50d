#pragma once
#include "core/Player.h"
#include "core/TrainScreenBase.h"

#include <string>

class Game;
class LowEnergyScreenBase;

// Spends energy to raise one skill: pick a skill, confirm, see the result.
class TrainScreen : public ComponentOf<TrainScreen, TrainScreenBase> {
public:
    void wire(Wiring& w) const override;
    // The single shared instance; the ad handler trains through it.
    static TrainScreen* ui() { return dynamic_cast<TrainScreen*>(TrainScreenBase::ui()); }

    Ref<Game> game;
    // Stands over this screen when the energy is too low to train.
    Ref<LowEnergyScreenBase> lowEnergyScreen;
    Ref<Label> shootPowerText;
    Ref<Label> passPowerText;
    Ref<Label> finesseText;
    Ref<Label> staminaText;
    Ref<Label> speedText;
    Ref<Label> strengthText;
    Ref<GameObject> confirmTrainObj;
    Ref<Label> confirmTitleText;
    Ref<GameObject> trainingResultObj;
    Ref<Label> trainingResultText;
    // The energy left, as the main screen shows it: the number and the bar in the band's colour.
    Ref<Label> energyText;
    Ref<Image> energyFillImage;
    std::string redEnergyFill, yellowEnergyFill, greenEnergyFill;
    Color redEnergyColor, yellowEnergyColor, greenEnergyColor;
    // On the result panel: the level the skill has now.
    Ref<Label> trainingLevelText;

    void generateView() override;
    unsigned long long viewStamp() const override;

    void trainShoot();
    void trainPass();
    void trainFinesse();
    void trainStamina();
    void trainSpeed();
    void trainStrength();
    void showConfirm();
    // withAds doubles the gain; the energy check was made when the skill was chosen.
    void confirmTrain(bool withAds) override;
    void cancelTrain();
    void closeTrainingResult();
    void pressBack();
    // Closes the open panel, else leaves the screen.
    bool onBack() override;

    static std::string skillToString(Player::SkillName skill);
    // One line on what the skill changes in this game, under its name.
    static std::string skillEffect(Player::SkillName skill);
    // Under the energy: what every level brings.
    static constexpr const char* kRankingNote = "Every skill counts in your ranking for offers";

    // Levels one training adds, and one paid for with a watched video.
    static constexpr int kTrainingGain = 1;
    static constexpr int kVideoTrainingGain = 2;
    Player::SkillName chosenSkill() const { return trainSkill; }

private:
    void choose(Player::SkillName skill);
    Player::SkillName trainSkill = Player::SkillName::ShootingPower;
};
