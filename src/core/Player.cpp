#include "core/Player.h"

#include "core/GameSave.h"
#include "core/Item.h"
#include "engine/Log.h"

#include <cmath>

const char* Player::skillNameText(SkillName name) {
    switch (name) {
    case SkillName::ShootingPower:
        return "ShootingPower";
    case SkillName::PassingPower:
        return "PassingPower";
    case SkillName::Finesse:
        return "Finesse";
    case SkillName::Stamina:
        return "Stamina";
    case SkillName::Speed:
        return "Speed";
    case SkillName::Strength:
        return "Strength";
    }
    return "";
}

Player::Contract::Contract(std::shared_ptr<Team> club, int payPerGame, int payPerGoal)
    : team(std::move(club)), perGame(payPerGame < 1 ? 1 : payPerGame),
      perGoal(payPerGoal < 0 ? 0 : payPerGoal) {}

Player::Stats::Stats(std::string league, std::string club)
    : teamName(std::move(club)), leagueName(std::move(league)) {}

void Player::Stats::addGoal() {
    ++goals;
    Log::write("Goals is now " + std::to_string(goals));
}

void Player::Stats::addAssist() {
    ++assists;
    Log::write("assists is now " + std::to_string(assists));
}

Player::Player() {
    for (SkillName s : allSkills)
        skills.emplace(s, Skill(s));
}

void Player::scoredGoal() {
    const GameSave* career = GameSave::running();
    int season = career ? career->season : 0;
    // A missing entry would be a broken career; the goal still pays.
    if (season >= 0 && season < static_cast<int>(seasonStats.size()) && seasonStats[season])
        seasonStats[season]->addGoal();
    money += contract.perGoal;
}

void Player::playedGame() {
    money += contract.perGame;
}

void Player::giveEnergy(float val) {
    energy += val;
    if (energy > kMaxEnergy) energy = kMaxEnergy;
}

void Player::takeEnergy(float val) {
    energy -= val;
    Log::write("takeEnergy " + Log::number(val));
    if (energy < 0) energy = 0;
}

void Player::buyItem(std::shared_ptr<Item> item) {
    if (!item) return;
    money -= item->price;
    ownedItems.push_back(std::move(item));
}

int Player::getSkillEffectOfItems(SkillName skillName) const {
    for (auto it = ownedItems.rbegin(); it != ownedItems.rend(); ++it)
        if (*it && (*it)->affectedSkill == skillName) return (*it)->skillPoints;
    return 0;
}

int Player::getPlayerRanking() const {
    if (skills.empty()) return 0;
    long long sum = 0;
    for (const auto& [name, skill] : skills)
        sum += skill.level;
    float mean = static_cast<float>(sum) / static_cast<float>(skills.size());
    // nearbyint rounds half to even under the default rounding mode.
    return static_cast<int>(std::nearbyint(mean));
}
