// Saves outlive versions: a file written by an earlier release still loads, whole.
#include "core/CareerFixture.h"
#include "save/CareerDump.h"

#include <algorithm>
#include <fstream>

namespace {
namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(__FILE__).parent_path() / "fixtures";

std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// What the fixture holds, dumped by the release that wrote it.
nlohmann::ordered_json expectedDump(const std::string& stem) {
    return nlohmann::ordered_json::parse(readFile(kFixtures / (stem + ".dump.json")));
}

// A career from before the records: every season's totals are zero and there is no log.
void expectNoRecords(const GameSave& save) {
    EXPECT_TRUE(save.player->matchLog.empty());
    for (const auto& s : save.player->seasonStats) {
        SCOPED_TRACE("season " + std::to_string(s->season));
        for (int v : {s->apps, s->shots, s->shotsScored, s->passes, s->passesCompleted, s->place, s->ranking})
            EXPECT_EQ(v, 0);
    }
}

class SaveVersionsTest : public CareerFixture {
protected:
    void SetUp() override {
        CareerFixture::SetUp();
        useSaver();
    }
};

// One frozen file per format version, each written by the release of that version and never
// written again, with the career it holds dumped by that release:
//   career_v1.gd  the first format (cereal portable binary), from a career in its third season
//                 on day 17 of the bottom league, with goals, assists, trained skills, an item
//                 bought twice and a name outside ASCII;
//   career_v2.gd  the compact format, from the same career two match days on (day 22): every
//                 club's counters differ from one another, the energy is not a whole number;
//   career_v3.gd  the match log and the season totals: a career in its third season, two
//                 finished seasons with their places and rankings, and the current season's
//                 matches, home and away, with goals, assists, shots, passes and pay.
// Files before version 3 have no records: they load with an empty log and zero totals.
// A new format version adds its row here and its file beside the others.
TEST_F(SaveVersionsTest, EveryFrozenVersionLoadsWhole) {
    struct Frozen {
        const char* stem;
        unsigned version;
    };
    for (Frozen f : {Frozen{"career_v1", 1}, Frozen{"career_v2", 2}, Frozen{"career_v3", 3}}) {
        SCOPED_TRACE(f.stem);
        const std::string bytes = readFile(kFixtures / (std::string(f.stem) + ".gd"));
        ASSERT_GT(bytes.size(), 16u);
        EXPECT_EQ(static_cast<unsigned char>(bytes[4]), f.version)
            << "the file is of the version it stands for";
        std::string why;
        auto save = SaveLoad::decode(bytes, &why);
        ASSERT_TRUE(save) << why;
        const bool records = f.version >= 3;
        const auto want = expectedDump(f.stem);
        const auto got = careerDump(*save, records);
        EXPECT_EQ(got, want) << nlohmann::ordered_json::diff(want, got).dump(1);
        if (!records) expectNoRecords(*save);

        // Shared objects came back shared.
        EXPECT_EQ(save->player->contract.team, save->currentTeam);
        EXPECT_EQ(save->player->ownedItems[0], save->player->ownedItems[2]);
        const auto& league = *save->currentLeague;
        bool inLeague = false;
        for (const auto& t : league.teams)
            inLeague = inLeague || t == save->currentTeam;
        EXPECT_TRUE(inLeague);
        for (const auto& md : league.schedule)
            for (const auto& m : md.matches) {
                EXPECT_NE(std::find(league.teams.begin(), league.teams.end(), m.team1), league.teams.end());
                EXPECT_NE(std::find(league.teams.begin(), league.teams.end(), m.team2), league.teams.end());
            }
    }
}

// Loaded at start-up and saved again, the career goes into the newest format whole, and a
// restart reads that back as it was.
TEST_F(SaveVersionsTest, AVersionOneCareerIsSavedOnInTheNewestVersion) {
    fs::create_directories(dir);
    fs::copy_file(kFixtures / "career_v1.gd", dir / "savefile.gd");
    ASSERT_TRUE(SaveLoad::sl()->LoadGame(*game));
    EXPECT_EQ(SaveLoad::sl()->lastLoad().found, SaverBase::Found::Career);
    SaveLoad::sl()->SaveGame(*game);
    const std::string bytes = readFile(dir / "savefile.gd");
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[4]), SaveLoad::kFormatVersion);
    EXPECT_LE(bytes.size(), 6000u);
    EXPECT_FALSE(fs::exists(dir / "savefile.gd.damaged"));

    auto again = SaveLoad::decode(bytes);
    ASSERT_TRUE(again);
    expectNoRecords(*again);
    const auto want = expectedDump("career_v1");
    const auto got = careerDump(*again, false);
    EXPECT_EQ(got, want) << nlohmann::ordered_json::diff(want, got).dump(1);
}
} // namespace
