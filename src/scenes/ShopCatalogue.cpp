#include "scenes/ShopCatalogue.h"

#include <memory>

namespace {

using Skill = Player::SkillName;

struct Rung {
    const char* name;
    const char* desc;
};

// Every ladder climbs the same steps of points and price; the kinds differ in what they are
// and which skill they help.
constexpr int kPoints[] = {2, 4, 7, 11};
// Pay per game runs from about $8 in the bottom league to $60 in the top one (GameData): the
// first rung is five matches of bottom-league pay, the last about half a top-league season.
constexpr int kPrice[] = {40, 120, 320, 800};

Game::ItemCategory ladder(Item::Type type, Skill skill, const char* skillText, const Rung (&rungs)[4]) {
    std::vector<std::shared_ptr<Item>> items;
    for (int i = 0; i < 4; ++i) {
        std::string desc =
            std::string(rungs[i].desc) + " +" + std::to_string(kPoints[i]) + " " + skillText + ".";
        items.push_back(std::make_shared<Item>(rungs[i].name, desc, kPoints[i], kPrice[i], skill));
    }
    return {type, std::move(items)};
}

} // namespace

// One ladder per skill: the bonus a skill shows is the last item bought for it, so two
// ladders feeding one skill would let a cheap item of one undo a better item of the other.
std::vector<Game::ItemCategory> shopCatalogue() {
    std::vector<Game::ItemCategory> c;
    c.push_back(ladder(Item::Type::SHOE, Skill::ShootingPower, "shooting power",
                       {{"Street Boots", "Worn studs that still bite."},
                        {"Club Boots", "A firm strike plate."},
                        {"Pro Strikers", "Laces built for the sweet spot."},
                        {"Golden Boots", "Made for the big nights."}}));
    c.push_back(ladder(Item::Type::SHINGUARD, Skill::Strength, "strength",
                       {{"Foam Shin Pads", "Go in for the tackle."},
                        {"Hard Shin Guards", "Shrug off the knocks."},
                        {"Carbon Shin Guards", "Light, and hard as rock."},
                        {"Titan Shin Guards", "Nothing gets through."}}));
    c.push_back(ladder(Item::Type::HEADBAND, Skill::Finesse, "finesse",
                       {{"Cotton Headband", "Keeps the sweat out of your eyes."},
                        {"Grip Headband", "Stays put, so you stay sharp."},
                        {"Pro Headband", "Pick the corner, every time."},
                        {"Captain's Headband", "The calm of a leader."}}));
    c.push_back(ladder(Item::Type::SHIRT, Skill::Stamina, "stamina",
                       {{"Cotton Shirt", "Better than nothing."},
                        {"Breathable Shirt", "Cool into the second half."},
                        {"Cooling Shirt", "Still fresh at ninety minutes."},
                        {"Elite Match Shirt", "Run all day in it."}}));
    c.push_back(ladder(Item::Type::BALL, Skill::PassingPower, "passing power",
                       {{"Park Ball", "Kick it against any wall."},
                        {"Training Ball", "True flight for passing drills."},
                        {"Match Ball", "The weight the pros play with."},
                        {"Final Match Ball", "Pings across the whole pitch."}}));
    c.push_back(ladder(Item::Type::SHORTS, Skill::Speed, "speed",
                       {{"Baggy Shorts", "Room to move, at least."},
                        {"Light Shorts", "Less cloth, more pace."},
                        {"Sprint Shorts", "Cut for the burst."},
                        {"Feather Shorts", "You forget you wear them."}}));
    return c;
}
