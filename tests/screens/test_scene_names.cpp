// Every name the code and the scenarios look up exists where it is looked up: the layout is
// data, so a renamed or misplaced object would otherwise only show as a dead button.
#include "CareerScreensFixture.h"

#include "engine/Picture.h"
#include "matchday/LowEnergyScreen.h"
#include "matchday/MainScreen.h"
#include "screens/ChooseTeamScreen.h"
#include "screens/EndOfSeasonScreen.h"
#include "screens/NewGameScreen.h"
#include "screens/PreGameScreen.h"
#include "screens/SettingsScreen.h"
#include "screens/ShopScreen.h"
#include "screens/StatsScreen.h"
#include "screens/TableScreen.h"
#include "screens/TrainScreen.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
class SceneNames : public CareerScreensFixture {
protected:
    // A running career with every screen shown, so every list has rows.
    void showEverything() {
        startCareer();
        for (auto& top : d->scene()->root().children())
            if (auto* s = top->getComponent<Screen>()) s->Show();
        d->find("NewGameScreen")->setActive(true);
        d->frames(1);
    }
    void expectChildren(const Ref<GameObject>& parent, const char* what,
                        std::initializer_list<const char*> names) {
        ASSERT_TRUE(parent) << what;
        for (const char* n : names)
            EXPECT_NE(parent->find(n), nullptr) << what << " has no " << n;
    }
};

TEST_F(SceneNames, TheNamedObjectsOfEveryScreenExist) {
    showEverything();
    const char* paths[] = {
        "Game",
        "SaveLoad",
        // The new career.
        "NewGameScreen/nameInput",
        "NewGameScreen/nameTooShortText",
        "NewGameScreen/startNewGame",
        "ChooseTeamScreen/teamEntryHolder/*[0]",
        "ChooseTeamScreen/confirmObj/confirmSelection",
        "ChooseTeamScreen/confirmObj/cancelSelection",
        "ChooseTeamScreen/teamNameConfirmText",
        "ChooseTeamScreen/leagueNameConfirmText",
        "ChooseTeamScreen/perGameConfirmText",
        "ChooseTeamScreen/perGoalConfirmText",
        // The hub.
        "MainScreen/playerNameText",
        "MainScreen/ageText",
        "MainScreen/energyText",
        "MainScreen/moneyText",
        "MainScreen/shootingPowerText",
        "MainScreen/passingPowerText",
        "MainScreen/finesseText",
        "MainScreen/staminaText",
        "MainScreen/speedText",
        "MainScreen/strengthText",
        "MainScreen/eventText1",
        "MainScreen/eventText2",
        "MainScreen/eventText3",
        "MainScreen/teamButtonText",
        "MainScreen/nextButtonText",
        "MainScreen/energyFillImage",
        "MainScreen/perGameText",
        "MainScreen/perGoalText",
        "MainScreen/showLeagueScreen",
        "MainScreen/showTrainScreen",
        "MainScreen/showShopScreen",
        "MainScreen/showStatScreen",
        "MainScreen/showSettingsScreen",
        "MainScreen/nextDay",
        "LowEnergyScreen/titleText",
        "LowEnergyScreen/Hide",
        "LowEnergyScreen/watchAdEnergy",
        // Match day.
        "PreGameScreen/showTable",
        "PreGameScreen/leagueNameText",
        "PreGameScreen/gamePanelHolder",
        "TableScreen/lowerRightButton",
        "TableScreen/backButton",
        "TableScreen/buttonText",
        "TableScreen/leagueNameText",
        "TableScreen/teamEntryHolder/*[11]",
        // Training, shop, statistics, season review, settings.
        "TrainScreen/trainShoot",
        "TrainScreen/trainPass",
        "TrainScreen/trainFinesse",
        "TrainScreen/trainStamina",
        "TrainScreen/trainSpeed",
        "TrainScreen/trainStrength",
        "TrainScreen/confirmTrainObj/confirmTrain",
        "TrainScreen/confirmTrainObj/cancelTrain",
        "TrainScreen/trainingResultObj/closeTrainingResult",
        "TrainScreen/pressBack",
        "ShopScreen/itemHolder/*[0]/BuyButton",
        "ShopScreen/pressBack",
        "StatsScreen/pressBack",
        "StatsScreen/*[0]",
        "EndOfSeasonScreen/advance",
        "SettingsScreen/checkStartNewGame",
        "SettingsScreen/confirmStartNewGameObj/confirmStartNewGame",
        "SettingsScreen/confirmStartNewGameObj/cancelStartNewGame",
        "SettingsScreen/pressBack",
        // The mini-game, switched off between events.
        "MatchEvent",
        "MatchEvent/passField",
        "MatchEvent/shootField",
        "MatchEvent/playersHolder",
        "MatchEvent/goalie",
        "MatchEvent/player",
        "MatchEvent/endOverlay/goalPanel",
        "MatchEvent/endOverlay/passPanel",
        "MatchEvent/endOverlay/missPanel",
        "MatchEvent/Ball",
        "MatchEvent/Ball/arrow",
        "MatchEvent/Ball/curveArrowPivot/curveArrow",
    };
    for (const char* p : paths)
        EXPECT_NE(d->find(p), nullptr) << p;
}

TEST_F(SceneNames, EveryFieldIsWiredAndEveryRowHasTheLabelsTheCodeReads) {
    showEverything();
    auto* main = component<MainScreen>("MainScreen");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->settingsScreen && main->shopScreen && main->statsScreen && main->endOfSeasonScreen &&
                main->tableScreen);
    EXPECT_TRUE(main->playerNameText && main->ageText && main->energyText && main->moneyText);
    EXPECT_TRUE(main->shootingPowerText && main->passingPowerText && main->finesseText && main->staminaText &&
                main->speedText && main->strengthText);
    EXPECT_TRUE(main->eventText1 && main->eventText2 && main->eventText3 && main->teamButtonText &&
                main->nextButtonText && main->energyFillImage && main->perGameText && main->perGoalText);
    for (const std::string& pic : {main->redEnergyFill, main->greenEnergyFill, main->yellowEnergyFill})
        EXPECT_NE(Pictures::find(pic), nullptr) << pic;

    auto* game = Game::game();
    EXPECT_TRUE(game->mainScreen && game->preGameScreen && game->newGameScreen);
    EXPECT_EQ(game->leagues.size(), 4u);
    EXPECT_FALSE(game->itemCategories.empty());
    ASSERT_FALSE(game->playerSprites.empty());
    for (const auto& pic : game->playerSprites)
        EXPECT_NE(Pictures::find(pic), nullptr) << pic;

    auto* low = LowEnergyScreen::ui();
    ASSERT_NE(low, nullptr);
    EXPECT_TRUE(low->titleText);

    auto* newGame = component<NewGameScreen>("NewGameScreen");
    ASSERT_NE(newGame, nullptr);
    EXPECT_TRUE(newGame->chooseTeamScreen && newGame->nameInput && newGame->nameTooShortText);

    auto* choose = component<ChooseTeamScreen>("ChooseTeamScreen");
    ASSERT_NE(choose, nullptr);
    EXPECT_TRUE(choose->teamEntryHolder && choose->confirmObj && choose->teamNameConfirmText &&
                choose->leagueNameConfirmText && choose->perGameConfirmText && choose->perGoalConfirmText);
    expectChildren(choose->teamEntryTemplate, "offer row", {"TeamName", "LeagueName", "PerGame", "PerGoal"});
    EXPECT_NE(choose->teamEntryTemplate->getComponent<Button>(), nullptr);
    // Templates stand beside their lists, never in them.
    EXPECT_NE(choose->teamEntryTemplate->parent(), choose->teamEntryHolder.get());

    auto* table = component<TableScreen>("TableScreen");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->endOfSeasonScreen && table->leagueNameText && table->teamEntryHolder &&
                table->buttonText && table->lowerRightButton && table->backButton);
    expectChildren(table->teamEntryTemplate, "table row",
                   {"PosText", "NameText", "GPText", "GFText", "GAText", "GDText", "PointsText"});
    EXPECT_NE(table->teamEntryTemplate->parent(), table->teamEntryHolder.get());

    auto* pre = component<PreGameScreen>("PreGameScreen");
    ASSERT_NE(pre, nullptr);
    EXPECT_TRUE(pre->leagueNameText && pre->gamePanelHolder && pre->tableScreen);
    expectChildren(pre->gamePanelTemplate, "fixture row", {"TeamName1", "TeamName2"});

    auto* shop = component<ShopScreen>("ShopScreen");
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->itemHolder);
    expectChildren(shop->itemPanelTemplate, "shop row", {"Item Name", "Item Desc", "BuyButton"});

    auto* stats = component<StatsScreen>("StatsScreen");
    ASSERT_NE(stats, nullptr);
    EXPECT_TRUE(stats->statsEntryHolder);
    expectChildren(stats->seasonEntryTemplate, "season row",
                   {"LeagueText", "TeamText", "GoalsText", "AssistsText", "PointsText"});

    auto* train = TrainScreen::ui();
    ASSERT_NE(train, nullptr);
    EXPECT_TRUE(train->shootPowerText && train->passPowerText && train->finesseText && train->staminaText &&
                train->speedText && train->strengthText && train->confirmTrainObj &&
                train->trainingResultObj && train->trainingResultText);

    auto* season = component<EndOfSeasonScreen>("EndOfSeasonScreen");
    ASSERT_NE(season, nullptr);
    EXPECT_TRUE(season->chooseTeamScreen && season->leagueNameText && season->champText &&
                season->teamPositionText && season->topScorerText && season->playerStatsText);

    auto* settings = component<SettingsScreen>("SettingsScreen");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->confirmStartNewGameObj);
}

TEST_F(SceneNames, EveryPathTheScenariosUseExists) {
    showEverything();
    namespace fs = std::filesystem;
    fs::path dirOfScenarios = fs::path(__FILE__).parent_path().parent_path() / "scenarios";
    ASSERT_TRUE(fs::is_directory(dirOfScenarios)) << dirOfScenarios;
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(dirOfScenarios)) {
        if (entry.path().extension() != ".scn") continue;
        std::ifstream in(entry.path());
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            // Scenarios of other scenes (the engine's demo) are not the main scene's business.
            if (n == 1 && line.rfind("# scene: ", 0) == 0 && line != "# scene: Main") break;
            std::istringstream words(line);
            std::string cmd, path;
            words >> cmd >> path;
            if (cmd != "tap" && cmd != "type" && cmd != "expect" && cmd != "visible" && cmd != "hidden" &&
                cmd != "until")
                continue;
            ++checked;
            EXPECT_NE(d->find(path), nullptr) << entry.path().filename().string() << ":" << n << " " << path;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(SceneNames, TheStartupSceneLeadsToTheMainScene) {
    d.reset(); // one game at a time: the controller is a single shared instance
    Driver startup(dir, 1, kStartupScene);
    startup.start();
    startup.frames(2);
    ASSERT_NE(startup.scene(), nullptr);
    EXPECT_EQ(startup.scene()->name(), kMainScene);
    EXPECT_TRUE(startup.visible("NewGameScreen/startNewGame"));
}
} // namespace
