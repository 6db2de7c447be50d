#include "scenes/MainScene.h"

#include "ads/AdsHandler.h"
#include "ads/GDPR.h"
#include "ads/InitializeAdsScript.h"
#include "core/Game.h"
#include "matchday/LowEnergyScreen.h"
#include "matchday/MainScreen.h"
#include "matchday/MatchScreen.h"
#include "matchday/PostGameScreen.h"
#include "matchday/PreGameScreen.h"
#include "save/CareerTransfer.h"
#include "save/SaveLoad.h"
#include "scenes/AdScenes.h"
#include "scenes/GameData.h"
#include "scenes/MatchEventLayout.h"
#include "scenes/ShopCatalogue.h"
#include "scenes/layouts/Layouts.h"
#include "screens/ChooseTeamScreen.h"
#include "screens/EndOfSeasonScreen.h"
#include "screens/HowToPlayScreen.h"
#include "screens/LoadProblemScreen.h"
#include "screens/NewGameScreen.h"
#include "screens/SettingsScreen.h"
#include "screens/ShopScreen.h"
#include "screens/StatsScreen.h"
#include "screens/TableScreen.h"
#include "screens/TrainScreen.h"

void buildMainScene(Scene& scene) {
    using namespace layouts;
    // The saver before the controller: the controller's start asks it for the career.
    scene.add("SaveLoad")->addComponent<SaveLoad>();
    // The ad handler initialises the advertising SDK with the stored consent; the second ad
    // service starts with the scene.
    scene.add("AdsHandler")->addComponent<AdsHandler>();
    scene.add("InitializeAdsScript")->addComponent<InitializeAdsScript>();
    GameObject* gameObj = scene.add("Game");
    auto* game = gameObj->addComponent<Game>();
    game->leagues = gamedata::leagues();
    game->playerSprites = gamedata::playerSprites();
    game->clubNames = gamedata::clubNames();
    game->itemCategories = shopCatalogue();

    // The screens, in the order they are drawn: each is a top-level object named after its
    // class, on a Layer of its own, hidden until shown.
    gamedata::EnergyFills fills = gamedata::energyFills();
    MainScreen* main = buildMain(scene, fills);
    TableScreen* table = buildTable(scene);
    PreGameScreen* preGame = buildPreGame(scene);
    MatchScreen* match = buildMatch(scene);
    PostGameScreen* postGame = buildPostGame(scene);
    match->postGameScreen = postGame;
    postGame->tableScreen = table;
    ChooseTeamScreen* chooseTeam = buildChooseTeam(scene);
    NewGameScreen* newGame = buildNewGame(scene);

    main->tableScreen = table;
    preGame->tableScreen = table;
    newGame->chooseTeamScreen = chooseTeam;

    TrainScreen* train = buildTrain(scene, fills);
    ShopScreen* shop = buildShop(scene);
    StatsScreen* stats = buildStats(scene);
    EndOfSeasonScreen* endOfSeason = buildEndOfSeason(scene);
    CareerTransfer* transfer = nullptr;
    SettingsScreen* settings = buildSettings(scene, &transfer);
    transfer->game = game;
    // From Settings: the rules, and the consent question of the first start again.
    settings->howToPlayScreen = buildHowToPlay(scene);
    settings->consentScreen = buildConsentScreen(scene);
    main->settingsScreen = settings;
    main->shopScreen = shop;
    main->statsScreen = stats;
    main->endOfSeasonScreen = endOfSeason;
    table->endOfSeasonScreen = endOfSeason;
    endOfSeason->chooseTeamScreen = chooseTeam;

    // The overlays last: they draw over every screen, the ads over everything, and the
    // notice of a save that failed over the ads.
    LowEnergyScreen* lowEnergy = buildLowEnergy(scene);
    buildAdOverlay(scene);
    addLoadNote(*newGame);
    LoadProblemScreen* loadProblem = buildLoadProblem(scene);
    game->loadProblemScreen = loadProblem;
    game->chooseTeamScreen = chooseTeam;
    buildNotice(scene);

    // The ways that pass the screens by: the training, the match day, the low-energy warning.
    main->trainScreen = train;
    main->preGameScreen = preGame;
    main->lowEnergyScreen = lowEnergy;
    train->lowEnergyScreen = lowEnergy;
    lowEnergy->preGameScreen = preGame;

    // The career, handed to every screen that shows or changes it.
    main->game = game;
    table->game = game;
    preGame->game = game;
    postGame->game = game;
    chooseTeam->game = game;
    train->game = game;
    shop->game = game;
    stats->game = game;
    endOfSeason->game = game;
    settings->game = game;
    lowEnergy->game = game;
    loadProblem->game = game;

    game->mainScreen = main;
    game->matchScreen = match;
    match->game = game;
    game->newGameScreen = newGame->gameObject();

    // The pass and shot mini-game, switched off until the match hands a chance over.
    match->matchEvent = buildMatchEvent(scene);

    scene.awakeAll();
}
