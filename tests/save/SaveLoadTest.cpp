#include "core/CareerFixture.h"
#include "core/CareerState.h"
#include "core/Item.h"
#include "save/Serialization.h"

#include <fstream>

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
    return SaveLoad::wrapPayload(os.str());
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
        SaveLoad::sl()->SaveGame();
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
    EXPECT_FALSE(SaveLoad::sl()->LoadGame());
    EXPECT_EQ(Log::take(), std::vector<std::string>{"Save path: " + dir.string()});
}

TEST_F(SaveLoadTest, ReloadContinuesTheSameCareer) {
    playToSeasonTwoDaySeventeen();
    ASSERT_EQ(game->season, 2);
    ASSERT_EQ(game->day, 17);
    const nlohmann::ordered_json before = careerState();
    const std::string bytes = readFile(dir / "savefile.gd");
    const auto savedPerGame = game->leagues[0]->perGame;
    EXPECT_FALSE(std::filesystem::exists(dir / "savefile.gd.tmp"));

    restart();
    game->start(); // start-up loads the save
    EXPECT_EQ(mainScreen.shows, 1);
    EXPECT_FALSE(newGameScreen.activeSelf());
    EXPECT_EQ(careerState(), before);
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
    ASSERT_TRUE(SaveLoad::sl()->LoadGame());
    SaveLoad::sl()->SaveGame();
    EXPECT_EQ(readFile(dir / "savefile.gd"), first);
    EXPECT_LT(first.size(), 16u * 1024);
}

TEST_F(SaveLoadTest, DamagedFilesAreMovedAsideAndANewCareerStarts) {
    playToSeasonTwoDaySeventeen();
    const std::string good = readFile(dir / "savefile.gd");
    const std::string payload = good.substr(16);
    auto reencode = [&](auto mutate) {
        auto save = SaveLoad::decode(good);
        EXPECT_TRUE(save);
        mutate(*save);
        return SaveLoad::encode(*save);
    };
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    std::string version = good;
    version[4] = 9;
    std::string oversize = good.substr(0, 8) + u32(SaveLoad::kMaxPayload + 1) + good.substr(12);
    // A checksummed payload whose player name claims 2 GB: refused before anything is allocated.
    std::string hostile = SaveLoad::wrapPayload(std::string("\x01", 1) + u32(0x80000001) + u64(0) + u32(0) +
                                                u32(1) + u32(0) + u64(0x80000000ull) + "Kai");

    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "too short"},
        {"foreign", "{\"career\": true, \"not\": \"ours\"}", "not a save file"},
        {"truncated", good.substr(0, good.size() - 1), "length does not match"},
        {"flipped byte", flipped, "checksum"},
        {"future version", version, "version"},
        {"oversized length", oversize, "too large"},
        {"trailing bytes", SaveLoad::wrapPayload(payload + "x"), "trailing"},
        {"garbage with a checksum", SaveLoad::wrapPayload(std::string(300, '\x7f')), "decode"},
        {"hostile length", hostile, "length beyond the data"},
        {"league in a club's place", leagueAsClub(), "wrong kind"},
        {"foreign current club",
         reencode([](GameSave& s) { s.currentTeam = std::make_shared<Team>("Ghost", 1, ""); }),
         "current club"},
        {"foreign current league",
         reencode([](GameSave& s) { s.currentLeague = std::make_shared<League>(); }), "current league"},
        {"fixture of a club in no league", reencode([](GameSave& s) {
             s.leagues[2]->schedule[4].matches[1].team2 = std::make_shared<Team>("Ghost", 1, "");
         }),
         "fixture"},
        {"five skills", reencode([](GameSave& s) { s.player->skills.erase(Player::SkillName::Speed); }),
         "skills"},
        {"club in two leagues",
         reencode([](GameSave& s) { s.leagues[3]->teams.push_back(s.leagues[0]->teams[0]); }), "twice"},
        {"no statistics for the season", reencode([](GameSave& s) { s.player->seasonStats.pop_back(); }),
         "statistics"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(dir / "savefile.gd", c.bytes);
        restart();
        Log::clear();
        game->start();
        EXPECT_EQ(mainScreen.shows, 0);
        EXPECT_TRUE(newGameScreen.activeSelf()); // the new-career path ran
        EXPECT_EQ(game->leagues[0]->teams.size(), 12u);
        EXPECT_FALSE(std::filesystem::exists(dir / "savefile.gd"));
        EXPECT_EQ(readFile(dir / "savefile.gd.damaged"), c.bytes);
        auto log = Log::take();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0], "Save path: " + dir.string());
        EXPECT_NE(log[1].find("moved to savefile.gd.damaged"), std::string::npos) << log[1];
        EXPECT_NE(log[1].find(c.reason), std::string::npos) << log[1];
    }
}

TEST_F(SaveLoadTest, AFailedWriteKeepsThePreviousSave) {
    playToSeasonTwoDaySeventeen();
    const std::string previous = readFile(dir / "savefile.gd");
    // Something standing where the temporary file goes: the write cannot even start.
    std::filesystem::create_directory(dir / "savefile.gd.tmp");
    Log::clear();
    game->advanceDay();
    EXPECT_EQ(readFile(dir / "savefile.gd"), previous);
    auto log = Log::take();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].rfind("Save failed, previous save kept: cannot create", 0), 0u) << log[1];
    EXPECT_EQ(game->day, 18); // the game goes on

    // Once the way is clear again the next save goes through.
    std::filesystem::remove(dir / "savefile.gd.tmp");
    game->advanceDay();
    auto reloaded = SaveLoad::decode(readFile(dir / "savefile.gd"));
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->day, 19);
}
