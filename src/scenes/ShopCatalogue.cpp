#include "scenes/ShopCatalogue.h"

#include <memory>

namespace {

using Skill = Player::SkillName;

// Every ladder climbs the same steps of points and price; the kinds differ in what they are
// and which skill they help.
constexpr int kPoints[] = {2, 4, 7, 11};
// Pay per game runs from about $8 in the bottom league to $60 in the top one (GameData): the
// first rung is five matches of bottom-league pay, the last about half a top-league season.
constexpr int kPrice[] = {40, 120, 320, 800};

Game::ItemCategory ladder(Item::Type type, Skill skill, const char* skillText,
                          const char* const (&names)[4]) {
    std::vector<std::shared_ptr<Item>> items;
    for (int i = 0; i < 4; ++i) {
        // Items only add to the bonus shown beside a skill; matches, training and offers use the
        // trained levels, so the text promises nothing more.
        std::string desc = "Main screen: +" + std::to_string(kPoints[i]) + " beside " + skillText + ".";
        items.push_back(std::make_shared<Item>(names[i], desc, kPoints[i], kPrice[i], skill));
    }
    return {type, std::move(items)};
}

} // namespace

// One ladder per skill: the bonus a skill shows is the last item bought for it, so two
// ladders feeding one skill would let a cheap item of one undo a better item of the other.
std::vector<Game::ItemCategory> shopCatalogue() {
    std::vector<Game::ItemCategory> c;
    c.push_back(ladder(Item::Type::SHOE, Skill::ShootingPower, "Shooting",
                       {"Street Boots", "Club Boots", "Pro Strikers", "Golden Boots"}));
    c.push_back(ladder(Item::Type::SHINGUARD, Skill::Strength, "Strength",
                       {"Foam Shin Pads", "Hard Shin Guards", "Carbon Shin Guards", "Titan Shin Guards"}));
    c.push_back(ladder(Item::Type::HEADBAND, Skill::Finesse, "Finesse",
                       {"Cotton Headband", "Grip Headband", "Pro Headband", "Captain's Headband"}));
    c.push_back(ladder(Item::Type::SHIRT, Skill::Stamina, "Stamina",
                       {"Cotton Shirt", "Breathable Shirt", "Cooling Shirt", "Elite Match Shirt"}));
    c.push_back(ladder(Item::Type::BALL, Skill::PassingPower, "Passing",
                       {"Park Ball", "Training Ball", "Match Ball", "Final Match Ball"}));
    c.push_back(ladder(Item::Type::SHORTS, Skill::Speed, "Speed",
                       {"Baggy Shorts", "Light Shorts", "Sprint Shorts", "Feather Shorts"}));
    return c;
}
