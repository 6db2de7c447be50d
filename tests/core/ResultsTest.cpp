/*
 * Checks how match results are drawn, booked and turned into standings. A simulated match first
 * draws a number of trials for each side, then plays the trials of the first team before those of
 * the second. Scripted draws pin down exact ranges and draw counts, while seeded generators cover
 * averages and a whole match day. The random source is global, so each test that simulates
 * installs its own before the first draw.
 */
#include "core/CareerFixture.h"

using ResultsTest = CareerFixture;

namespace {
// Scripts one fixture so that every trial scores (two draws of 1 per trial): the goals then
// equal the trials the simulation chose. Returns the goals; checks every draw was used.
std::pair<int, int> scriptedGoals(ScriptedRandom& s, int d1, int d2, int base1, int base2, int r, int q) {
    Team a("A", d1, ""), b("B", d2, "");
    int t1 = base1, t2 = base2;
    // These two draws are consumed even when the clubs differ, and their values are then replaced,
    // so they must be scripted in both cases.
    s.push({double(base1), double(base2)});
    int diff = std::abs(d1 - d2);
    if (d1 != d2) {
        s.push({double(r), double(q)});
        // With a difference of 5 the weaker side gets 10 minus 2..7, so 3..8 trials, and the
        // stronger 10 plus 2..4, so 12..14. The lower difficulty is the weaker side.
        int weak = 10 - std::clamp(r, diff - 3, diff + 2), strong = 10 + std::clamp(q, diff - 3, diff - 1);
        (d1 < d2 ? t1 : t2) = weak;
        (d1 < d2 ? t2 : t1) = strong;
    }
    // A negative trial count plays no trials and draws nothing. At a difference of 13 the weaker
    // count is -5..0, hence the floor at zero.
    for (int i = 0; i < 2 * (std::max(0, t1) + std::max(0, t2)); ++i)
        s.push(1.0);
    auto g = League::simulateMatch(a, b);
    // A leftover draw means the simulation ran fewer trials than computed here, even if the goals
    // happen to agree.
    EXPECT_EQ(s.left(), 0u);
    return g;
}
} // namespace

TEST_F(ResultsTest, TrialRangesFollowTheDifference) {
    auto& s = script();
    struct Case {
        int d1, d2;
        int min1, max1, min2, max2;
    } cases[] = {
        {25, 25, 7, 11, 7, 11}, // equal: the first two draws stand
        {30, 25, 12, 14, 3, 8}, // a = 5
        {12, 25, 0, 0, 20, 22}, // a = 13: the weaker side cannot score
        {24, 25, 7, 12, 8, 10}, // a = 1: the weaker side can get more
    };
    for (const Case& c : cases) {
        int a = std::abs(c.d1 - c.d2);
        // Lowest and highest draw of every range.
        auto lo = scriptedGoals(s, c.d1, c.d2, 7, 7, a + 2, a - 3);
        // The weaker side's draw is subtracted, so its smallest value, a - 3, gives the most
        // trials. The stronger side's is added, so it takes its largest, a - 1.
        auto hi = scriptedGoals(s, c.d1, c.d2, 11, 11, a - 3, a - 1);
        EXPECT_EQ(std::min(lo.first, hi.first), c.min1) << c.d1 << "-" << c.d2;
        EXPECT_EQ(std::max(lo.first, hi.first), c.max1) << c.d1 << "-" << c.d2;
        EXPECT_EQ(std::min(lo.second, hi.second), c.min2) << c.d1 << "-" << c.d2;
        EXPECT_EQ(std::max(lo.second, hi.second), c.max2) << c.d1 << "-" << c.d2;
    }
}

TEST_F(ResultsTest, ATrialNeedsTwoDrawsAboveOneHalf) {
    auto& s = script();
    Team a("A", 25, ""), b("B", 25, "");
    // 7 trials each. team1: 0.6,0.6 scores; 0.5 stops at one draw; 0.6,0.4 does not score.
    s.push({7, 7});
    // Seven trials use only ten draws, because a first draw of 0.5 or less ends its trial. The
    // first and fourth trials score.
    s.push({0.6, 0.6, 0.5, 0.6, 0.4, 0.6, 0.6, 0.1, 0.2, 0.3});
    for (int i = 0; i < 7; ++i)
        s.push({1.0, 0.51});
    auto [g1, g2] = League::simulateMatch(a, b);
    EXPECT_EQ(g1, 2);
    EXPECT_EQ(g2, 7);
    EXPECT_EQ(s.left(), 0u);
}

TEST_F(ResultsTest, EqualClubsScoreAboutTwoAndAQuarter) {
    Random::install(std::make_unique<SeededRandom>(42));
    Team a("A", 25, ""), b("B", 25, "");
    const int runs = 20000;
    long goals1 = 0, goals2 = 0;
    for (int i = 0; i < runs; ++i) {
        auto [g1, g2] = League::simulateMatch(a, b);
        goals1 += g1;
        goals2 += g2;
    }
    // An average of 9 trials, each scoring with chance 1/4, gives 2.25. The margin is about five
    // standard errors for 20000 matches, so it leaves room for another seed.
    EXPECT_NEAR(double(goals1) / runs, 2.25, 0.05);
    EXPECT_NEAR(double(goals2) / runs, 2.25, 0.05);
}

TEST_F(ResultsTest, RecordingAResult) {
    Team a("A", 25, ""), b("B", 25, "");
    League::recordResult(a, b, 2, 2);
    EXPECT_EQ(std::vector<int>({a.gamesPlayed, a.goalsFor, a.goalsAgainst, a.points}),
              std::vector<int>({1, 2, 2, 1}));
    EXPECT_EQ(std::vector<int>({b.gamesPlayed, b.goalsFor, b.goalsAgainst, b.points}),
              std::vector<int>({1, 2, 2, 1}));
    // A win adds 2 points and a loss none: a goes from 1 to 3 and b stays at 1.
    League::recordResult(a, b, 3, 1);
    EXPECT_EQ(a.points, 3);
    EXPECT_EQ(b.points, 1);
    League::recordResult(a, b, 0, 1);
    EXPECT_EQ(b.points, 3);
    EXPECT_EQ(a.goalsAgainst, 4);
}

TEST_F(ResultsTest, StandingsOrderIsStable) {
    auto l = namedLeague("t", 0);
    auto add = [&](const char* name, int pts, int gf, int ga) {
        auto t = std::make_shared<Team>(name, 25, "");
        t->points = pts;
        t->goalsFor = gf;
        t->goalsAgainst = ga;
        l->teams.push_back(t);
        return t;
    };
    auto tie1 = add("tie1", 10, 5, 5);
    auto A = add("A", 30, 20, 15);
    auto tie2 = add("tie2", 10, 5, 5);
    auto B = add("B", 30, 22, 17);
    auto C = add("C", 30, 10, 3);
    auto tie3 = add("tie3", 10, 5, 5);
    // Positions count from 1. The call also sorts the league's own list, which the comparison of
    // l->teams below relies on.
    EXPECT_EQ(l->getPosition(B), 2);
    // All of A, B and C have 30 points. C leads on goal difference, +7 against +5, and B passes A
    // on goals scored, 22 against 20. The ties keep their insertion order.
    std::vector<std::shared_ptr<Team>> want = {C, B, A, tie1, tie2, tie3};
    EXPECT_EQ(l->teams, want);
    EXPECT_EQ(l->getTeamsToPromote(), (std::vector<std::shared_ptr<Team>>{C, B}));
    EXPECT_EQ(l->getTeamsToDegrade(), (std::vector<std::shared_ptr<Team>>{tie2, tie3}));
    // A club outside the league gets position 0.
    EXPECT_EQ(l->getPosition(std::make_shared<Team>("other", 1, "")), 0);
}

TEST_F(ResultsTest, AnUnplayedLeagueKeepsItsListOrder) {
    auto l = namedLeague("c", 12);
    auto before = l->teams;
    EXPECT_EQ(l->getTeamsToPromote(), (std::vector<std::shared_ptr<Team>>{before[0], before[1]}));
    EXPECT_EQ(l->getTeamsToDegrade(), (std::vector<std::shared_ptr<Team>>{before[10], before[11]}));
    EXPECT_EQ(l->teams, before);
}

TEST_F(ResultsTest, SimulatingAMatchDay) {
    auto l = namedLeague("c", 12);
    l->generateSchedule();
    script(); // strict and empty: a free day must draw nothing
    l->simulateTodaysGames(4);
    for (auto& t : l->teams)
        EXPECT_EQ(t->gamesPlayed, 0);

    Random::install(std::make_unique<SeededRandom>(3));
    l->simulateTodaysGames(21); // c8..c11 are free
    int goalsFor = 0, goalsAgainst = 0;
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(l->teams[i]->gamesPlayed, i < 8 ? 1 : 0);
        goalsFor += l->teams[i]->goalsFor;
        goalsAgainst += l->teams[i]->goalsAgainst;
    }
    // Every goal is booked once for the scorer and once against the opponent, so the league totals
    // must match.
    EXPECT_EQ(goalsFor, goalsAgainst);
    EXPECT_EQ(l->schedule.size(), 27u);
}
