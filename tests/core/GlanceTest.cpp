/*
 * Runs tables of cases through the glance functions, which turn league, player and career data
 * into short texts and counts for one club or one footballer. Most tests build the input by hand
 * and compare exact strings, so the wording, the separators and the order of the parts are all
 * pinned. The news tests hand over two snapshots, a before and an after, and expect text only for
 * what moved between them. The last test goes through the game controller instead, where
 * successive calls to advanceDay supply that pair.
 */
#include "core/Glance.h"
#include "core/CareerFixture.h"

#include <functional>

namespace {
// "c1 H 3, c2 A 6": opponent, home or away, days ahead.
std::string ahead(const std::vector<glance::Fixture>& fs) {
    std::string out;
    for (const auto& f : fs) {
        if (!out.empty()) out += ", ";
        out += f.opponent->teamName + (f.home ? " H " : " A ") + std::to_string(f.inDays);
    }
    return out;
}
} // namespace

using GlanceTest = CareerFixture;

// Four clubs: c0 meets c1, c2, c3 at home on days 3, 6, 9, then away on days 12, 15, 18.
TEST_F(GlanceTest, FixturesAheadAndMatchNumberFollowTheDay) {
    auto l = namedLeague("c", 4);
    l->generateSchedule();
    struct Case {
        int club, today;
        std::string next3;
        // The next match counts from 1. On day 16 c0 has played five, on days 3 to 15, so day 18
        // is match 6 of 6; from day 19 next is 0 while the total stays 6.
        int next, total;
    } cases[] = {
        {0, 0, "c1 H 3, c2 H 6, c3 H 9", 1, 6},
        // On a match day its fixture is still to be played.
        {0, 3, "c1 H 0, c2 H 3, c3 H 6", 1, 6},
        {0, 4, "c2 H 2, c3 H 5, c1 A 8", 2, 6},
        {0, 16, "c3 A 2", 6, 6},
        {0, 18, "c3 A 0", 6, 6},
        {0, 19, "", 0, 6},
        {3, 0, "c2 A 3, c1 A 6, c0 A 9", 1, 6},
    };
    for (const Case& c : cases) {
        const auto& club = l->teams[c.club];
        // The last argument caps the list: on day 0 six fixtures remain and three come back, on
        // day 16 only one is left.
        EXPECT_EQ(ahead(glance::fixturesAhead(*l, club, c.today, 3)), c.next3)
            << c.club << " day " << c.today;
        const glance::MatchCount n = glance::matchCount(*l, club, c.today);
        EXPECT_EQ(n.next, c.next) << c.club << " day " << c.today;
        EXPECT_EQ(n.total, c.total) << c.club << " day " << c.today;
    }
    // A club of another league has no fixtures here.
    auto stranger = std::make_shared<Team>("x", 25, "kitRed");
    EXPECT_TRUE(glance::fixturesAhead(*l, stranger, 0, 3).empty());
    // A total of 0 tells a club outside the league from one whose season is over, which still has
    // 6.
    EXPECT_EQ(glance::matchCount(*l, stranger, 0).total, 0);
}

TEST_F(GlanceTest, FormKeepsTheLastFiveResultsOfBothClubs) {
    Team home("h", 25, ""), away("a", 25, "");
    struct Step {
        int goalsHome, goalsAway;
        const char* homeForm;
        const char* awayForm;
    } steps[] = {
        {2, 0, "W", "L"},       {1, 1, "WD", "LD"},       {0, 3, "WDL", "LDW"},
        {4, 2, "WDLW", "LDWL"}, {0, 0, "WDLWD", "LDWLD"}, {0, 1, "DLWDL", "DWLDW"},
    };
    // The clubs carry over from step to step, so the order of the steps matters. The sixth result
    // pushes out the first: WDLWD plus L becomes DLWDL.
    for (const Step& s : steps) {
        League::recordResult(home, away, s.goalsHome, s.goalsAway);
        EXPECT_EQ(home.form, s.homeForm);
        EXPECT_EQ(away.form, s.awayForm);
    }
    home.resetStats();
    EXPECT_EQ(home.form, "");
}

TEST_F(GlanceTest, FormAfterARestartComesFromHisMatchLog) {
    std::vector<Player::MatchRecord> log;
    EXPECT_EQ(glance::formFromLog(log), "");
    // The home club's six scores from the form test above, so the log has to rebuild the form that
    // club ended with.
    const int scores[][2] = {{2, 0}, {1, 1}, {0, 3}, {4, 2}, {0, 0}, {0, 1}};
    for (const auto& s : scores) {
        Player::MatchRecord m;
        m.scoreFor = s[0];
        m.scoreAgainst = s[1];
        log.push_back(m);
    }
    // The same five letters the table would keep, oldest first.
    EXPECT_EQ(glance::formFromLog(log), "DLWDL");
}

TEST_F(GlanceTest, SeasonAimTellsWhatTheLeagueDoes) {
    struct Case {
        bool top, bottom;
        std::string want;
    } cases[] = {
        {false, false, "Top 2 go up \u00B7 bottom 2 go down"},
        {true, false, "Champions at the top \u00B7 bottom 2 go down"},
        {false, true, "Top 2 go up \u00B7 nobody goes down"},
        {true, true, "Champions at the top \u00B7 nobody goes down"},
    };
    // The wanted texts spell out 2, so they must change along with either constant.
    for (const Case& c : cases)
        EXPECT_EQ(glance::seasonAim(c.top, c.bottom, Game::kPromotedPlaces, Game::kRelegatedPlaces), c.want);
}

TEST_F(GlanceTest, NewsLineForEachKindOfChange) {
    glance::Snapshot base;
    base.valid = true;
    // Places are not compared across seasons: the case with season 2 and place 1 expects no climb
    // from 5th.
    base.season = 1;
    base.place = 5;
    // Pay is the change in money plus the change in kit value: -100 + 200 reads as +$100, and -200
    // + 200 as nothing.
    base.money = 300;
    base.levels.fill(23);
    base.goals = 5;
    // Goals start level with the best, so one more is a record. A best of -1 stands for no earlier
    // season and gives no news.
    base.bestGoals = 5;
    base.assists = 1;
    base.bestAssists = 4;
    using Change = std::function<void(glance::Snapshot&)>;
    struct Case {
        const char* what;
        Change change;
        std::string want;
    } cases[] = {
        {"nothing", [](glance::Snapshot&) {}, ""},
        {"up the table", [](glance::Snapshot& s) { s.place = 3; }, "\u25B2 3rd (was 5th)"},
        {"down the table", [](glance::Snapshot& s) { s.place = 11; }, "\u25BC 11th (was 5th)"},
        {"first place of the season", [](glance::Snapshot& s) { s.place = 0; }, ""},
        {"paid", [](glance::Snapshot& s) { s.money += 120; }, "+$120 pay"},
        {"bought an item", [](glance::Snapshot& s) { s.money -= 200, s.kitValue += 200; }, ""},
        {"paid and bought", [](glance::Snapshot& s) { s.money -= 100, s.kitValue += 200; }, "+$100 pay"},
        {"trained", [](glance::Snapshot& s) { s.levels[4] = 24; }, "Speed 24"},
        {"goal record passed", [](glance::Snapshot& s) { s.goals = 6; }, "Season best: 6 goals"},
        {"assist record passed", [](glance::Snapshot& s) { s.assists = 5; }, "Season best: 5 assists"},
        {"a goal short of the record", [](glance::Snapshot& s) { s.goals = 5, s.bestGoals = 6; }, ""},
        {"no earlier season", [](glance::Snapshot& s) { s.goals = 6, s.bestGoals = -1; }, ""},
        {"a new season", [](glance::Snapshot& s) { s.season = 2, s.place = 1; }, ""},
        {"a match day",
         [](glance::Snapshot& s) {
             // Four changes at once pin the order: table, pay, skill, record.
             s.place = 4;
             s.money += 60;
             s.levels[0] = 24;
             s.goals = 7;
         },
         "\u25B2 4th (was 5th) \u00B7 +$60 pay \u00B7 Shooting 24 \u00B7 Season best: 7 goals"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one change from leaking into the next.
        glance::Snapshot after = base;
        c.change(after);
        EXPECT_EQ(glance::news(base, after), c.want) << c.what;
    }
    // The record is passed once: the next goal is no news.
    glance::Snapshot told = base, next = base;
    // Both snapshots keep the best of 5, so 6 to 7 starts above it; news needs the step from 5 or
    // fewer to more.
    told.goals = 6, next.goals = 7;
    EXPECT_EQ(glance::news(told, next), "");
}

// The controller compares the start of one day with the next, from a career just begun.
TEST_F(GlanceTest, TheControllerTellsWhatMovedOverADay) {
    configureLeagues({30});
    game->generateLeagues();
    auto club = game->leagues[0]->teams[0];
    game->startNewGame(Player::Contract(club, 40, 10), "Pat");
    EXPECT_EQ(game->news(), "");
    game->advanceDay();
    EXPECT_EQ(game->news(), "") << "a quiet day";
    game->trainSkill(Player::SkillName::Stamina, 1);
    // The expected +$40 comes from this line, not from the 40 in the contract.
    game->player->money += 40;
    game->advanceDay();
    EXPECT_EQ(game->news(), "+$40 pay \u00B7 Stamina 24");
    game->advanceDay();
    // A quiet day replaces the earlier news with an empty line.
    EXPECT_EQ(game->news(), "");
}
