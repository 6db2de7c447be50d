#include "core/CareerFixture.h"
#include "core/CareerState.h"
#include "core/Item.h"
#include "engine/Notice.h"
#include "engine/Utf8.h"
#include "save/FormatV1.h"
#include "save/SaveLimits.h"

#include <cmath>
#include <fstream>
#include <functional>

namespace {
std::string readFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}
void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << bytes;
}

class CountingScreen : public ScreenOf<CountingScreen> {
public:
    void Show() override { ++shows; }
    int shows = 0;
};

std::string u32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i)
        s.push_back(char((v >> (8 * i)) & 0xFF));
    return s;
}
std::string u64(uint64_t v) {
    return u32(uint32_t(v)) + u32(uint32_t(v >> 32));
}

// A whole, checksummed career whose only league lists itself as its club (id 2 is the league).
std::string leagueAsClub() {
    std::ostringstream os;
    {
        cereal::PortableBinaryOutputArchive ar(os);
        Player p;
        p.seasonStats.push_back(std::make_shared<Player::Stats>("L", "L"));
        ar(uint32_t(0x80000001), p);
        ar(cereal::make_size_tag(cereal::size_type(1)), uint32_t(0x80000003), std::string("L"));
        ar(cereal::make_size_tag(cereal::size_type(1)), uint32_t(3)); // teams: [the league itself]
        ar(30, 10, 5, cereal::make_size_tag(cereal::size_type(0)), 3);
        ar(0, 0, 0, uint32_t(3), uint32_t(3)); // year, day, season, currentLeague, currentTeam
    }
    return SaveLoad::wrapPayload(os.str(), 1);
}
// A whole version-1 file of the career, but with every league's match days `spacing` days
// apart (the field is the league's own; written here as cereal would write it).
std::string withSpacing(const GameSave& g, int spacing) {
    std::ostringstream os;
    {
        cereal::PortableBinaryOutputArchive ar(os);
        ar(g.player, cereal::make_size_tag(cereal::size_type(g.leagues.size())));
        for (const auto& l : g.leagues) {
            ar(ar.registerSharedPointer(l));
            ar(l->leagueName, l->teams, l->leagueDifficulty, l->perGame, l->perGoal, l->schedule, spacing);
        }
        ar(g.year, g.day, g.season, g.currentLeague, g.currentTeam);
    }
    return SaveLoad::wrapPayload(os.str(), 1);
}
} // namespace

class SaveLoadTest : public CareerFixture {
protected:
    void SetUp() override {
        CareerFixture::SetUp();
        useSaver();
        configureLeagues({40, 30, 20, 10});
    }

    // A career in its third season, on day 17, with results, goals and items.
    void playToSeasonTwoDaySeventeen() {
        SaveLoad::setSyncToDisk(false); // some 180 saves on the way; the last one syncs
        game->generateLeagues();
        game->startNewGame(Player::Contract(game->leagues[1]->teams[5], 11, 3), "Kai");
        for (int s = 0; s < 2; ++s) {
            auto& league = *game->currentLeague;
            while (!league.isEndOfSeason()) {
                if (!league.teamHasGameAtDay(game->day, game->currentTeam))
                    league.simulateTodaysGames(game->day);
                game->advanceDay();
            }
            game->newSeason();
            game->newContract(Player::Contract(game->currentTeam, 15 + s, 4));
        }
        while (game->day < 17) {
            game->currentLeague->simulateTodaysGames(game->day);
            game->advanceDay();
        }
        auto& p = *game->player;
        p.money = 480;
        p.scoredGoal();
        p.seasonStats[2]->addAssist();
        p.skills.at(Player::SkillName::Speed).level = 31;
        p.skills.at(Player::SkillName::Finesse).exp = 4;
        auto boots = std::make_shared<Item>("Boots", "Fast", 3, 40, Player::SkillName::Speed);
        p.buyItem(boots);
        p.buyItem(boots);
        p.takeEnergy(50);
        SaveLoad::setSyncToDisk(true);
        SaveLoad::sl()->SaveGame(*game);
    }

    // A fresh controller as the layout makes it, with different configured pay rates.
    void restart() {
        game = std::make_unique<Game>();
        game->awake();
        configureLeagues({40, 30, 20, 10});
        for (auto& l : game->leagues)
            l->perGame = 999;
        game->mainScreen = &mainScreen;
        game->newGameScreen = &newGameScreen;
        newGameScreen.setActive(false);
    }

    CountingScreen mainScreen;
    GameObject newGameScreen{"NewGameScreen"};
};

TEST_F(SaveLoadTest, FirstStartHasNoSave) {
    restart();
    EXPECT_FALSE(SaveLoad::sl()->LoadGame(*game));
    EXPECT_EQ(Log::take(), std::vector<std::string>{"Save path: " + dir.string()});
}

TEST_F(SaveLoadTest, ReloadContinuesTheSameCareer) {
    playToSeasonTwoDaySeventeen();
    ASSERT_EQ(game->season, 2);
    ASSERT_EQ(game->day, 17);
    const nlohmann::ordered_json before = careerState(game.get());
    const std::string bytes = readFile(dir / "savefile.gd");
    const auto savedPerGame = game->leagues[0]->perGame;

    restart();
    game->start(); // start-up loads the save
    EXPECT_FALSE(std::filesystem::exists(dir / "savefile.gd.tmp")) << "the last run's temporary file goes";
    EXPECT_EQ(mainScreen.shows, 1);
    EXPECT_FALSE(newGameScreen.activeSelf());
    EXPECT_EQ(careerState(game.get()), before);
    EXPECT_EQ(game->leagues[0]->perGame, savedPerGame);

    // One object per club: the league's entry, the fixtures, the contract and currentTeam.
    auto& league = *game->currentLeague;
    auto me = game->currentTeam;
    EXPECT_EQ(me, game->player->contract.team);
    League::Match next = league.getNextMatch(me);
    ASSERT_TRUE(next.team1);
    ASSERT_TRUE(next.team1 == me || next.team2 == me);
    int pointsBefore = me->points;
    League::recordResult(*next.team1, *next.team2, next.team1 == me ? 3 : 0, next.team1 == me ? 0 : 3);
    int pos = league.getPosition(me);
    ASSERT_GT(pos, 0);
    EXPECT_EQ(league.teams[pos - 1]->points, pointsBefore + 2);
    // The item bought twice is still one object, and the shop recognises it by content.
    auto& items = game->player->ownedItems;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], items[1]);
    EXPECT_TRUE(items[0]->sameContent(Item("Boots", "Fast", 3, 40, Player::SkillName::Speed)));
}

TEST_F(SaveLoadTest, SaveLoadSaveGivesTheSameBytes) {
    playToSeasonTwoDaySeventeen();
    const std::string first = readFile(dir / "savefile.gd");
    restart();
    ASSERT_TRUE(SaveLoad::sl()->LoadGame(*game));
    SaveLoad::sl()->SaveGame(*game);
    EXPECT_EQ(readFile(dir / "savefile.gd"), first);
    // Clubs by index and fixtures by two bytes: a few kilobytes, where cereal's took eleven.
    EXPECT_LE(first.size(), 6000u);
}

// The loader's own checks, file by file: what it refuses and the reason it logs. What the
// player sees of it, and of the data directory's states, is in the scene tests.
TEST_F(SaveLoadTest, TheLoaderRefusesWhatIsNotAWholeCareer) {
    playToSeasonTwoDaySeventeen();
    const std::string good = readFile(dir / "savefile.gd");
    const std::string payload = good.substr(16);
    const GameSave whole = *SaveLoad::decode(good);
    // The same change, written in every version the loader reads.
    auto reencode = [&](uint32_t version, auto mutate) {
        auto save = SaveLoad::decode(good);
        EXPECT_TRUE(save);
        mutate(*save);
        return SaveLoad::encode(*save, version);
    };
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    std::string oversize = good.substr(0, 8) + u32(SaveLoad::kMaxPayload + 1) + good.substr(12);
    // A checksummed version-1 payload whose player name claims 2 GB: refused before anything is
    // allocated.
    std::string hostile = SaveLoad::wrapPayload(std::string("\x01", 1) + u32(0x80000001) + u64(0) + u32(0) +
                                                    u32(1) + u32(0) + u64(0x80000000ull) + "Kai",
                                                1);

    struct Case {
        std::string what;
        std::string bytes;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"empty", "", "too short"},
        {"foreign", "{\"career\": true, \"not\": \"ours\"}", "not a save file"},
        {"truncated", good.substr(0, good.size() - 1), "length does not match"},
        {"flipped byte", flipped, "checksum"},
        {"oversized length", oversize, "length does not match"},
        {"version 0", SaveLoad::wrapPayload(payload, 0), "unknown format version 0"},
        {"trailing bytes", SaveLoad::wrapPayload(payload + "x"), "trailing"},
        {"version 2 read as version 1", SaveLoad::wrapPayload(payload, 1), "decode"},
        {"garbage with a checksum", SaveLoad::wrapPayload(std::string(300, '\x7f')), "decode"},
        {"hostile length", hostile, "length beyond the data"},
        {"league in a club's place", leagueAsClub(), "wrong kind"},
        // The next season's schedule would add the spacing to the last match day and overflow.
        {"match days INT_MAX days apart", withSpacing(whole, 2147483647), "spacing"},
        {"match days no days apart", withSpacing(whole, 0), "spacing"},
    };
    struct Mutation {
        const char* what;
        std::function<void(GameSave&)> mutate;
        const char* reason;
    } mutations[] = {
        {"foreign current club", [](GameSave& s) { s.currentTeam = std::make_shared<Team>("Ghost", 1, ""); },
         "current club"},
        {"foreign current league", [](GameSave& s) { s.currentLeague = std::make_shared<League>(); },
         "current league"},
        {"fixture of a club in no league",
         [](GameSave& s) {
             s.leagues[2]->schedule[4].matches[1].team2 = std::make_shared<Team>("Ghost", 1, "");
         },
         "fixture"},
        {"five skills", [](GameSave& s) { s.player->skills.erase(Player::SkillName::Speed); }, "skills"},
        {"club in two leagues", [](GameSave& s) { s.leagues[3]->teams.push_back(s.leagues[0]->teams[0]); },
         "twice"},
        {"no statistics for the season", [](GameSave& s) { s.player->seasonStats.pop_back(); }, "statistics"},
        // Values that would overflow later, and limits that must agree with each other.
        {"day beyond the last", [](GameSave& s) { s.day = saveLimits::kMaxDay + 1; }, "calendar"},
        {"money near the end of int", [](GameSave& s) { s.player->money = 2147483000; }, "out of range"},
        {"negative points", [](GameSave& s) { s.leagues[0]->teams[3]->points = -5; }, "club out of range"},
        {"energy not a number", [](GameSave& s) { s.player->energy = std::nanf(""); }, "energy"},
        {"a match day far in the future",
         [](GameSave& s) { s.leagues[1]->schedule.back().day = saveLimits::kMaxDay + 1; }, "match day"},
        {"a club more than a league may hold",
         [](GameSave& s) {
             for (int i = 0; i <= saveLimits::kMaxClubsPerLeague - 12; ++i)
                 s.leagues[0]->teams.push_back(std::make_shared<Team>("Extra" + std::to_string(i), 1, ""));
         },
         "league size|longer than a save may hold"},
        {"more fixtures on a day than clubs to play them",
         [](GameSave& s) {
             auto& md = s.leagues[0]->schedule[0];
             while (md.matches.size() <= size_t(saveLimits::kMaxFixturesPerDay))
                 md.matches.push_back(md.matches[0]);
         },
         "match day|longer than a save may hold"},
    };
    for (uint32_t version : {1u, SaveLoad::kFormatVersion})
        for (const Mutation& m : mutations)
            cases.push_back({std::string(m.what) + ", version " + std::to_string(version),
                             reencode(version, m.mutate), m.reason});
    // The match log and the season totals, which only the newest version holds.
    auto withMatch = [](GameSave& s) -> Player::MatchRecord& {
        Player::MatchRecord r;
        r.day = 3, r.opponent = "Somebody", r.scoreFor = 1, r.shots = 2, r.passes = 3, r.pay = 11,
        r.place = 4;
        s.player->matchLog.push_back(r);
        return s.player->matchLog.back();
    };
    const Mutation records[] = {
        {"a match with negative shots", [&](GameSave& s) { withMatch(s).shots = -1; }, "match record"},
        {"a match on a day beyond the last", [&](GameSave& s) { withMatch(s).day = saveLimits::kMaxDay + 1; },
         "match record"},
        {"a place below any league",
         [&](GameSave& s) { withMatch(s).place = saveLimits::kMaxClubsPerLeague + 1; }, "match record"},
        {"negative appearances", [](GameSave& s) { s.player->seasonStats[0]->apps = -3; }, "statistics"},
        {"a final place below any league",
         [](GameSave& s) { s.player->seasonStats[1]->place = saveLimits::kMaxClubsPerLeague + 1; },
         "statistics"},
        {"more matches than match days",
         [&](GameSave& s) {
             for (int i = 0; i <= saveLimits::kMaxMatchDays; ++i)
                 withMatch(s);
         },
         "match log|longer than a save may hold"},
    };
    for (const Mutation& m : records)
        cases.push_back({m.what, reencode(SaveLoad::kFormatVersion, m.mutate), m.reason});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveLoad::Decoded d = SaveLoad::read(c.bytes);
        EXPECT_EQ(d.verdict, SaveLoad::Verdict::Damaged);
        EXPECT_FALSE(d.save);
        // Either of the reasons split by '|' (the compact reader stops at a list's limit).
        bool found = false;
        std::string reasons = c.reason;
        for (size_t at = 0; at != std::string::npos && !found;) {
            size_t bar = reasons.find('|', at);
            found = d.why.find(reasons.substr(at, bar == std::string::npos ? bar : bar - at)) !=
                    std::string::npos;
            at = bar == std::string::npos ? bar : bar + 1;
        }
        EXPECT_TRUE(found) << d.why;
    }
    // A newer version's file is not damaged: its header is whole.
    std::string newer = SaveLoad::wrapPayload("whatever it holds", SaveLoad::kFormatVersion + 1);
    EXPECT_EQ(SaveLoad::read(newer).verdict, SaveLoad::Verdict::Newer);
    newer.back() ^= 1;
    EXPECT_EQ(SaveLoad::read(newer).verdict, SaveLoad::Verdict::Damaged) << "a newer header, but damaged";
    EXPECT_TRUE(SaveLoad::decode(SaveLoad::encode(whole)));
    EXPECT_TRUE(SaveLoad::decode(withSpacing(whole, 3))) << "the hand-written file is whole as such";
}

// The limits agree: the largest league a save may hold gets a schedule the loader accepts, in
// every version.
TEST_F(SaveLoadTest, TheLargestLeagueAllowedFitsItsSchedule) {
    playToSeasonTwoDaySeventeen();
    auto save = *SaveLoad::decode(readFile(dir / "savefile.gd"));
    auto big = namedLeague("big", saveLimits::kMaxClubsPerLeague);
    big->generateSchedule();
    save.leagues.push_back(big);
    for (uint32_t version : {1u, SaveLoad::kFormatVersion}) {
        std::string why;
        auto back = SaveLoad::decode(SaveLoad::encode(save, version), &why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(back->leagues.back()->schedule.size(), big->schedule.size());
    }
}

// Text that is not valid UTF-8 (a name typed by an older build, a file edited by hand) is
// mended, not refused, and the runner's state can print it.
TEST_F(SaveLoadTest, ALoadedNameThatIsNotUtf8IsRepaired) {
    playToSeasonTwoDaySeventeen();
    auto save = *SaveLoad::decode(readFile(dir / "savefile.gd"));
    save.player->playerName = "Kai\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80!";
    save.leagues[1]->teams[2]->teamName = "Bad\xFF";
    for (uint32_t version : {1u, SaveLoad::kFormatVersion}) {
        SCOPED_TRACE(version);
        writeFile(dir / "savefile.gd", SaveLoad::encode(save, version));
        restart();
        Log::clear();
        ASSERT_TRUE(SaveLoad::sl()->LoadGame(*game));
        EXPECT_TRUE(utf8::valid(game->player->playerName));
        EXPECT_EQ(game->player->playerName.substr(0, 3), "Kai");
        EXPECT_EQ(game->player->playerName.back(), '!');
        EXPECT_NO_THROW(careerState(game.get()).dump());
        EXPECT_TRUE(logHas(Log::take(), "Save repaired: 2 texts that were not valid UTF-8"));
    }
}

TEST_F(SaveLoadTest, AFailedWriteKeepsThePreviousSave) {
    playToSeasonTwoDaySeventeen();
    const std::string previous = readFile(dir / "savefile.gd");
    // Something standing where the temporary file goes: the write cannot even start.
    std::filesystem::remove(dir / "savefile.gd.tmp");
    std::filesystem::create_directory(dir / "savefile.gd.tmp");
    Log::clear();
    game->advanceDay();
    EXPECT_EQ(readFile(dir / "savefile.gd"), previous);
    auto log = Log::take();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].rfind("Save failed, previous save kept: cannot create", 0), 0u) << log[1];
    EXPECT_EQ(game->day, 18); // the game goes on
    EXPECT_NE(SaveLoad::sl()->saveProblem().find("could not be saved"), std::string::npos);
    EXPECT_EQ(Notice::lastPosted(), SaveLoad::sl()->saveProblem());

    // Once the way is clear again the next save goes through.
    std::filesystem::remove(dir / "savefile.gd.tmp");
    game->advanceDay();
    auto reloaded = SaveLoad::decode(readFile(dir / "savefile.gd"));
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->day, 19);
    EXPECT_EQ(SaveLoad::sl()->saveProblem(), "");
    EXPECT_EQ(Notice::lastPosted(), "Your career is saved again.");
}
