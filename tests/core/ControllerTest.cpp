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

    const auto& all = MyUtils::allTeamNames();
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
    EXPECT_EQ(MyUtils::teamNames.size(), 66u);
    EXPECT_EQ(MyUtils::teamNames.front(), all[36]);

    // Clubs between 20 and 25: by difficulty, then league, then list position.
    auto L2 = [&](int d) { return game->leagues[1]->teams[33 - d]; };
    auto L3 = [&](int d) { return game->leagues[2]->teams[23 - d]; };
    std::vector<std::shared_ptr<Team>> want = {L3(20), L3(21), L2(22), L3(22),
                                               L2(23), L3(23), L2(24), L2(25)};
    EXPECT_EQ(game->getRandomTeamsOfDifficulty(23), want);
    EXPECT_TRUE(game->getRandomTeamsOfDifficulty(100).empty());
    EXPECT_EQ(game->getRandomTeamOfDifficulty(33), game->leagues[0]->teams[10]);
    EXPECT_EQ(game->getRandomTeamOfDifficulty(100), game->leagues[0]->teams[0]);
}

TEST_F(ControllerTest, NamesStayUniqueAcrossCareersAndThePoolNeverRunsOut) {
    configureLeagues({40, 30, 20});
    std::set<std::string> firstTwo;
    for (int filling = 0; filling < 5; ++filling) {
        size_t before = MyUtils::teamNames.size();
        game->generateLeagues();
        std::set<std::string> names;
        for (auto& l : game->leagues)
            for (auto& t : l->teams)
                names.insert(t->teamName);
        EXPECT_EQ(names.size(), 36u) << "filling " << filling;
        // 102 -> 66 -> 30; the third filling restores the full list first.
        EXPECT_EQ(MyUtils::teamNames.size(), (before < 36 ? 102 : before) - 36);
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
