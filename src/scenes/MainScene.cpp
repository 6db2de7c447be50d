#include "scenes/MainScene.h"

#include "core/Game.h"
#include "matchday/LowEnergyScreen.h"
#include "matchday/MainScreen.h"
#include "save/SaveLoad.h"
#include "scenes/GameData.h"
#include "scenes/Kit.h"
#include "scenes/MatchEventLayout.h"
#include "scenes/ShopCatalogue.h"
#include "screens/ChooseTeamScreen.h"
#include "screens/NewGameScreen.h"
#include "screens/PreGameScreen.h"
#include "screens/TableScreen.h"

#include "scenes/ExtraScreens.h"
#include "screens/EndOfSeasonScreen.h"
#include "screens/SettingsScreen.h"
#include "screens/ShopScreen.h"
#include "screens/StatsScreen.h"

namespace {
using kit::theme;

constexpr float kW = kRefWidth;
constexpr float kContent = kW - 2 * kit::kMargin;

GameObject* card(GameObject* parent, const std::string& name, float y, float h) {
    auto* img = kit::image(parent, name, theme().panel, 28);
    return kit::top(img->gameObject(), y, h, kit::kMargin, kit::kMargin);
}

template <class T> void bind(Button* b, T* screen, void (T::*op)()) {
    Ref<T> s(screen);
    b->addListener([s, op] {
        if (s) (s.get()->*op)();
    });
}

// The caption label of a button, renamed after the field that points at it.
Label* caption(Button* b, const std::string& name) {
    GameObject* t = b->gameObject()->find("Text");
    t->name = name;
    return t->getComponent<Label>();
}

// --- MainScreen -------------------------------------------------------------------------

MainScreen* buildMain(Scene& scene, const gamedata::EnergyFills& fills) {
    GameObject* o = kit::screen(scene, "MainScreen");
    auto* s = o->addComponent<MainScreen>();
    const auto& t = theme();

    // Who: name, age, money, club.
    GameObject* who = card(o, "PlayerPanel", 40, 330);
    // The name has the card's whole width: a typed name can be long.
    auto* name =
        kit::at(kit::label(who, "playerNameText", "", 60, TextAlign::Left), 32, 16, kContent - 64, 90);
    name->bold = true;
    name->richText = false; // typed by the user
    s->playerNameText = name;
    s->ageText =
        kit::at(kit::label(who, "ageText", "", kit::kBody, TextAlign::Left, t.textDim), 32, 106, 400, 70);
    s->moneyText = kit::at(kit::label(who, "moneyText", "", kit::kTitle, TextAlign::Right, t.accent), 480,
                           100, kContent - 512, 80);
    s->moneyText->bold = true;
    Button* team = kit::at(kit::button(who, "teamButton", "", kit::Style::Plain), 24, 190, 640, 126);
    s->teamButtonText = caption(team, "teamButtonText");
    Button* settings = kit::at(kit::button(who, "showSettingsScreen", "Settings", kit::Style::Secondary), 680,
                               190, kContent - 704, 126);
    bind(settings, s, &MainScreen::showSettingsScreen);
    // The club's name leads to its table.
    bind(team, s, &MainScreen::showLeagueScreen);

    // Energy.
    GameObject* energy = card(o, "EnergyPanel", 390, 170);
    kit::at(kit::label(energy, "EnergyCaption", "ENERGY", kit::kBody, TextAlign::Left, t.textDim), 40, 10,
            300, 70);
    s->energyText =
        kit::at(kit::label(energy, "energyText", "", kit::kBody, TextAlign::Right), 600, 10, 344, 70);
    s->energyText->bold = true;
    GameObject* bar =
        kit::top(kit::image(energy, "EnergyBar", Color{0, 0, 0, 0.35f}, 20)->gameObject(), 90, 56, 40, 40);
    auto* fill = kit::image(bar, "energyFillImage", Color::white(), 20);
    fill->picture = fills.green;
    s->energyFillImage = fill;
    s->redEnergyFill = fills.red;
    s->greenEnergyFill = fills.green;
    s->yellowEnergyFill = fills.yellow;

    // Skills, in the order of the skill names.
    GameObject* skills = card(o, "SkillPanel", 580, 500);
    kit::at(kit::label(skills, "SkillsCaption", "SKILLS", kit::kBody, TextAlign::Left, t.textDim), 40, 10,
            400, 70);
    struct SkillRow {
        const char* caption;
        const char* field;
        Ref<Label> MainScreen::*target;
    };
    const SkillRow rows[] = {
        {"Shooting", "shootingPowerText", &MainScreen::shootingPowerText},
        {"Passing", "passingPowerText", &MainScreen::passingPowerText},
        {"Finesse", "finesseText", &MainScreen::finesseText},
        {"Stamina", "staminaText", &MainScreen::staminaText},
        {"Speed", "speedText", &MainScreen::speedText},
        {"Strength", "strengthText", &MainScreen::strengthText},
    };
    for (int i = 0; i < 6; ++i) {
        float y = 85 + i * 68.0f;
        kit::at(kit::label(skills, std::string(rows[i].caption) + "Caption", rows[i].caption, kit::kBody,
                           TextAlign::Left),
                40, y, 400, 68);
        s->*rows[i].target =
            kit::at(kit::label(skills, rows[i].field, "", kit::kBody, TextAlign::Right), 440, y, 504, 68);
    }

    // Contract on the left, the next fixture on the right.
    GameObject* pay = kit::top(kit::image(o, "ContractPanel", t.panel, 28)->gameObject(), 1100, 260,
                               kit::kMargin, kW / 2 + 12);
    kit::at(kit::label(pay, "ContractCaption", "CONTRACT", kit::kBody, TextAlign::Left, t.textDim), 32, 14,
            400, 70);
    s->perGameText =
        kit::at(kit::label(pay, "perGameText", "", kit::kBody, TextAlign::Left), 32, 94, 440, 70);
    s->perGoalText =
        kit::at(kit::label(pay, "perGoalText", "", kit::kBody, TextAlign::Left), 32, 170, 440, 70);

    GameObject* next = kit::top(kit::image(o, "NextGamePanel", t.panel, 28)->gameObject(), 1100, 260,
                                kW / 2 + 12, kit::kMargin);
    s->eventText1 = kit::at(kit::label(next, "eventText1", "", kit::kBody, TextAlign::Center, t.textDim), 16,
                            14, 436, 70);
    // Not bold: "VS " and the longest club names must fit the half-width card.
    s->eventText2 = kit::at(kit::label(next, "eventText2", "", kit::kBody), 12, 94, 444, 70);
    s->eventText3 = kit::at(kit::label(next, "eventText3", "", kit::kBody, TextAlign::Center, t.accent), 16,
                            170, 436, 70);

    // The other screens, then the day's button within thumb reach.
    struct Nav {
        const char* name;
        const char* text;
        void (MainScreen::*op)();
    };
    const Nav nav[] = {
        {"showLeagueScreen", "Table", &MainScreen::showLeagueScreen},
        {"showTrainScreen", "Train", &MainScreen::showTrainScreen},
        {"showShopScreen", "Shop", &MainScreen::showShopScreen},
        {"showStatScreen", "Stats", &MainScreen::showStatScreen},
    };
    const float gap = 24, bw = (kContent - 3 * gap) / 4;
    for (int i = 0; i < 4; ++i) {
        Button* b = kit::at(kit::button(o, nav[i].name, nav[i].text, kit::Style::Secondary),
                            kit::kMargin + i * (bw + gap), 1390, bw, kit::kButtonHeight);
        bind(b, s, nav[i].op);
    }
    Button* day = kit::bottom(kit::button(o, "nextDay", "NEXT DAY"), 80, 210, kit::kMargin, kit::kMargin);
    Label* dayText = caption(day, "nextButtonText");
    dayText->fontSize = kit::kTitle;
    s->nextButtonText = dayText;
    bind(day, s, &MainScreen::nextDay);
    return s;
}

// --- LowEnergyScreen ----------------------------------------------------------------------

LowEnergyScreen* buildLowEnergy(Scene& scene) {
    GameObject* o = kit::screen(scene, "LowEnergyScreen", 50);
    o->getComponent<Image>()->color = theme().dim;
    auto* s = o->addComponent<LowEnergyScreen>();
    GameObject* c = kit::centre(kit::image(o, "Card", theme().panel, 32)->gameObject(), 900, 860);
    auto* title = kit::top(
        kit::label(c, "titleText", "LOW ENERGY", kit::kTitle, TextAlign::Center, theme().warn), 50, 110);
    title->bold = true;
    s->titleText = title;
    auto* msg =
        kit::top(kit::label(c, "Message",
                            "Tired legs play badly. Every new day gives back 25 energy, or watch a video "
                            "for 50 more now.",
                            kit::kBody),
                 190, 260, 60, 60);
    msg->wrap = true;
    // The rewarded-video button (reward: energy) stands here; the ad handler switches it on
    // and binds it once it exists. Until then it is laid out but switched off.
    Button* ad =
        kit::top(kit::button(c, "watchAdEnergy", "Watch video: +50 energy"), 480, kit::kButtonHeight, 60, 60);
    ad->gameObject()->setActive(false);
    Button* close =
        kit::top(kit::button(c, "Hide", "Close", kit::Style::Secondary), 660, kit::kButtonHeight, 60, 60);
    bind(close, s, &LowEnergyScreen::Hide);
    return s;
}

// --- NewGameScreen ------------------------------------------------------------------------

NewGameScreen* buildNewGame(Scene& scene) {
    // Switched on by the controller rather than shown, so its layer is always on.
    GameObject* o = kit::screen(scene, "NewGameScreen", 20);
    auto* layer = o->getComponent<Layer>();
    layer->drawn = layer->touchable = true;
    auto* s = o->addComponent<NewGameScreen>();
    kit::header(o, "NEW CAREER", "");
    auto* intro =
        kit::top(kit::label(o, "Intro",
                            "A young footballer, seventeen years old, is waiting for his first contract. "
                            "What is his name?",
                            kit::kBody),
                 290, 220, kit::kMargin + 20, kit::kMargin + 20);
    intro->wrap = true;
    kit::top(kit::label(o, "NameCaption", "Name", kit::kBody, TextAlign::Left, theme().textDim), 560, 70,
             kit::kMargin, kit::kMargin);
    s->nameInput =
        kit::top(kit::input(o, "nameInput", "Type a name", 24), 640, 150, kit::kMargin, kit::kMargin);
    auto* tooShort = kit::top(
        kit::label(o, "nameTooShortText", "The name is too short", kit::kBody, TextAlign::Left, theme().warn),
        800, 80, kit::kMargin, kit::kMargin);
    s->nameTooShortText = tooShort->gameObject();
    tooShort->gameObject()->setActive(false);
    Button* go =
        kit::top(kit::button(o, "startNewGame", "Find a club"), 920, 170, kit::kMargin, kit::kMargin);
    go->gameObject()->findComponent<Label>("Text")->fontSize = kit::kTitle;
    bind(go, s, &NewGameScreen::startNewGame);
    o->setActive(false);
    return s;
}

// --- ChooseTeamScreen ---------------------------------------------------------------------

ChooseTeamScreen* buildChooseTeam(Scene& scene) {
    GameObject* o = kit::screen(scene, "ChooseTeamScreen", 10);
    auto* s = o->addComponent<ChooseTeamScreen>();
    const auto& t = theme();
    kit::header(o, "CONTRACT OFFERS", "");
    kit::top(kit::label(o, "Hint", "Tap a club to see its offer", kit::kBody, TextAlign::Center, t.textDim),
             210, 80, kit::kMargin, kit::kMargin);

    GameObject* holder = kit::scrollList(o, "teamEntryHolder", 16);
    kit::stretch(holder->parent(), kit::kMargin, 310, kit::kMargin, 60);
    s->teamEntryHolder = holder;

    GameObject* row = kit::row(o, "teamEntryTemplate", 210, t.rowA);
    row->getComponent<Image>()->raycastTarget = true;
    row->getComponent<Image>()->cornerRadius = 24;
    row->addComponent<Button>();
    auto* name = kit::at(kit::label(row, "TeamName", "", kit::kTitle, TextAlign::Left), 36, 20, 600, 100);
    name->bold = true;
    kit::at(kit::label(row, "LeagueName", "", kit::kBody, TextAlign::Left, t.textDim), 36, 120, 600, 70);
    kit::at(kit::label(row, "PerGame", "", kit::kBody, TextAlign::Right, t.good), 560, 30, 388, 70);
    kit::at(kit::label(row, "PerGoal", "", kit::kBody, TextAlign::Right, t.good), 560, 115, 388, 70);
    row->setActive(false);
    s->teamEntryTemplate = row;

    kit::Panel p = kit::panel(o, "confirmObj", 920, 900);
    GameObject* c = p.card;
    kit::top(kit::label(c, "ConfirmTitle", "Sign this contract?", kit::kTitle, TextAlign::Center, t.accent),
             40, 110);
    s->teamNameConfirmText =
        kit::top(kit::label(c, "teamNameConfirmText", "", kit::kTitle), 170, 100, 40, 40);
    s->teamNameConfirmText->bold = true;
    s->leagueNameConfirmText =
        kit::top(kit::label(c, "leagueNameConfirmText", "", kit::kBody, TextAlign::Center, t.textDim), 270,
                 80, 40, 40);
    s->perGameConfirmText = kit::top(
        kit::label(c, "perGameConfirmText", "", kit::kBody, TextAlign::Center, t.good), 380, 80, 40, 40);
    s->perGoalConfirmText = kit::top(
        kit::label(c, "perGoalConfirmText", "", kit::kBody, TextAlign::Center, t.good), 460, 80, 40, 40);
    Button* yes = kit::top(kit::button(c, "confirmSelection", "Sign"), 590, kit::kButtonHeight, 40, 40);
    bind(yes, s, &ChooseTeamScreen::confirmSelection);
    Button* no =
        kit::top(kit::button(c, "cancelSelection", "Not this one", kit::Style::Secondary), 760, 130, 40, 40);
    bind(no, s, &ChooseTeamScreen::cancelSelection);
    s->confirmObj = p.root;
    return s;
}

// --- TableScreen --------------------------------------------------------------------------

// Column boxes of a table row: x and width inside the row.
struct Column {
    const char* name;
    const char* heading;
    float x, w;
    TextAlign align;
};
constexpr Column kColumns[] = {
    {"PosText", "#", 10, 70, TextAlign::Center},       {"NameText", "Club", 96, 420, TextAlign::Left},
    {"GPText", "P", 520, 80, TextAlign::Center},       {"GFText", "GF", 604, 86, TextAlign::Center},
    {"GAText", "GA", 694, 86, TextAlign::Center},      {"GDText", "GD", 784, 90, TextAlign::Center},
    {"PointsText", "Pts", 878, 96, TextAlign::Center},
};

TableScreen* buildTable(Scene& scene) {
    GameObject* o = kit::screen(scene, "TableScreen", 10);
    auto* s = o->addComponent<TableScreen>();
    const auto& t = theme();
    kit::Header h = kit::header(o, "LEAGUE TABLE", "backButton");
    s->backButton = h.back->gameObject();
    bind(h.back, s, &TableScreen::pressContinue);
    s->leagueNameText =
        kit::top(kit::label(o, "leagueNameText", "", kit::kTitle, TextAlign::Center, t.accent), 200, 100,
                 kit::kMargin, kit::kMargin);
    s->leagueNameText->bold = true;

    GameObject* headings = kit::top(o->addChild("Headings"), 310, 70, kit::kMargin, kit::kMargin);
    for (const Column& c : kColumns)
        kit::at(
            kit::label(headings, std::string(c.name) + "Heading", c.heading, kit::kSmall, c.align, t.textDim),
            c.x, 0, c.w, 70);

    GameObject* holder = kit::scrollList(o, "teamEntryHolder", 6);
    kit::stretch(holder->parent(), kit::kMargin, 390, kit::kMargin, 250);
    s->teamEntryHolder = holder;

    GameObject* row = kit::row(o, "teamEntryTemplate", 100, t.rowA);
    for (const Column& c : kColumns) {
        auto* l = kit::at(kit::label(row, c.name, "", kit::kBody, c.align, t.rowText), c.x, 0, c.w, 100);
        l->bold = std::string(c.name) == "PointsText";
    }
    row->setActive(false);
    s->teamEntryTemplate = row;

    Button* lower =
        kit::bottom(kit::button(o, "lowerRightButton", "Continue"), 60, 170, kW / 2, kit::kMargin);
    s->buttonText = caption(lower, "buttonText");
    s->buttonText->fontSize = kit::kTitle;
    s->lowerRightButton = lower->gameObject();
    bind(lower, s, &TableScreen::pressContinue);
    return s;
}

// --- PreGameScreen ------------------------------------------------------------------------

PreGameScreen* buildPreGame(Scene& scene) {
    GameObject* o = kit::screen(scene, "PreGameScreen", 10);
    auto* s = o->addComponent<PreGameScreen>();
    const auto& t = theme();
    kit::header(o, "MATCH DAY", "");
    s->leagueNameText =
        kit::top(kit::label(o, "leagueNameText", "", kit::kTitle, TextAlign::Center, t.accent), 200, 100,
                 kit::kMargin, kit::kMargin);
    s->leagueNameText->bold = true;
    kit::top(kit::label(o, "Caption", "Today's games", kit::kBody, TextAlign::Center, t.textDim), 300, 80,
             kit::kMargin, kit::kMargin);

    GameObject* holder = kit::scrollList(o, "gamePanelHolder", 14);
    kit::stretch(holder->parent(), kit::kMargin, 400, kit::kMargin, 280);
    s->gamePanelHolder = holder;

    GameObject* row = kit::row(o, "gamePanelTemplate", 130, t.rowA);
    kit::at(kit::label(row, "TeamName1", "", kit::kBody, TextAlign::Right, t.rowText), 20, 0, 400, 130);
    kit::at(kit::label(row, "VsText", "vs", kit::kSmall, TextAlign::Center, t.textDim), 432, 0, 120, 130);
    kit::at(kit::label(row, "TeamName2", "", kit::kBody, TextAlign::Left, t.rowText), 564, 0, 400, 130);
    row->setActive(false);
    s->gamePanelTemplate = row;

    Button* go =
        kit::bottom(kit::button(o, "showTable", "To the table"), 80, 170, kit::kMargin, kit::kMargin);
    go->gameObject()->findComponent<Label>("Text")->fontSize = kit::kTitle;
    bind(go, s, &PreGameScreen::showTable);
    return s;
}

} // namespace

void buildMainScene(Scene& scene) {
    // The saver before the controller: the controller's start asks it for the career.
    scene.add("SaveLoad")->addComponent<SaveLoad>();
    GameObject* gameObj = scene.add("Game");
    auto* game = gameObj->addComponent<Game>();
    game->leagues = gamedata::leagues();
    game->playerSprites = gamedata::playerSprites();
    game->itemCategories = shopCatalogue();

    gamedata::EnergyFills fills = gamedata::energyFills();
    MainScreen* main = buildMain(scene, fills);
    TableScreen* table = buildTable(scene);
    PreGameScreen* preGame = buildPreGame(scene);
    ChooseTeamScreen* chooseTeam = buildChooseTeam(scene);
    NewGameScreen* newGame = buildNewGame(scene);

    main->tableScreen = table;
    preGame->tableScreen = table;
    newGame->chooseTeamScreen = chooseTeam;

    ExtraScreens extra = buildExtraScreens(scene);
    main->settingsScreen = extra.settings;
    main->shopScreen = extra.shop;
    main->statsScreen = extra.stats;
    main->endOfSeasonScreen = extra.endOfSeason;
    table->endOfSeasonScreen = extra.endOfSeason;
    extra.endOfSeason->chooseTeamScreen = chooseTeam;

    // The overlay last: it draws over every screen.
    buildLowEnergy(scene);

    game->mainScreen = main;
    game->preGameScreen = preGame;
    game->newGameScreen = newGame->gameObject();

    // The pass and shot mini-game, switched off until the match hands a chance over.
    buildMatchEvent(scene);

    scene.awakeAll();
}
