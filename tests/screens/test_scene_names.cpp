// Every name the code and the scenarios look up exists where it is looked up: the layout is
// data, so a renamed or misplaced object would otherwise only show as a dead button.
#include "CareerScreensFixture.h"

#include "engine/Picture.h"
#include "engine/Wiring.h"
#include "matchday/EventPanel.h"
#include "matchday/LowEnergyScreen.h"
#include "matchday/MainScreen.h"
#include "matchday/MatchScreen.h"
#include "matchday/PostGameScreen.h"
#include "matchday/PreGameScreen.h"
#include "scenes/AdScenes.h"
#include "scenes/Scenes.h"
#include "scenes/ScriptCommands.h"
#include "screens/ChooseTeamScreen.h"
#include "screens/EndOfSeasonScreen.h"
#include "screens/NewGameScreen.h"
#include "screens/SettingsScreen.h"
#include "screens/ShopScreen.h"
#include "screens/StatsScreen.h"
#include "screens/TableScreen.h"
#include "screens/TrainScreen.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {
// Checks names held outside the scene's layout against the live object tree, in four forms: a
// fixed list of paths, the links that components register, the child labels of row templates, and
// the paths in scenario files. Those four tests first call showEverything, because rows inside
// lists can be looked up only once they exist, and then query the tree through the fixture's
// driver. Most checks are non-fatal, so one run lists every wrong name. The last test works
// differently: it gives up the fixture's driver and starts its own from the startup scene, once
// for each stored consent answer.
class SceneNames : public CareerScreensFixture {
protected:
    // A running career in its second season with every screen shown, so every list has rows
    // (the statistics two).
    void showEverything() {
        // The career and its second season come before any screen is shown, so the screens are
        // shown with that state already in place. In the opposite order they would be shown
        // without a second season to list.
        startCareer();
        game().newSeason();
        // Only direct children of the root are tried, and those without a Screen component are
        // passed over.
        for (auto& top : d->scene()->root().children())
            if (auto* s = top->getComponent<Screen>()) s->Show();
        // Switched on through its object and after the loop, so that it is active for the frame
        // below whatever the Show calls did to it.
        d->find("NewGameScreen")->setActive(true);
        d->frames(1);
    }
    // Looks up each name from the template itself, so a label that sits elsewhere in the scene
    // does not count. A null template ends this helper only, not the test that called it; `what`
    // tells the reader which row failed.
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
        "MainScreen/EnergyPanel",
        // Ads: the handler, the second service, the overlay and its banners.
        "AdsHandler",
        "InitializeAdsScript",
        "AdOverlay/closeAd",
        "AdOverlay/clickAd",
        "AdBanners/bannerStrip",
        "AdBanners/bannerView",
        "TrainScreen/confirmTrainObj/watchAdTraining",
        // Match day.
        "PreGameScreen/showTable",
        "PreGameScreen/leagueNameText",
        "PreGameScreen/gamePanelHolder",
        "TableScreen/lowerRightButton",
        "TableScreen/backButton",
        "TableScreen/buttonText",
        "TableScreen/leagueNameText",
        "TableScreen/teamEntryHolder/*[11]",
        "MatchScreen/teamName1Text",
        "MatchScreen/teamName2Text",
        "MatchScreen/team1ScoreText",
        "MatchScreen/team2ScoreText",
        "MatchScreen/clockText",
        "MatchScreen/messageText",
        "MatchScreen/eventHolder",
        "MatchScreen/buttons/pause",
        "MatchScreen/buttons/speed1x",
        "MatchScreen/buttons/speed2x",
        "MatchScreen/buttons/speed3x",
        "MatchScreen/buttons/setSpeed",
        "MatchScreen/continueButton",
        "PostGameScreen/leagueNameText",
        "PostGameScreen/gamePanelHolder",
        "PostGameScreen/showTable",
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
        "SettingsScreen/toggleSound",
        "SettingsScreen/consentText",
        "SettingsScreen/showConsent",
        "SettingsScreen/showHowToPlay",
        "SettingsScreen/showHints",
        "SettingsScreen/exportCareer",
        "SettingsScreen/importCareer",
        "HowToPlayScreen/pressBack",
        "HowToPlayScreen/sectionHolder/section0/sectionText",
        // The consent question, asked again from Settings.
        "GDPR/mainPanel/onYesClick",
        "GDPR/mainPanel/onNoClick",
        "GDPR/mainPanel/onPLClick",
        "GDPR/mainPanel/onCloseClick",
        "GDPR/yesPanel/onCloseClick",
        "GDPR/noPanel/onCloseClick",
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

TEST_F(SceneNames, EveryRegisteredLinkIsSetToTheObjectItNames) {
    showEverything();
    int wires = 0;
    d->scene()->root().visit([&](GameObject& o) {
        for (const auto& c : o.components()) {
            // A fresh Wiring for each component keeps its links apart from those of the component
            // before; a shared one would check old links again and report them under the wrong
            // object.
            Wiring w;
            c->wire(w);
            for (const auto& wire : w.wires) {
                ++wires;
                const std::string where = Driver::pathOf(o) + " ." + wire.name;
                // An unset link is reported and skipped, because the name check below reads
                // through the target. The failure is non-fatal, so the remaining links are still
                // checked.
                if (!wire.target) {
                    ADD_FAILURE() << where << " is not set";
                    continue;
                }
                EXPECT_TRUE(Wiring::namesMatch(wire.name, wire.target->name))
                    << where << " points at " << Driver::pathOf(*wire.target);
            }
        }
    });
    // Without this the test would pass with nothing checked if no component registered a link.
    EXPECT_GT(wires, 0);
}

TEST_F(SceneNames, EveryRowTemplateHasTheLabelsTheCodeReads) {
    showEverything();
    auto* main = component<MainScreen>("MainScreen");
    ASSERT_NE(main, nullptr);
    // The fills are held as picture names, not as links, so the wiring test cannot catch a wrong
    // one; each has to be found among the pictures.
    for (const std::string& pic : {main->redEnergyFill, main->greenEnergyFill, main->yellowEnergyFill})
        EXPECT_NE(Pictures::find(pic), nullptr) << pic;

    auto* game = Game::game();
    EXPECT_EQ(game->leagues.size(), 4u);
    EXPECT_FALSE(game->itemCategories.empty());
    // Fatal when empty, since the loop below would otherwise pass without looking at a single
    // picture.
    ASSERT_FALSE(game->playerSprites.empty());
    for (const auto& pic : game->playerSprites)
        EXPECT_NE(Pictures::find(pic), nullptr) << pic;

    auto* choose = component<ChooseTeamScreen>("ChooseTeamScreen");
    ASSERT_NE(choose, nullptr);
    expectChildren(choose->teamEntryTemplate, "offer row",
                   {"TeamName", "LeagueName", "Strength", "PerGame", "PerGoal"});
    EXPECT_NE(choose->teamEntryTemplate->getComponent<Button>(), nullptr);
    // Templates stand beside their lists, never in them.
    EXPECT_NE(choose->teamEntryTemplate->parent(), choose->teamEntryHolder.get());

    auto* table = component<TableScreen>("TableScreen");
    ASSERT_NE(table, nullptr);
    expectChildren(table->teamEntryTemplate, "table row",
                   {"PosText", "NameText", "GPText", "GFText", "GAText", "GDText", "PointsText"});
    EXPECT_NE(table->teamEntryTemplate->parent(), table->teamEntryHolder.get());

    auto* pre = component<PreGameScreen>("PreGameScreen");
    ASSERT_NE(pre, nullptr);
    expectChildren(pre->gamePanelTemplate, "fixture row", {"TeamName1", "TeamName2"});

    auto* match = component<MatchScreen>("MatchScreen");
    ASSERT_NE(match, nullptr);
    expectChildren(match->eventPanelTemplate, "goal marker", {"Text"});
    // Fatal because the next line reads `images` through this same component.
    ASSERT_NE(match->eventPanelTemplate->getComponent<EventPanel>(), nullptr);
    EXPECT_FALSE(match->eventPanelTemplate->getComponent<EventPanel>()->images.empty());
    EXPECT_NE(match->eventPanelTemplate->parent(), match->eventHolder.get());
    EXPECT_FALSE(match->messagePanelImages.empty());
    // Eight is a lower bound for each of the four lists, so lines may be added freely but not cut
    // below it.
    for (const auto* lines :
         {&match->attackStrings1, &match->attackStrings2, &match->scoreStrings, &match->missStrings})
        EXPECT_GE(lines->size(), 8u);

    auto* post = component<PostGameScreen>("PostGameScreen");
    ASSERT_NE(post, nullptr);
    expectChildren(post->gamePanelTemplate, "result row",
                   {"TeamName1", "TeamName2", "ResultTeam1", "ResultTeam2"});
    EXPECT_NE(post->gamePanelTemplate->parent(), post->gamePanelHolder.get());

    auto* shop = component<ShopScreen>("ShopScreen");
    ASSERT_NE(shop, nullptr);
    expectChildren(shop->itemPanelTemplate, "shop row", {"Item Name", "Item Desc", "BuyButton"});

    auto* stats = component<StatsScreen>("StatsScreen");
    ASSERT_NE(stats, nullptr);
    expectChildren(stats->seasonEntryTemplate, "season row",
                   {"LeagueText", "TeamText", "GoalsText", "AssistsText", "PointsText"});
}

TEST_F(SceneNames, EveryPathTheScenariosUseExists) {
    // The commands whose first argument is an object's path, as the runner's own table says.
    registerGameScenes();
    // Built from the argument text of each command. `PATH` alone or `PATH ` followed by more
    // counts; the space in the second form keeps out a longer word that merely begins with those
    // letters.
    std::set<std::string> pathCommands;
    for (const ScriptCommand& c : ScriptCommands::all())
        if (c.args == "PATH" || c.args.rfind("PATH ", 0) == 0) pathCommands.insert(c.name);
    // If the wording of the argument text changed, the set would lose commands and their lines
    // would be skipped in silence. These four known ones make that show.
    for (const char* known : {"tap", "expect", "until", "rect"})
        EXPECT_EQ(pathCommands.count(known), 1u) << known << " takes a path";

    showEverything();
    namespace fs = std::filesystem;
    // Found from this source file's own path: two steps up from
    // `tests/screens/test_scene_names.cpp` gives `tests`, and `scenarios` lies beside `screens`.
    // Moving this file to another depth breaks the lookup.
    fs::path dirOfScenarios = fs::path(__FILE__).parent_path().parent_path() / "scenarios";
    ASSERT_TRUE(fs::is_directory(dirOfScenarios)) << dirOfScenarios;
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(dirOfScenarios)) {
        // Only `.scn` files directly in the folder are read; the iterator does not go into
        // subfolders.
        if (entry.path().extension() != ".scn") continue;
        std::ifstream in(entry.path());
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            // Scenarios of other scenes (the engine's demo) are not the main scene's business.
            if (n == 1 && line.rfind("# scene: ", 0) == 0 && line != "# scene: Main") break;
            // Only the first two words matter, so the text after a path is ignored. A blank line
            // leaves `cmd` empty and a comment gives `#`; neither is a path command, so both are
            // skipped below.
            std::istringstream words(line);
            std::string cmd, path;
            words >> cmd >> path;
            if (!pathCommands.count(cmd)) continue;
            ++checked;
            EXPECT_NE(d->find(path), nullptr) << entry.path().filename().string() << ":" << n << " " << path;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(SceneNames, TheStartupSceneAsksForConsentUntilItIsAnswered) {
    d.reset(); // one game at a time: the controller is a single shared instance
    struct Case {
        const char* stored; // result_gdpr, or null for none
        const char* scene;
    };
    // Any answer, whatever number it left, counts as answered.
    for (Case c : {Case{nullptr, kConsentScene}, Case{"0", kConsentScene}, Case{"1", kMainScene},
                   Case{"2", kMainScene}, Case{"-1", kMainScene}}) {
        // Each round starts without the file, or the null case would read an answer left from
        // before. For `"2"` the next line writes `{"result_gdpr": 2}`, and the temporary stream
        // closes at the end of that statement, before the driver starts.
        std::filesystem::remove(dir + "/prefs.json");
        if (c.stored) std::ofstream(dir + "/prefs.json") << "{\"result_gdpr\": " << c.stored << "}";
        // Declared inside the loop so that it is destroyed before the next round makes another,
        // which keeps to one game at a time.
        Driver startup(dir, 1, kStartupScene);
        startup.start();
        ASSERT_NE(startup.scene(), nullptr);
        EXPECT_EQ(startup.scene()->name(), c.scene) << (c.stored ? c.stored : "none");
    }
    // The preferences of the last round, with the answer -1, are still on disk, so this start goes
    // past the consent question. No career was started in this test, hence the new-career screen.
    Driver startup(dir, 1, kStartupScene);
    startup.start();
    EXPECT_TRUE(startup.visible("NewGameScreen/startNewGame"));
}
} // namespace
