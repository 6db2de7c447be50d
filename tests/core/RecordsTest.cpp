/*
 * Checks the limits and bookkeeping of a player's record: starting values, pay and energy bounds,
 * item effects, ranking and goals. Tests build a bare Player or Contract where that is enough; the
 * goal test goes through the fixture's game, whose season number selects the stats to update. The
 * log is shared, so it is cleared before its exact content is compared.
 */
#include "core/CareerFixture.h"
#include "core/Item.h"

#include <array>

using SN = Player::SkillName;

TEST(Records, NewFootballerStartsFresh) {
    Player p;
    ASSERT_EQ(p.skills.size(), 6u);
    for (SN s : Player::allSkills) {
        EXPECT_EQ(p.skills.at(s).skillName, s);
        EXPECT_EQ(p.skills.at(s).level, 23);
        EXPECT_EQ(p.skills.at(s).exp, 0);
    }
    EXPECT_EQ(p.age, 17);
    EXPECT_EQ(p.salary, 50);
    EXPECT_EQ(p.energy, 100);
    EXPECT_EQ(p.getPlayerRanking(), 23);
    EXPECT_FALSE(p.contract.team);
    EXPECT_EQ(p.contract.perGame, 0);
}

TEST(Records, ContractClampsItsRates) {
    struct Case {
        int perGame, perGoal, wantGame, wantGoal;
    } cases[] = {{0, -1, 1, 0}, {1, 0, 1, 0}, {5, 3, 5, 3}, {-40, -9, 1, 0}};
    auto club = std::make_shared<Team>("A", 20, "kit");
    for (const Case& c : cases) {
        Player::Contract k(club, c.perGame, c.perGoal);
        EXPECT_EQ(k.team, club);
        EXPECT_EQ(k.perGame, c.wantGame) << c.perGame;
        EXPECT_EQ(k.perGoal, c.wantGoal) << c.perGoal;
    }
}

TEST(Records, EnergyBounds) {
    struct Case {
        float start, give, take, want;
    } cases[] = {{90, 25, 0, 100}, {100, 25, 0, 100}, {40, 25, 0, 65}, {30, 0, 50, 0}, {80, 0, 50, 30}};
    for (const Case& c : cases) {
        Player p;
        p.energy = c.start;
        if (c.give) p.giveEnergy(c.give);
        if (c.take) p.takeEnergy(c.take);
        EXPECT_EQ(p.energy, c.want) << c.start;
    }
    Log::clear();
    Player p;
    p.takeEnergy(50);
    EXPECT_EQ(Log::take(), std::vector<std::string>{"takeEnergy 50"});
}

TEST(Records, OnlyTheLatestItemForASkillCounts) {
    Player p;
    p.money = 10;
    p.buyItem(std::make_shared<Item>("A", "", 5, 4, SN::Speed));
    p.buyItem(std::make_shared<Item>("B", "", 3, 4, SN::Strength));
    // The later Speed item replaces the first one's 5 instead of adding to it, so the effect is 2,
    // not 7.
    p.buyItem(std::make_shared<Item>("C", "", 2, 4, SN::Speed));
    EXPECT_EQ(p.getSkillEffectOfItems(SN::Speed), 2);
    EXPECT_EQ(p.getSkillEffectOfItems(SN::Strength), 3);
    EXPECT_EQ(p.getSkillEffectOfItems(SN::Finesse), 0);
    EXPECT_EQ(p.money, -2); // the shop checks the money, not the record
    EXPECT_EQ(p.ownedItems.size(), 3u);
}

TEST(Records, RankingRoundsHalfToEven) {
    struct Case {
        std::array<int, 6> levels;
        // The level sums are 141, 147, 153, 141, 139 and 140. Divided by six, exact halves go to
        // the even neighbour: 23.5 and 24.5 both give 24, 25.5 gives 26.
        int want;
    } cases[] = {{{23, 23, 23, 23, 23, 26}, 24}, {{24, 24, 24, 24, 24, 27}, 24},
                 {{25, 25, 25, 25, 25, 28}, 26}, {{23, 24, 23, 24, 23, 24}, 24},
                 {{23, 23, 23, 23, 23, 24}, 23}, {{23, 23, 23, 23, 23, 25}, 23}};
    for (const Case& c : cases) {
        Player p;
        for (int i = 0; i < 6; ++i)
            p.skills.at(Player::allSkills[i]).level = c.levels[i];
        EXPECT_EQ(p.getPlayerRanking(), c.want) << c.levels[5];
    }
}

TEST_F(CareerFixture, ScoredGoalBooksTheCurrentSeasonAndPays) {
    auto& p = *game->player;
    for (int s = 0; s < 3; ++s) {
        p.seasonStats.push_back(std::make_shared<Player::Stats>("L", "T"));
        p.seasonStats.back()->season = s;
    }
    game->season = 2;
    // The club may be null. The 1 per game must stay out of the goal payment, which is 7 alone.
    p.contract = Player::Contract(nullptr, 1, 7);
    Log::clear();
    p.scoredGoal();
    EXPECT_EQ(p.seasonStats[2]->goals, 1);
    EXPECT_EQ(p.seasonStats[1]->goals, 0);
    EXPECT_EQ(p.money, 7);
    EXPECT_EQ(Log::take(), std::vector<std::string>{"Goals is now 1"});
}
