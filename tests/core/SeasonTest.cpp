/*
 * Follows a career across days and seasons: promotion and relegation, the reset for a new year,
 * daily recovery with saving, league lookups and the start of a match. The tests fill the game's
 * leagues by hand and then call the game, which changes the shared club, player and stats objects
 * in place. A new season leaves the player's new stats without a club until a contract is signed.
 */
#include "core/CareerFixture.h"

#include <fstream>

using SeasonTest = CareerFixture;

namespace {
std::vector<std::string> names(const League& l) {
    std::vector<std::string> out;
    for (auto& t : l.teams)
        out.push_back(t->teamName);
    return out;
}
// Both ends are included, so seq("T", 1, 10) gives T1 to T10.
std::vector<std::string> seq(const std::string& p, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i)
        out.push_back(p + std::to_string(i));
    return out;
}

// Stands in for the match screen and keeps each match it is handed, so a test can tell which
// fixture was chosen and whether the screen was called at all.
class RecordingMatchScreen : public ComponentOf<RecordingMatchScreen, MatchScreenBase> {
public:
    void playMatch(League::Match match) override { played.push_back(match); }
    std::vector<League::Match> played;
};
} // namespace

TEST_F(SeasonTest, ThreeLeagueSeasonChange) {
    // Final standings T1..T12, M1..M12, B1..B12, made by points so the sort has work to do.
    game->leagues = {namedLeague("T", 0, 40), namedLeague("M", 0, 30), namedLeague("B", 0, 20)};
    const char* prefix[] = {"T", "M", "B"};
    for (int li = 0; li < 3; ++li)
        for (int k = 12; k >= 1; --k) { // listed worst first
            auto t = std::make_shared<Team>(prefix[li] + std::to_string(k), 30 - li * 10, "");
            // T1 gets 39 points and T12 gets 28. Goals run the other way, so a sort that put goals
            // before points would fail, and the non-zero values make the later reset visible.
            t->points = 40 - k;
            t->gamesPlayed = 22;
            t->goalsFor = k;
            game->leagues[li]->teams.push_back(t);
        }
    auto& T = *game->leagues[0];
    auto& M = *game->leagues[1];
    auto& B = *game->leagues[2];
    auto player = game->player;
    player->seasonStats.push_back(std::make_shared<Player::Stats>("M", "M5"));
    game->day = 82;

    game->newSeason();

    auto want = seq("T", 1, 10);
    want.insert(want.end(), {"M1", "M2"});
    EXPECT_EQ(names(T), want);
    want = seq("M", 3, 10);
    // Clubs coming down are appended before those coming up. Two leave and two arrive at each open
    // end, so every league keeps twelve clubs.
    want.insert(want.end(), {"T11", "T12", "B1", "B2"});
    EXPECT_EQ(names(M), want);
    // The lowest league has nowhere to send its last two, so B11 and B12 stay.
    want = seq("B", 3, 12);
    want.insert(want.end(), {"M11", "M12"});
    EXPECT_EQ(names(B), want);

    auto diff = [&](League& l, const std::string& n) {
        for (auto& t : l.teams)
            if (t->teamName == n) return t->difficulty;
        return -1;
    };
    // Promotion adds 2 to a club's difficulty and relegation takes 2 away: M1 goes from 20 to 22,
    // T11 from 30 to 28. Clubs that stay keep theirs.
    EXPECT_EQ(diff(T, "M1"), 22);
    EXPECT_EQ(diff(M, "B2"), 12);
    EXPECT_EQ(diff(M, "T11"), 28);
    EXPECT_EQ(diff(B, "M12"), 18);
    EXPECT_EQ(diff(T, "T1"), 30);
    for (auto& l : game->leagues)
        for (auto& t : l->teams)
            EXPECT_EQ(t->points + t->goalsFor + t->goalsAgainst + t->gamesPlayed, 0);

    ASSERT_FALSE(T.schedule.empty());
    EXPECT_EQ(T.schedule[0].day, 3);
    std::vector<std::string> firstDay;
    for (auto& m : T.schedule[0].matches)
        firstDay.push_back(m.team1->teamName + "-" + m.team2->teamName);
    // M1-M2 shows that the calendar is built after the clubs have moved.
    EXPECT_EQ(firstDay, (std::vector<std::string>{"T1-T2", "T3-T4", "T5-T6", "T7-T8", "T9-T10", "M1-M2"}));

    EXPECT_EQ(game->season, 1);
    EXPECT_EQ(game->day, 0);
    EXPECT_EQ(player->age, 18);
    ASSERT_EQ(player->seasonStats.size(), 2u);
    EXPECT_EQ(player->seasonStats[1]->season, 1);
    EXPECT_EQ(player->seasonStats[1]->teamName, "N/A");
    EXPECT_EQ(player->seasonStats[1]->leagueName, "N/A");

    // The user's club went down: the contract for the new season finds its new league.
    auto m12 = B.teams.back();
    // Only the club is passed. The game looks up its league and fills in the current stats,
    // leaving last season's record alone.
    game->newContract(Player::Contract(m12, 9, 2));
    EXPECT_EQ(game->currentTeam, m12);
    EXPECT_EQ(game->currentLeague, game->leagues[2]);
    EXPECT_EQ(player->seasonStats[1]->teamName, "M12");
    EXPECT_EQ(player->seasonStats[1]->leagueName, "B");
    EXPECT_EQ(player->seasonStats[0]->teamName, "M5");
}

TEST_F(SeasonTest, OneLeagueMovesNobody) {
    game->leagues = {namedLeague("c", 12)};
    // A copy, so that a reordering of the league's own list would show.
    auto before = game->leagues[0]->teams;
    game->newSeason();
    EXPECT_EQ(game->leagues[0]->teams, before);
    EXPECT_EQ(before[0]->difficulty, 25);
}

TEST_F(SeasonTest, AdvanceDayRecoversAndSaves) {
    useSaver();
    game->leagues = {namedLeague("c", 12)};
    game->currentLeague = game->leagues[0];
    game->currentTeam = game->leagues[0]->teams[0];
    game->player->seasonStats.push_back(std::make_shared<Player::Stats>("c", "c0"));
    struct Case {
        float energy, want;
    } cases[] = {{60, 85}, {80, 100}, {0, 25}};
    game->day = 5;
    for (const Case& c : cases) {
        game->player->energy = c.energy;
        game->advanceDay();
        EXPECT_EQ(game->player->energy, c.want);
    }
    EXPECT_EQ(game->day, 8);
    // Reads the file itself rather than the game's state, proving that the save was written after
    // the day had been advanced.
    auto loaded = SaveLoad::decode([&] {
        std::ifstream f(dir / "savefile.gd", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->day, 8);
}

TEST_F(SeasonTest, LeagueOrderLookups) {
    game->leagues = {namedLeague("a", 2), namedLeague("b", 2), namedLeague("c", 2)};
    auto& L = game->leagues;
    auto stranger = namedLeague("x", 2);
    EXPECT_TRUE(game->isTopLeague(L[0]));
    EXPECT_FALSE(game->isTopLeague(L[1]));
    // At either end of the list a league is its own neighbour, so callers get a league back rather
    // than null.
    EXPECT_EQ(game->getLeagueAbove(L[0]), L[0]);
    EXPECT_EQ(game->getLeagueAbove(L[2]), L[1]);
    EXPECT_EQ(game->getLeagueBelow(L[2]), L[2]);
    EXPECT_EQ(game->getLeagueBelow(L[0]), L[1]);
    // A league that is not in the game is returned as it is.
    EXPECT_EQ(game->getLeagueBelow(stranger), stranger);
}

TEST_F(SeasonTest, StartMatchesHandsOverTheUsersFixture) {
    auto l = namedLeague("c", 12);
    l->generateSchedule();
    RecordingMatchScreen screen;
    game->matchScreen = &screen;
    // c5 is the second club of its fixture, so the search has to look at both sides.
    game->currentTeam = l->teams[5];
    game->startMatches(l->schedule[0]); // c4-c5 is the third fixture
    ASSERT_EQ(screen.played.size(), 1u);
    EXPECT_EQ(screen.played[0].team1, l->teams[4]);
    EXPECT_EQ(screen.played[0].day, 3);
    game->currentTeam = l->teams[8];
    // Without a fixture for the user's club the screen is not called, and the count stays at one.
    game->startMatches(l->schedule[6]); // day 21: c8 is free
    EXPECT_EQ(screen.played.size(), 1u);
}
