#pragma once
#include "core/Player.h"

#include <string>

// A shop item; a shared object from the configured catalogue, referenced by the owner.
class Item {
public:
    enum class Type { SHOE = 0, SHINGUARD = 1, HEADBAND = 2, SHIRT = 3, BALL = 4, SHORTS = 5, COSMETIC = 6 };

    Item() = default;
    Item(std::string name, std::string description, int points, int cost, Player::SkillName skill)
        : itemName(std::move(name)), desc(std::move(description)), skillPoints(points), price(cost),
          affectedSkill(skill) {}

    std::string itemName;
    std::string desc;
    int skillPoints = 0;
    int price = 0;
    Player::SkillName affectedSkill = Player::SkillName::ShootingPower;

    // Items come back from a save as new objects; the shop recognises its own by content.
    bool sameContent(const Item& o) const {
        return itemName == o.itemName && desc == o.desc && skillPoints == o.skillPoints && price == o.price &&
               affectedSkill == o.affectedSkill;
    }
};
