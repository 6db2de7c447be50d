#include "core/CareerFixture.h"

#include "engine/Scene.h"

#include <set>

using ControllerTest = CareerFixture;

TEST_F(ControllerTest, ThreeLeagueFilling) {
    configureLeagues({40, 30, 20});
    auto& s = script();
    // Name index before picture index, per club: always the first name left, always picture 2.
    for (int i = 0; i < 36; ++i)
        s.push({0, 2});
    game->generateLeagues();
    EXPECT_EQ(s.left(), 0u);

    const auto& all = clubNames();
    for (int li = 0; li < 3; ++li) {
        const auto& teams = game->leagues[li]->teams;
        ASSERT_EQ(teams.size(), 12u);
        for (int k = 0; k < 12; ++k) {
            EXPECT_EQ(teams[k]->teamName, all[li * 12 + k]);
            EXPECT_EQ(teams[k]->difficulty, game->leagues[li]->leagueDifficulty + 3 - k);
            EXPECT_EQ(teams[k]->teamSpriteName, "kitGreen");
            EXPECT_EQ(teams[k]->points + teams[k]->gamesPlayed, 0);
        }
    }
    EXPECT_EQ(game->clubNamesLeft().size(), 66u);
    EXPECT_EQ(game->clubNamesLeft().front(), all[36]);

    // Clubs between 20 and 25: by difficulty, then league, then list position.
    auto L2 = [&](int d) { return game->leagues[1]->teams[33 - d]; };
    auto L3 = [&](int d) { return game->leagues[2]->teams[23 - d]; };
    std::vector<std::shared_ptr<Team>> want = {L3(20), L3(21), L2(22), L3(22),
                                               L2(23), L3(23), L2(24), L2(25)};
    EXPECT_EQ(game->getRandomTeamsOfDifficulty(23), want);
    EXPECT_TRUE(game->getRandomTeamsOfDifficulty(100).empty());
    EXPECT_EQ(game->firstTeamOfDifficulty(33), game->leagues[0]->teams[10]);
    EXPECT_EQ(game->firstTeamOfDifficulty(100), game->leagues[0]->teams[0]);
}

TEST_F(ControllerTest, NamesStayUniqueAcrossCareersAndThePoolNeverRunsOut) {
    configureLeagues({40, 30, 20});
    std::set<std::string> firstTwo;
    for (int filling = 0; filling < 5; ++filling) {
        size_t before = game->clubNamesLeft().size();
        game->generateLeagues();
        std::set<std::string> names;
        for (auto& l : game->leagues)
            for (auto& t : l->teams)
                names.insert(t->teamName);
        EXPECT_EQ(names.size(), 36u) << "filling " << filling;
        // 102 -> 66 -> 30; the third filling restores the full list first.
        EXPECT_EQ(game->clubNamesLeft().size(), (before < 36 ? 102 : before) - 36);
        if (filling < 2) {
            for (auto& n : names)
                EXPECT_TRUE(firstTwo.insert(n).second) << n;
        }
    }
    configureLeagues({90, 80, 70, 60, 50, 40, 30, 20, 10}); // more clubs than names
    game->generateLeagues();
    for (auto& l : game->leagues)
        EXPECT_EQ(l->teams.size(), 12u);
}

TEST_F(ControllerTest, StartNewGame) {
    configureLeagues({40, 30, 20});
    useSaver();
    game->generateLeagues();
    auto club = game->leagues[1]->teams[4];
    game->day = 9;
    game->season = 3;
    game->startNewGame(Player::Contract(club, 12, 4), "  Kid  ");
    EXPECT_EQ(game->currentTeam, club);
    EXPECT_EQ(game->currentLeague, game->leagues[1]);
    EXPECT_EQ(game->player->playerName, "  Kid  ");
    EXPECT_EQ(game->player->contract.perGame, 12);
    ASSERT_EQ(game->player->seasonStats.size(), 1u);
    EXPECT_EQ(game->player->seasonStats[0]->season, 0);
    EXPECT_EQ(game->player->seasonStats[0]->teamName, club->teamName);
    EXPECT_EQ(game->player->seasonStats[0]->leagueName, "League 2");
    EXPECT_EQ(game->day + game->season + game->year, 0);
    for (auto& l : game->leagues)
        EXPECT_EQ(l->schedule.size(), 27u);
    EXPECT_TRUE(std::filesystem::exists(dir / "savefile.gd"));
}

TEST_F(ControllerTest, GetLeagueFallsBackToTheTopLeague) {
    configureLeagues({40, 30});
    game->generateLeagues();
    EXPECT_EQ(game->getLeague(game->leagues[1]->teams[11]), game->leagues[1]);
    EXPECT_EQ(game->getLeague(std::make_shared<Team>("Nowhere", 1, "")), game->leagues[0]);
}

TEST_F(ControllerTest, StartUpWithoutASavePreparesANewCareer) {
    configureLeagues({40, 30});
    useSaver();
    GameObject screen("NewGameScreen");
    screen.setActive(false);
    game->newGameScreen = &screen;
    Log::clear();
    game->start();
    EXPECT_TRUE(screen.activeSelf());
    EXPECT_EQ(game->leagues[0]->teams.size(), 12u);
    EXPECT_TRUE(game->leagues[0]->schedule.empty());
    EXPECT_EQ(Platform::targetFrameRate(), 30);
    EXPECT_TRUE(Platform::portrait());
    EXPECT_TRUE(logHas(Log::take(), "Save path: " + dir.string()));
}

TEST_F(ControllerTest, InASceneTheFirstControllerAndSaverServe) {
    game.reset(); // the scene's own controller takes over
    Scene scene("t");
    auto* saveObj = scene.add("SaveLoad");
    auto* sl = saveObj->addComponent<SaveLoad>();
    auto* g = scene.add("Game")->addComponent<Game>();
    g->playerSprites = {"kitRed"};
    g->leagues = {std::make_shared<League>("Top", 30, 10, 5)};
    auto* second = scene.add("Game2")->addComponent<Game>();
    scene.awakeAll();
    EXPECT_EQ(Game::game(), g);
    EXPECT_EQ(SaveLoad::sl(), sl);
    EXPECT_NE(second, Game::game());
    scene.step(1.0f / 30);
    EXPECT_EQ(g->leagues[0]->teams.size(), 12u); // start-up ran: no save, a new career is prepared
    EXPECT_EQ(scene.find("Game2"), nullptr);
}

// No offer list is ever empty: a ranking that no club's difficulty is near widens the band,
// one step each way, until it reaches the nearest clubs; a ranking with clubs in the band
// gets exactly the band.
TEST_F(ControllerTest, OffersWidenTheBandUntilAClubIsInIt) {
    game->leagues = {namedLeague("Top", 3, 50), namedLeague("Low", 3, 20)};
    game->leagues[0]->teams[2]->difficulty = 53;
    auto names = [&](int ranking) {
        std::vector<std::string> out;
        for (const auto& t : game->getOfferingTeams(ranking))
            out.push_back(t->teamName);
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names(23), (V{"Low0", "Low1", "Low2"})) << "20 is in 20..25";
    EXPECT_EQ(game->getOfferingTeams(23), game->getRandomTeamsOfDifficulty(23));
    // 57: the band 54..59 is empty; one step wider (53..60) reaches the strongest club.
    EXPECT_TRUE(game->getRandomTeamsOfDifficulty(57).empty());
    EXPECT_EQ(names(57), (V{"Top2"}));
    // 90: far above everyone; the band widens until it reaches 53, lowest difficulty first.
    EXPECT_EQ(names(90), (V{"Top2"}));
    // 35: 32..37 is empty; the clubs of 20 are nearer (the band reaches 20..49 first).
    EXPECT_EQ(names(35), (V{"Low0", "Low1", "Low2"}));
    // 39: 36..41 is empty; 27..50 reaches the clubs of 50 first.
    EXPECT_EQ(names(39), (V{"Top0", "Top1"}));
    game->leagues.clear();
    EXPECT_TRUE(game->getOfferingTeams(23).empty()) << "no clubs at all";
}

TEST_F(ControllerTest, APositionForShowingLeavesTheClubListAlone) {
    auto league = namedLeague("L", 4);
    league->teams[3]->points = 6;
    league->teams[1]->points = 4;
    const auto before = league->teams;
    EXPECT_EQ(league->positionOf(league->teams[3]), 1);
    EXPECT_EQ(league->positionOf(league->teams[1]), 2);
    EXPECT_EQ(league->positionOf(league->teams[0]), 3) << "level clubs keep their order";
    EXPECT_EQ(league->teams, before);
    EXPECT_EQ(league->positionOf(std::make_shared<Team>("Elsewhere", 1, "")), 0);
}
