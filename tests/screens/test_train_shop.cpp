/*
 * Drives training and the shop through their screens, and checks the rules and stock behind them
 * without a scene. The screen tests start a career, set energy, money or stock directly on the
 * player and the game, tap as a user would, and then compare the texts shown with the state
 * underneath. Training tests begin with their screen open, while shop tests open theirs after the
 * stock is set, because its rows are built from the state at that moment. Restart tests check that
 * progress is loaded again. The remaining tests work on plain Player and Item objects and hold the
 * real catalogue to the rules the shop relies on.
 */
#include "CareerScreensFixture.h"

#include "core/MatchModel.h"
#include "scenes/ShopCatalogue.h"
#include "screens/ShopScreen.h"
#include "screens/TrainScreen.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

using Skill = Player::SkillName;

// Leaves each test on the open training screen of a new career, where energy is 100 and the skills
// trained here stand at level 23. The expected numbers below build on these values. A failed
// assertion in SetUp keeps the test body from running.
class TrainingTest : public CareerScreensFixture {
protected:
    void SetUp() override {
        CareerScreensFixture::SetUp();
        startCareer();
        tap("showTrainScreen");
        ASSERT_TRUE(d->visible("TrainScreen"));
    }
    // Uses at(), which throws for a missing skill, where operator[] would quietly add one.
    int level(Skill s) { return player().skills.at(s).level; }
};

// A training costs 50 energy, and the gate is judged when the skill is chosen, before the
// confirmation appears. Exactly 50 is enough and leaves 0, while 49.5 is refused, so the value is
// not rounded up first.
TEST_F(TrainingTest, EnergyGateWhenChoosingASkill) {
    struct Case {
        float energy;
        bool trains;
        float energyAfter;
    };
    // The cases share one screen and one player, so levels add up from pass to pass. The refused
    // case has to come first, since it expects the untouched level 23.
    for (Case c : {Case{49.5f, false, 49.5f}, Case{50, true, 0}, Case{80, true, 30}}) {
        SCOPED_TRACE(c.energy);
        player().energy = c.energy;
        tap("trainFinesse");
        if (!c.trains) {
            EXPECT_TRUE(d->visible("LowEnergyScreen"));
            expectText("LowEnergyScreen/titleText", "LOW ENERGY");
            EXPECT_FALSE(d->visible("TrainScreen/confirmTrainObj"));
            EXPECT_EQ(level(Skill::Finesse), 23);
            // Closing the warning leads back to the training screen, where the next pass needs to
            // tap again.
            tap("LowEnergyScreen/Hide");
            EXPECT_TRUE(d->visible("TrainScreen"));
            continue;
        }
        expectText("TrainScreen/confirmTitleText", "TRAIN FINESSE?");
        const int before = level(Skill::Finesse);
        tap("TrainScreen/confirmTrain");
        expectText("TrainScreen/trainingResultText", "FINESSE +1");
        EXPECT_EQ(level(Skill::Finesse), before + 1);
        expectText("TrainScreen/finesseText", "LEVEL: " + std::to_string(before + 1));
        EXPECT_FLOAT_EQ(player().energy, c.energyAfter);
        EXPECT_FALSE(d->visible("TrainScreen/confirmTrainObj"));
        // The result has to be closed before the next pass can choose a skill.
        tap("TrainScreen/closeTrainingResult");
        EXPECT_FALSE(d->visible("TrainScreen/trainingResultObj"));
    }
}

TEST_F(TrainingTest, SecondChoiceAfterATrainingFromEightyIsTooTired) {
    player().energy = 80;
    tap("trainStrength");
    tap("TrainScreen/confirmTrain");
    tap("TrainScreen/closeTrainingResult");
    EXPECT_FLOAT_EQ(player().energy, 30);
    // The first training took 80 down to 30, which is below the 50 needed. The gate must look at
    // the present energy and not at what was there when the screen opened, so the level ends at 24
    // and not 25.
    tap("trainStrength");
    EXPECT_TRUE(d->visible("LowEnergyScreen"));
    EXPECT_FALSE(d->visible("TrainScreen/confirmTrainObj"));
    EXPECT_EQ(level(Skill::Strength), 24);
}

TEST_F(TrainingTest, RewardedTrainingGivesTwoLevelsForTheSameEnergy) {
    player().energy = 100;
    tap("trainSpeed");
    // What the ad handler does once the video has been watched to the end.
    ASSERT_NE(TrainScreen::ui(), nullptr);
    // The argument true marks the rewarded training. It is called directly in place of the video,
    // after the skill was chosen by a tap, because the call itself names no skill.
    TrainScreen::ui()->confirmTrain(true);
    // The call above did not go through a tap, so a frame is run by hand before the texts are
    // read.
    d->frames(1);
    expectText("TrainScreen/trainingResultText", "SPEED +2");
    expectText("TrainScreen/speedText", "LEVEL: 25");
    EXPECT_EQ(level(Skill::Speed), 25);
    EXPECT_FLOAT_EQ(player().energy, 50);
    EXPECT_FALSE(d->visible("TrainScreen/confirmTrainObj"));
}

TEST_F(TrainingTest, CancelTrainsNothingAndTheLastChoiceIsKept) {
    tap("trainPass");
    tap("TrainScreen/cancelTrain");
    EXPECT_FALSE(d->visible("TrainScreen/confirmTrainObj"));
    EXPECT_EQ(level(Skill::PassingPower), 23);
    EXPECT_FLOAT_EQ(player().energy, 100);
    // Cancelling hides the question but does not reset the choice, so chosenSkill() still returns
    // the skill of the last tap.
    EXPECT_EQ(TrainScreen::ui()->chosenSkill(), Skill::PassingPower);
}

TEST_F(TrainingTest, TrainingSurvivesARestart) {
    tap("trainShoot");
    tap("TrainScreen/confirmTrain");
    // The test saves nothing itself, so the new level and energy have to come back from what the
    // game stored. The +0 expected on the main screen is the bonus from items, of which this
    // player has none.
    d->restart();
    EXPECT_EQ(level(Skill::ShootingPower), 24);
    EXPECT_FLOAT_EQ(player().energy, 50);
    expectText("MainScreen/energyText", "50/100");
    expectText("MainScreen/shootingPowerText", "LEVEL 24 <color=#00FF55>+0</color>");
}

// Each skill's line says what the game really does with it: the stamina level named is the one
// from which a match costs nothing, and every skill moves the ranking that decides offers.
TEST(SkillEffects, EachLineHoldsForTheGamesRules) {
    const std::string stamina = TrainScreen::skillEffect(Player::SkillName::Stamina);
    // Reads the first number in the text. With no digit in it, substr throws and the test fails.
    const int free = std::stoi(stamina.substr(stamina.find_first_of("0123456789")));
    EXPECT_EQ(MatchModel::energyCost(free, 10), 0) << stamina;
    // Free at the named level and not free one below it: together the two checks pin the text to
    // the exact threshold, so changing either the rule or the wording alone fails here.
    EXPECT_GT(MatchModel::energyCost(free - 1, 10), 0) << stamina;
    for (Player::SkillName s : Player::allSkills) {
        SCOPED_TRACE(Player::skillNameText(s));
        EXPECT_FALSE(TrainScreen::skillEffect(s).empty());
        // A new player for each skill, so that a change to one does not carry over to the next.
        Player p;
        const int before = p.getPlayerRanking();
        // Adding as many levels as there are skills raises the sum by that number and the mean by
        // exactly one. With six skills that is +6 on one of them, and a skill left out of the
        // ranking would show no change.
        p.skills[s].level += static_cast<int>(p.skills.size()); // one more on the mean
        EXPECT_EQ(p.getPlayerRanking(), before + 1);
    }
}

TEST(SkillNames, DisplayNames) {
    EXPECT_EQ(TrainScreen::skillToString(Skill::ShootingPower), "SHOOTING POWER");
    EXPECT_EQ(TrainScreen::skillToString(Skill::PassingPower), "PASSING POWER");
    EXPECT_EQ(TrainScreen::skillToString(Skill::Finesse), "FINESSE");
    EXPECT_EQ(TrainScreen::skillToString(Skill::Stamina), "STAMINA");
    EXPECT_EQ(TrainScreen::skillToString(Skill::Speed), "SPEED");
    EXPECT_EQ(TrainScreen::skillToString(Skill::Strength), "STRENGTH");
    // A value beyond the six skills gives an empty text instead of failing.
    EXPECT_EQ(TrainScreen::skillToString(static_cast<Skill>(6)), "");
}

// --- shop ----------------------------------------------------------------------------------

std::shared_ptr<Item> item(const std::string& name, int price, Skill skill = Skill::Speed) {
    // Builds stock for the shop tests. The 3 skill points are the same for each item, so the tests
    // tell items apart by name and price.
    return std::make_shared<Item>(name, name + " desc", 3, price, skill);
}

// Starts a career but leaves the shop closed, so a test can set stock, money and owned items first
// and then call open(). The helpers find rows by their position, which shifts when a category
// sells out.
class ShopTest : public CareerScreensFixture {
protected:
    void SetUp() override {
        CareerScreensFixture::SetUp();
        startCareer();
    }
    // A failed assertion here returns from open() alone, and the calling test goes on.
    void open() {
        tap("showShopScreen");
        ASSERT_TRUE(d->visible("ShopScreen"));
    }
    // The number of names collected so far is also the index of the next row, so the loop needs no
    // counter and ends at the first index without a row. An empty shop gives an empty list.
    std::vector<std::string> rowNames() {
        std::vector<std::string> names;
        for (GameObject* row = nullptr;
             (row = d->find("itemHolder/*[" + std::to_string(names.size()) + "]"));)
            names.push_back(row->find("Item Name")->getComponent<Label>()->text);
        return names;
    }
    Button* buy(int row) { return component<Button>("itemHolder/*[" + std::to_string(row) + "]/BuyButton"); }
    std::string price(int row) { return d->text("itemHolder/*[" + std::to_string(row) + "]/BuyButton/Text"); }
};

TEST_F(ShopTest, MoneyEqualToThePriceIsEnough) {
    game().itemCategories = {{Item::Type::SHOE, {item("Boot", 100), item("Boot II", 300)}},
                             {Item::Type::BALL, {item("Ball", 101)}}};
    player().money = 100;
    open();
    ASSERT_EQ(rowNames(), (std::vector<std::string>{"Boot", "Ball"}));
    EXPECT_EQ(price(0), "buy for $100");
    EXPECT_EQ(price(1), "buy for $101");
    EXPECT_TRUE(buy(0)->interactable);
    EXPECT_FALSE(buy(1)->interactable);
    std::string why;
    // Taps through the driver, whose result can be checked, because here the tap is expected to be
    // refused.
    EXPECT_FALSE(d->tap("itemHolder/*[1]/BuyButton", &why));

    tap("itemHolder/*[0]/BuyButton");
    EXPECT_EQ(player().money, 0);
    ASSERT_EQ(player().ownedItems.size(), 1u);
    EXPECT_EQ(player().ownedItems[0]->itemName, "Boot");
    // The category moves on to its next item; nothing is affordable any more.
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Boot II", "Ball"}));
    // Row 0 is now Boot II at $300, so this looks at a different item from the check before the
    // purchase.
    EXPECT_FALSE(buy(0)->interactable);
    EXPECT_FALSE(buy(1)->interactable);
}

TEST_F(ShopTest, APurchaseJudgesTheOtherRowsAgainAtOnce) {
    game().itemCategories = {{Item::Type::SHOE, {item("Boot", 100)}}, {Item::Type::BALL, {item("Ball", 60)}}};
    // 150 pays for either item but not for both: after the boot, 50 is left against a price of 60.
    player().money = 150;
    open();
    EXPECT_TRUE(buy(1)->interactable);
    tap("itemHolder/*[0]/BuyButton");
    EXPECT_EQ(player().money, 50);
    // The shoe category is sold out and gone; the ball is now too dear.
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Ball"}));
    // With the shoes gone the ball has moved up from row 1 to row 0.
    EXPECT_FALSE(buy(0)->interactable);
}

TEST_F(ShopTest, OffersTheFirstUnownedItemOfEachCategory) {
    auto a = item("A", 10), b = item("B", 20), c = item("C", 30);
    game().itemCategories = {{Item::Type::SHIRT, {a, b, c}}};
    player().ownedItems = {a};
    open();
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"B"}));
    // Owned out of order: the first unowned one in list order counts.
    player().ownedItems = {b};
    // The owned items were set directly and not by a purchase, so the shop is left and opened
    // again to build its rows from them.
    tap("ShopScreen/pressBack");
    open();
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"A"}));
    player().ownedItems = {a, b, c};
    tap("ShopScreen/pressBack");
    open();
    // A category whose items are all owned has no row, and with no other category the list is
    // empty.
    EXPECT_TRUE(rowNames().empty());
}

TEST_F(ShopTest, AtMostEightRowsGroupedByKind) {
    using T = Item::Type;
    // Ten categories, listed out of kind order.
    const std::pair<T, const char*> cats[] = {
        {T::BALL, "ball1"},     {T::COSMETIC, "cos1"},  {T::SHOE, "shoe1"},       {T::SHORTS, "shorts1"},
        {T::HEADBAND, "head1"}, {T::SHOE, "shoe2"},     {T::SHINGUARD, "guard1"}, {T::SHIRT, "shirt1"},
        {T::BALL, "ball2"},     {T::SHORTS, "shorts2"},
    };
    game().itemCategories.clear();
    for (auto [type, name] : cats)
        game().itemCategories.push_back({type, {item(name, 5)}});
    player().money = 1000;
    open();
    // Grouping comes before the cut to eight. ball2 is ninth in the list above and still gets a
    // row, while cos1 is second and drops out together with shorts2. Within a kind the listed
    // order is kept, so shoe1 stays ahead of shoe2.
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"shoe1", "shoe2", "guard1", "head1", "shirt1", "ball1",
                                                    "ball2", "shorts1"}));
    EXPECT_EQ(component<ShopScreen>("ShopScreen")->offeredItems().size(), 8u);
}

// Uses the game's own catalogue instead of made-up stock, since the bought item has to be
// recognised in that catalogue after loading.
TEST_F(ShopTest, OwnedItemsAndMoneySurviveARestart) {
    player().money = 1000;
    open();
    const std::string first = rowNames().at(0);
    tap("itemHolder/*[0]/BuyButton");
    const int moneyAfter = player().money;
    const std::string next = rowNames().at(0);
    // Were both names the same, the check after the restart could not tell a remembered purchase
    // from a forgotten one.
    ASSERT_NE(first, next);

    d->restart();
    EXPECT_EQ(player().money, moneyAfter);
    ASSERT_EQ(player().ownedItems.size(), 1u);
    // The loaded item is a new object; the shop still knows it as the catalogue's.
    const auto& catalogueFirst = game().itemCategories.at(0).items.at(0);
    // The two are separate objects, so comparing pointers would offer the bought item again.
    // Ownership has to be decided by content.
    EXPECT_NE(player().ownedItems[0].get(), catalogueFirst.get());
    open();
    const auto rows = rowNames();
    EXPECT_EQ(rows.at(0), next);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), first), 0);
}

// Each of the other items differs from the owned one in a single field, in turn price, points,
// description, name and skill. A comparison that skipped one of them would fail on that item. The
// owned item is a copy, so its address cannot help either.
TEST(ShopOwnership, ByContent) {
    Player p;
    Item boot("Boot", "grip", 3, 100, Skill::ShootingPower);
    p.ownedItems = {std::make_shared<Item>(boot)};
    EXPECT_TRUE(ShopScreen::isOwned(p, boot));
    for (const Item& other :
         {Item("Boot", "grip", 3, 101, Skill::ShootingPower),
          Item("Boot", "grip", 4, 100, Skill::ShootingPower),
          Item("Boot", "slip", 3, 100, Skill::ShootingPower),
          Item("Boots", "grip", 3, 100, Skill::ShootingPower), Item("Boot", "grip", 3, 100, Skill::Speed)})
        EXPECT_FALSE(ShopScreen::isOwned(p, other)) << other.itemName << " " << other.price;
}

// The configured stock: every kind, ladders that climb, names the shop can tell apart.
TEST(ShopCatalogue, EveryKindFitsAndLaddersClimb) {
    const auto cats = shopCatalogue();
    // The shop shows at most kMaxRows categories, so a longer catalogue would hold stock that is
    // not offered until another category is sold out.
    EXPECT_LE(cats.size(), ShopScreen::kMaxRows);
    std::set<Item::Type> kinds;
    std::set<std::string> names;
    for (const auto& c : cats) {
        kinds.insert(c.type);
        ASSERT_GE(c.items.size(), 3u);
        for (size_t i = 0; i < c.items.size(); ++i) {
            // insert() reports false for a name already in the set, so names must be unique across
            // the whole catalogue and not just within a category.
            EXPECT_TRUE(names.insert(c.items[i]->itemName).second) << c.items[i]->itemName;
            EXPECT_EQ(c.items[i]->affectedSkill, c.items[0]->affectedSkill);
            // The first rung has nothing below it to compare with, and i - 1 would wrap around to
            // a huge index.
            if (i == 0) continue;
            EXPECT_GT(c.items[i]->skillPoints, c.items[i - 1]->skillPoints);
            EXPECT_GT(c.items[i]->price, c.items[i - 1]->price);
        }
    }
    EXPECT_EQ(kinds.size(), cats.size()) << "one category per kind";
}

// Only the last item bought for a skill counts, so two ladders feeding one skill let a cheap
// rung of one undo a dear rung of the other (Hair Gel after a Grip Headband took Finesse from
// +4 to +2). Whatever the order of purchases, no bonus the player sees may go down.
TEST(ShopCatalogue, NoPurchaseOrderLowersABonus) {
    const auto cats = shopCatalogue();
    // The fixed seed makes the 200 orders the same on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int run = 0; run < 200; ++run) {
        Player p;
        // For each category, the index of the item to buy next. Each ladder is bought from the
        // bottom up, as the shop offers it, and the random part is how the ladders interleave.
        std::vector<size_t> next(cats.size(), 0);
        std::map<Skill, int> seen;
        for (;;) {
            std::vector<size_t> open;
            for (size_t c = 0; c < cats.size(); ++c)
                if (next[c] < cats[c].items.size()) open.push_back(c);
            if (open.empty()) break;
            // The break above guarantees at least one open category, so the modulo never divides
            // by zero.
            const size_t c = open[rng() % open.size()];
            p.buyItem(cats[c].items[next[c]++]);
            for (Skill s : Player::allSkills) {
                const int now = p.getSkillEffectOfItems(s);
                // The map starts a skill at 0 when it is first read, so a negative bonus fails as
                // well. Each skill is checked after each purchase, not just the one the item is
                // for, and the value is then kept as the new lower limit.
                ASSERT_GE(now, seen[s]) << "run " << run << ": buying " << p.ownedItems.back()->itemName
                                        << " lowered " << Player::skillNameText(s);
                seen[s] = now;
            }
        }
    }
}

// Items only show a bonus beside a skill: each text names its points and the very skill the
// main screen shows them beside, and no other skill.
TEST(ShopCatalogue, EveryTextNamesTheBonusItShowsAndWhere) {
    const std::map<Skill, std::string> shownAs = {
        {Skill::ShootingPower, "Shooting"}, {Skill::PassingPower, "Passing"}, {Skill::Finesse, "Finesse"},
        {Skill::Stamina, "Stamina"},        {Skill::Speed, "Speed"},          {Skill::Strength, "Strength"},
    };
    for (const auto& c : shopCatalogue())
        for (const auto& item : c.items) {
            const std::string& desc = item->desc;
            // The plus sign and the word after the number make the match exact: for 3 points the
            // text needs "+3 beside", and "+13 beside" or "+30 beside" would not do.
            EXPECT_NE(desc.find("+" + std::to_string(item->skillPoints) + " beside"), std::string::npos)
                << desc;
            EXPECT_NE(desc.find("Main screen"), std::string::npos) << desc;
            for (const auto& [skill, caption] : shownAs)
                EXPECT_EQ(desc.find(caption) != std::string::npos, skill == item->affectedSkill)
                    << item->itemName << ": " << desc;
        }
}

} // namespace
