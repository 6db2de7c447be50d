/*
 * Pins down the season calendar: which clubs meet on which day, and how the league answers
 * questions about it. Match days fall on every third day, and each ordered pair of clubs meets
 * once, so two clubs play each other twice with the sides swapped. Exact lists cover small leagues
 * and twelve clubs, and general rules cover the sizes from 2 to 14. The schedule must be generated
 * before it is queried, and some queries take their day from the game rather than from an
 * argument.
 */
#include "core/CareerFixture.h"

#include <map>
#include <set>

namespace {
// "c0-c1, c2-c3" for one match day of a league whose clubs are named c0..cN.
std::string fixtures(const League::Matches& md) {
    std::string out;
    for (const auto& m : md.matches) {
        if (!out.empty()) out += ", ";
        out += m.team1->teamName + "-" + m.team2->teamName;
    }
    return out;
}

std::vector<std::pair<int, std::string>> days(const League& l) {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& md : l.schedule)
        out.emplace_back(md.day, fixtures(md));
    return out;
}
} // namespace

using ScheduleTest = CareerFixture;

TEST_F(ScheduleTest, SmallLeagues) {
    using Days = std::vector<std::pair<int, std::string>>;
    struct Case {
        int clubs;
        Days want;
    } cases[] = {
        {2, {{3, "c0-c1"}, {6, "c1-c0"}}},
        {3, {{3, "c0-c1"}, {6, "c0-c2"}, {9, "c1-c0"}, {12, "c1-c2"}, {15, "c2-c0"}, {18, "c2-c1"}}},
        {4,
         {{3, "c0-c1, c2-c3"},
          {6, "c0-c2, c1-c3"},
          {9, "c0-c3, c1-c2"},
          {12, "c1-c0, c3-c2"},
          {15, "c2-c0, c3-c1"},
          {18, "c2-c1, c3-c0"}}},
    };
    for (const Case& c : cases) {
        auto l = namedLeague("c", c.clubs);
        l->generateSchedule();
        EXPECT_EQ(days(*l), c.want) << c.clubs << " clubs";
    }
}

TEST_F(ScheduleTest, TwelveClubs) {
    auto l = namedLeague("c", 12);
    l->generateSchedule();
    // Twelve clubs have 132 matches, which would fit in 22 days of six. Taking pairs in list order
    // leaves some days with only four, hence 27.
    ASSERT_EQ(l->schedule.size(), 27u);
    std::map<int, std::string> byDay;
    for (const auto& md : l->schedule)
        byDay[md.day] = fixtures(md);
    EXPECT_EQ(byDay[3], "c0-c1, c2-c3, c4-c5, c6-c7, c8-c9, c10-c11");
    EXPECT_EQ(byDay[6], "c0-c2, c1-c3, c4-c6, c5-c7, c8-c10, c9-c11");
    EXPECT_EQ(byDay[9], "c0-c3, c1-c2, c4-c7, c5-c6, c8-c11, c9-c10");
    EXPECT_EQ(byDay[12], "c0-c4, c1-c5, c2-c6, c3-c7, c9-c8, c11-c10");
    EXPECT_EQ(byDay[21], "c0-c7, c1-c6, c2-c5, c3-c4");
    EXPECT_EQ(byDay[36], "c1-c0, c3-c2, c4-c8, c5-c9, c6-c10, c7-c11");
    EXPECT_EQ(l->schedule.back().day, 81);
    EXPECT_EQ(byDay[81], "c8-c7, c9-c6, c10-c5, c11-c4");

    for (const auto& md : l->schedule) {
        // Twelve days of six and fifteen of four make the 132 matches.
        bool six = (md.day <= 18) || (md.day >= 24 && md.day <= 30) || (md.day >= 36 && md.day <= 42);
        EXPECT_EQ(md.matches.size(), six ? 6u : 4u) << "day " << md.day;
    }
    // Who is free when.
    const std::set<int> freeDays[3] = {{57, 72, 75, 78, 81}, {33, 60, 63, 66, 69}, {21, 45, 48, 51, 54}};
    for (int c = 0; c < 12; ++c) {
        std::set<int> free;
        for (const auto& md : l->schedule)
            if (!md.teamHasGame(l->teams[c])) free.insert(md.day);
        EXPECT_EQ(free, freeDays[c / 4]) << "c" << c;
    }
}

TEST_F(ScheduleTest, InvariantsForEveryLeagueSize) {
    for (int n = 2; n <= 14; ++n) {
        auto l = namedLeague("c", n);
        l->generateSchedule();
        // Kept for the whole season and ordered, so a-b and b-a count as two. No duplicates plus a
        // size of n * (n - 1) proves that every pairing occurs exactly once.
        std::set<std::pair<Team*, Team*>> pairs;
        int prevDay = 0;
        for (const auto& md : l->schedule) {
            EXPECT_EQ(md.day, prevDay + 3) << n;
            prevDay = md.day;
            // The limit matters from 14 clubs on, where seven matches could otherwise share a day.
            EXPECT_LE(md.matches.size(), 6u);
            // Started afresh for each day: a club may appear only once in it, on either side.
            std::set<Team*> playing;
            for (const auto& m : md.matches) {
                EXPECT_EQ(m.day, md.day);
                EXPECT_NE(m.team1, m.team2);
                EXPECT_TRUE(playing.insert(m.team1.get()).second) << n << " clubs, day " << md.day;
                EXPECT_TRUE(playing.insert(m.team2.get()).second) << n << " clubs, day " << md.day;
                EXPECT_TRUE(pairs.insert({m.team1.get(), m.team2.get()}).second);
            }
        }
        EXPECT_EQ(pairs.size(), static_cast<size_t>(n * (n - 1))) << n;
    }
}

TEST_F(ScheduleTest, RebuildFollowsTheListOrder) {
    auto l = namedLeague("c", 4);
    l->generateSchedule();
    std::swap(l->teams[0], l->teams[3]);
    // The second call must replace the old calendar, not extend it, because the check reads the
    // first entry.
    l->generateSchedule();
    EXPECT_EQ(fixtures(l->schedule[0]), "c3-c1, c2-c0");
}

TEST_F(ScheduleTest, QueriesReadTheControllersDay) {
    auto l = namedLeague("c", 12);
    l->generateSchedule();
    auto& c0 = l->teams[0];
    auto& c8 = l->teams[8];

    EXPECT_FALSE(l->teamHasGameAtDay(4, c0));
    EXPECT_FALSE(l->teamHasGameAtDay(21, c8));
    EXPECT_TRUE(l->teamHasGameAtDay(21, c0));

    game->day = 4; // a free day
    League::Matches today = l->getTodaysMatches();
    // When nothing is scheduled the result is an empty value with day 0, not an error.
    EXPECT_EQ(today.day, 0);
    EXPECT_TRUE(today.matches.empty());
    // Asking about a free day must not add an entry to the schedule.
    EXPECT_EQ(l->schedule.size(), 27u);

    game->day = 6; // a match day counts for the next match
    League::Match next = l->getNextMatch(c0);
    EXPECT_EQ(next.day, 6);
    EXPECT_EQ(next.team2, l->teams[2]);
    EXPECT_EQ(l->getTodaysMatches().matches.size(), 6u);

    game->day = 80; // c0 is free on day 81, the last
    next = l->getNextMatch(c0);
    EXPECT_FALSE(next.team1);
    EXPECT_EQ(next.day, 0);
    // These queries ask about the matches still to come: c8 plays c7 on day 81, while c0 has none
    // left.
    EXPECT_FALSE(l->teamHasGame(c0));
    EXPECT_TRUE(l->teamHasGame(c8));
    EXPECT_FALSE(l->isEndOfSeason());
    game->day = 81;
    // The last match day still belongs to the season, which ends only once the day has passed 81.
    EXPECT_FALSE(l->isEndOfSeason());
    game->day = 82;
    EXPECT_TRUE(l->isEndOfSeason());
}
