// The match log and the season totals in the save: a long career stays small, and what is
// played comes back from the file as it was.
#include "core/CareerFixture.h"
#include "save/CareerDump.h"
#include "save/PlayedCareer.h"

#include <fstream>

namespace {
std::string readFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

class RecordsSaveTest : public CareerFixture {
protected:
    void SetUp() override {
        CareerFixture::SetUp();
        useSaver();
        SaveLoad::setSyncToDisk(false); // hundreds of saves on the way
        // The game's leagues, and club names as long as the game's longest (13 letters).
        game->leagues = {std::make_shared<League>("Crown League", 50, 60, 30),
                         std::make_shared<League>("Royal Division", 40, 30, 15),
                         std::make_shared<League>("County League", 30, 15, 8),
                         std::make_shared<League>("Borough League", 20, 8, 4)};
        std::vector<std::string> names;
        names.reserve(102);
        for (int i = 0; i < 102; ++i)
            names.push_back("Crystalbar" + std::to_string(100 + i));
        game->clubNames = names;
        game->generateLeagues();
    }
    void TearDown() override {
        SaveLoad::setSyncToDisk(true);
        CareerFixture::TearDown();
    }

    // Plays season after season until `seasons` have been played to their last match day; each
    // season's end takes the best offer, as a rising footballer would.
    void playSeasons(int seasons) {
        MatchModel model;
        playedCareer::Alternating outcome;
        auto decide = [&outcome] { return outcome(); };
        for (int s = 0; s < seasons; ++s) {
            if (s > 0) {
                game->newSeason();
                auto offers = game->getOfferingTeams(game->player->getPlayerRanking());
                ASSERT_FALSE(offers.empty());
                game->newContract(Player::Contract(offers.back(), 30 + s, 10 + s));
            }
            // He trains a little every season, so his ranking and clubs change.
            for (auto& [name, skill] : game->player->skills)
                skill.level += 1;
            playedCareer::playSeason(*game, model, decide);
        }
    }
};

// Twenty seasons, the last one played to its end with a full match log, and the longest name a
// player can type: the file stays within 6,000 bytes.
TEST_F(RecordsSaveTest, TheTwentiethSeasonWithAFullLogStaysWithinSixThousandBytes) {
    game->startNewGame(Player::Contract(game->leagues[3]->teams[0], 8, 4), "Maximilian Alexander Bro");
    playSeasons(20);
    ASSERT_EQ(game->season, 19);
    ASSERT_EQ(game->player->seasonStats.size(), 20u);
    ASSERT_EQ(game->player->matchLog.size(), 22u) << "every match of the season";
    SaveLoad::setSyncToDisk(true);
    SaveLoad::sl()->SaveGame(*game);
    const std::string bytes = readFile(dir / "savefile.gd");
    EXPECT_LE(bytes.size(), 6000u);
    std::cout << "20th-season save: " << bytes.size() << " bytes\n";

    auto back = SaveLoad::decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(careerDump(*back), careerDump(*game));
}

// A season's log and totals agree with each other, with the table and with his money; the
// season's end keeps the place and the ranking and starts the next log empty.
TEST_F(RecordsSaveTest, ASeasonsRecordsAgreeWithTheTableAndThePay) {
    game->startNewGame(Player::Contract(game->leagues[2]->teams[3], 9, 5), "Kai");
    playSeasons(1);
    const Player& p = *game->player;
    const Player::Stats& st = *p.seasonStats[0];
    const Team& club = *game->currentTeam;
    ASSERT_EQ(p.matchLog.size(), 22u);
    int goals = 0, assists = 0, shots = 0, scored = 0, passes = 0, completed = 0, pay = 0, gf = 0, ga = 0,
        pts = 0;
    for (const auto& m : p.matchLog) {
        SCOPED_TRACE("day " + std::to_string(m.day));
        EXPECT_TRUE(game->currentLeague->teamHasGameAtDay(m.day, game->currentTeam));
        EXPECT_EQ(m.pay, 9 + 5 * m.goals);
        EXPECT_LE(m.shotsScored, m.shots);
        EXPECT_EQ(m.shotsScored, m.goals) << "his goals are his shots that went in";
        EXPECT_LE(m.passesCompleted, m.passes);
        EXPECT_GE(m.place, 1);
        goals += m.goals, assists += m.assists, shots += m.shots, scored += m.shotsScored;
        passes += m.passes, completed += m.passesCompleted, pay += m.pay;
        gf += m.scoreFor, ga += m.scoreAgainst;
        pts += m.scoreFor > m.scoreAgainst ? 2 : m.scoreFor == m.scoreAgainst ? 1 : 0;
    }
    EXPECT_EQ(st.apps, 22);
    EXPECT_EQ(
        (std::vector<int>{st.goals, st.assists, st.shots, st.shotsScored, st.passes, st.passesCompleted}),
        (std::vector<int>{goals, assists, shots, scored, passes, completed}));
    EXPECT_GT(shots + passes, 0) << "he took part";
    EXPECT_EQ(p.money, pay);
    EXPECT_EQ((std::vector<int>{club.goalsFor, club.goalsAgainst, club.points, club.gamesPlayed}),
              (std::vector<int>{gf, ga, pts, 22}));
    const int finalPlace = game->currentLeague->positionOf(game->currentTeam);
    EXPECT_EQ(p.matchLog.back().place, finalPlace);

    game->newSeason();
    EXPECT_EQ(st.place, finalPlace);
    EXPECT_EQ(st.ranking, p.getPlayerRanking());
    EXPECT_TRUE(p.matchLog.empty());
    EXPECT_EQ(p.seasonStats[1]->apps, 0);
    EXPECT_EQ(st.apps, 22) << "the season that ended keeps its totals";
}
} // namespace
