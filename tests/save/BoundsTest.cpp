// One set of limits for play and for the file: a career pushed to each limit saves, loads and
// goes on; the offer search and the simulation cost a bounded number of steps whatever the
// values a file may hold, and give the results they always gave on values play reaches.
#include "core/CareerFixture.h"
#include "core/Item.h"
#include "save/SaveLimits.h"

#include <climits>
#include <fstream>
#include <functional>

namespace {
using namespace careerLimits;

std::string readFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

class Bounds : public CareerFixture {
protected:
    void SetUp() override {
        CareerFixture::SetUp();
        freshCareer();
    }
    // A new career of four leagues in an empty data directory.
    void freshCareer() {
        saver.reset();
        std::filesystem::remove_all(dir);
        game = std::make_unique<Game>();
        game->awake();
        game->playerSprites = {"kitRed"};
        useSaver();
        configureLeagues({30, 25, 20, 15});
        game->generateLeagues();
        game->startNewGame(Player::Contract(game->leagues[2]->teams[4], 8, 4), "Bound");
    }
    // A match day as the day loop and the results screen play it: every league's fixtures,
    // the footballer's pay and a goal, then the next day.
    void playADay() {
        for (auto& l : game->leagues)
            l->simulateTodaysGames(game->day);
        game->player->playedGame();
        game->player->scoredGoal();
        game->player->seasonStats.at(game->season)->addAssist();
        game->advanceDay();
    }
    void playToTheSeasonsEnd() {
        for (int guard = 0; !game->currentLeague->isEndOfSeason(); ++guard) {
            ASSERT_LT(guard, 1000);
            playADay();
        }
        game->newSeason();
        game->newContract(Player::Contract(game->currentTeam, 8, 4));
    }
    // The file holds the career as it stands, and a new start goes on from it.
    void expectSavedAndLoadable(const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(saver->saveProblem(), "");
        std::string why;
        auto loaded = SaveLoad::decode(readFile(dir / "savefile.gd"), &why);
        ASSERT_TRUE(loaded) << why;
        EXPECT_EQ(loaded->day, game->day);
        EXPECT_EQ(loaded->season, game->season);
        EXPECT_EQ(loaded->player->money, game->player->money);
    }
};

// Each case puts the career at a limit (or a step before it); play then goes on past it.
TEST_F(Bounds, ACareerAtEachLimitSavesLoadsAndGoesOn) {
    struct Case {
        const char* what;
        std::function<void(Game&)> atLimit;
        std::function<void(const Game&)> stillHolds;
    };
    auto everyClub = [](Game& g, const std::function<void(Team&)>& f) {
        for (auto& l : g.leagues)
            for (auto& t : l->teams)
                f(*t);
    };
    const std::vector<Case> cases = {
        {"money at the most", [](Game& g) { g.player->money = kMaxCount; },
         [](const Game& g) { EXPECT_EQ(g.player->money, kMaxCount); }},
        {"money at the least, and a purchase",
         [](Game& g) {
             g.player->money = -kMaxCount + 1;
             g.buyItem(std::make_shared<Item>("Boots", "", 2, 500, Player::SkillName::Speed));
         },
         [](const Game& g) { EXPECT_GE(g.player->money, -kMaxCount); }},
        {"pay at the most",
         [](Game& g) {
             g.player->contract.perGame = kMaxCount;
             g.player->contract.perGoal = kMaxCount;
             g.player->money = kMaxCount - 1;
         },
         [](const Game& g) { EXPECT_EQ(g.player->money, kMaxCount); }},
        {"goals and assists at the most",
         [](Game& g) {
             g.player->seasonStats.back()->goals = kMaxCount;
             g.player->seasonStats.back()->assists = kMaxCount;
         },
         [](const Game&) {}},
        {"the clubs' counters at the most",
         [&](Game& g) {
             everyClub(
                 g, [](Team& t) { t.points = t.goalsFor = t.goalsAgainst = t.gamesPlayed = kMaxCount - 1; });
         },
         [](const Game& g) { EXPECT_LE(g.currentTeam->points, kMaxCount); }},
        {"strengths at both ends",
         [&](Game& g) {
             int k = 0;
             everyClub(g, [&k](Team& t) { t.difficulty = (k++ % 2) ? kMaxCount : -kMaxCount; });
         },
         [](const Game&) {}},
        {"skills at the most",
         [](Game& g) {
             for (auto& [name, skill] : g.player->skills)
                 skill.level = kMaxCount;
             g.trainSkill(Player::SkillName::Speed, 3);
         },
         [](const Game& g) { EXPECT_EQ(g.player->skills.at(Player::SkillName::Speed).level, kMaxCount); }},
        {"the oldest footballer", [](Game& g) { g.player->age = kMaxCount; },
         [](const Game& g) { EXPECT_EQ(g.player->age, kMaxCount); }},
        {"the last day", [](Game& g) { g.day = kMaxDay - 1; },
         [](const Game& g) { EXPECT_LE(g.day, kMaxDay); }},
        {"the last season",
         [](Game& g) {
             while (static_cast<int>(g.player->seasonStats.size()) < kMaxSeasons)
                 g.player->seasonStats.push_back(std::make_shared<Player::Stats>("L", "C"));
             for (int i = 0; i < kMaxSeasons; ++i)
                 g.player->seasonStats[i]->season = i;
             g.season = kMaxSeasons - 1;
         },
         [](const Game& g) {
             EXPECT_EQ(g.season, kMaxSeasons - 1);
             EXPECT_EQ(g.player->seasonStats.size(), size_t(kMaxSeasons));
         }},
        {"the longest name", [](Game& g) { g.player->playerName = std::string(kMaxTextBytes, 'n'); },
         [](const Game&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshCareer();
        c.atLimit(*game);
        game->save();
        expectSavedAndLoadable("at the limit");
        playADay();
        expectSavedAndLoadable("a match day");
        playToTheSeasonsEnd();
        expectSavedAndLoadable("the season's end and the contract");
        playADay();
        expectSavedAndLoadable("a day of the next season");
        c.stillHolds(*game);
        // And a new start reads it: not moved aside as damaged.
        EXPECT_TRUE(saver->LoadGame(*game)) << saver->lastLoad().message;
        if (HasFailure()) break;
    }
}

// Values play never reaches are not written: the last good save stays, and the player is told.
TEST_F(Bounds, ACareerTheLoaderWouldRefuseIsNotWritten) {
    const std::string good = readFile(dir / "savefile.gd");
    game->player->money = kMaxCount + 1;
    game->save();
    EXPECT_EQ(readFile(dir / "savefile.gd"), good);
    EXPECT_NE(saver->saveProblem().find("could not be saved"), std::string::npos) << saver->saveProblem();
    EXPECT_NE(saver->saveProblem().find("The last save is kept"), std::string::npos);
    game->player->money = 10;
    game->save();
    EXPECT_EQ(saver->saveProblem(), "");
}

// A text longer than the game writes comes back cut at a character, so saves stay small.
TEST_F(Bounds, ALongNameFromAFileIsCutAtACharacter) {
    game->player->playerName =
        std::string(kMaxTextBytes - 1, 'a') + "\xC3\xA9" + std::string(1 << 20, '\xFF');
    const std::string bytes = SaveLoad::encode(*game);
    SaveLoad::Decoded d = SaveLoad::read(bytes);
    ASSERT_EQ(d.verdict, SaveLoad::Verdict::Whole) << d.why;
    EXPECT_EQ(d.save->player->playerName, std::string(kMaxTextBytes - 1, 'a'));
}

// The widening as it was done step by step: the reference for values play reaches.
std::vector<std::shared_ptr<Team>> widenedStepByStep(const Game& g, int ranking) {
    auto out = g.getRandomTeamsOfDifficulty(ranking);
    for (int k = 1; out.empty() && k < 1000; ++k)
        for (int d = ranking - 3 - k; d <= ranking + 2 + k; ++d)
            for (const auto& l : g.leagues)
                for (const auto& t : l->teams)
                    if (t->difficulty == d) out.push_back(t);
    return out;
}

TEST_F(Bounds, OffersAreTheNearestClubsWhateverTheValues) {
    // Every ranking near the clubs, over careers whose clubs moved up and down for seasons.
    Random::install(std::make_unique<SeededRandom>(11));
    for (int career = 0; career < 20; ++career) {
        for (auto& l : game->leagues)
            for (auto& t : l->teams)
                t->difficulty = Random::get().range(-10, 60);
        for (int ranking = -30; ranking <= 90; ++ranking)
            ASSERT_EQ(game->getOfferingTeams(ranking), widenedStepByStep(*game, ranking))
                << "ranking " << ranking;
    }
    // Far apart: the nearest club, at once.
    struct Case {
        int ranking, lowest, highest;
        bool wantHighest;
    } cases[] = {
        {INT_MAX, -kMaxCount, kMaxCount, true},
        {INT_MIN, -kMaxCount, kMaxCount, false},
        {kMaxCount, 0, 1, true},
        {-kMaxCount, 0, 1, false},
        {0, -kMaxCount, kMaxCount, false}, // equally far: both ends, lowest first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ranking);
        for (auto& l : game->leagues)
            for (size_t i = 0; i < l->teams.size(); ++i)
                l->teams[i]->difficulty = i == 0 ? c.lowest : c.highest;
        auto offers = game->getOfferingTeams(c.ranking);
        ASSERT_FALSE(offers.empty());
        EXPECT_EQ(offers.front()->difficulty, c.wantHighest ? c.highest : c.lowest);
    }
}

TEST_F(Bounds, AMatchOfClubsFarApartTakesNoLongerThanAnyOther) {
    Team weak("W", -kMaxCount, ""), strong("S", kMaxCount, "");
    for (int i = 0; i < 20; ++i) {
        auto [g1, g2] = League::simulateMatch(weak, strong);
        EXPECT_EQ(g1, 0);
        EXPECT_GE(g2, 0);
        EXPECT_LE(g2, 1100) << "as many trials as the widest gap a career holds";
    }
}
} // namespace
