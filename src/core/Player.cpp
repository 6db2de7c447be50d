/*
 * Changes the footballer's money, energy, items and goal counts as he plays and buys. Goals and
 * games pay at the contract's rates, and a goal is also counted in the seasonStats entry that the
 * running career's season number selects. Counts and money are changed through careerLimits;
 * energy is clamped here.
 */
#include "core/Player.h"

#include "core/CareerLimits.h"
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
    : team(std::move(club)), perGame(careerLimits::bounded(payPerGame, 1, careerLimits::kMaxCount)),
      perGoal(careerLimits::bounded(payPerGoal, 0, careerLimits::kMaxCount)) {}

Player::Stats::Stats(std::string league, std::string club)
    : teamName(std::move(club)), leagueName(std::move(league)) {}

void Player::Stats::addGoal() {
    careerLimits::addCount(goals, 1);
    Log::write("Goals is now " + std::to_string(goals));
}

void Player::Stats::addAssist() {
    careerLimits::addCount(assists, 1);
    Log::write("assists is now " + std::to_string(assists));
}

Player::Player() {
    for (SkillName s : allSkills)
        skills.emplace(s, Skill(s));
}

void Player::scoredGoal() {
    const GameSave* career = GameSave::running();
    // Without a running career the season falls back to 0, so the goal goes to the first entry if
    // there is one.
    int season = career ? career->season : 0;
    // A missing entry would be a broken career; the goal still pays.
    if (season >= 0 && season < static_cast<int>(seasonStats.size()) && seasonStats[season])
        seasonStats[season]->addGoal();
    careerLimits::addAmount(money, contract.perGoal);
}

void Player::playedGame() {
    careerLimits::addAmount(money, contract.perGame);
}

// Checks only the top, as takeEnergy checks only the bottom: 95 plus 10 gives 100.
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
    // The price must be read before the move below empties item; it is widened first so that the
    // negation cannot overflow an int.
    careerLimits::addAmount(money, -static_cast<long long>(item->price));
    ownedItems.push_back(std::move(item));
}

int Player::getSkillEffectOfItems(SkillName skillName) const {
    // Searches from the newest purchase back and stops at the first match, so effects never add
    // up.
    for (auto it = ownedItems.rbegin(); it != ownedItems.rend(); ++it)
        if (*it && (*it)->affectedSkill == skillName) return (*it)->skillPoints;
    return 0;
}

int Player::getPlayerRanking() const {
    // An empty map would make the mean 0/0, which has no int value.
    if (skills.empty()) return 0;
    long long sum = 0;
    for (const auto& [name, skill] : skills)
        sum += skill.level;
    // Five skills at 24 and one at 27 give 147 / 6 = 24.5, which becomes 24; 23.5 also becomes 24.
    float mean = static_cast<float>(sum) / static_cast<float>(skills.size());
    // nearbyint rounds half to even under the default rounding mode.
    return static_cast<int>(std::nearbyint(mean));
}
