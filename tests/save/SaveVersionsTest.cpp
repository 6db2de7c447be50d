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

class SaveVersionsTest : public CareerFixture {
protected:
    void SetUp() override {
        CareerFixture::SetUp();
        useSaver();
    }
};

// career_v1.gd: the first format (cereal portable binary), written by the release of that
// format from a career in its third season on day 17 of the bottom league, with goals,
// assists, trained skills, an item bought twice and a name outside ASCII.
TEST_F(SaveVersionsTest, AVersionOneFileLoadsWhole) {
    const std::string bytes = readFile(kFixtures / "career_v1.gd");
    ASSERT_GT(bytes.size(), 16u);
    std::string why;
    auto save = SaveLoad::decode(bytes, &why);
    ASSERT_TRUE(save) << why;
    const auto want = expectedDump("career_v1");
    const auto got = careerDump(*save);
    EXPECT_EQ(got, want) << nlohmann::ordered_json::diff(want, got).dump(1);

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
} // namespace
