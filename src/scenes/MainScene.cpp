#include "scenes/MainScene.h"

#include "ads/AdsHandler.h"
#include "ads/InitializeAdsScript.h"
#include "ads/RewardedAdsButton.h"
#include "core/Game.h"
#include "matchday/LowEnergyScreen.h"
#include "matchday/MainScreen.h"
#include "save/SaveLoad.h"
#include "scenes/AdScenes.h"
#include "scenes/GameData.h"
#include "scenes/Kit.h"
#include "scenes/MatchEventLayout.h"
#include "scenes/MatchScreens.h"
#include "scenes/SaveScreens.h"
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
    return kit::top(kit::card(parent, name)->gameObject(), y, h, kit::kMargin, kit::kMargin);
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

    // Who: name, age, money, club; the settings are a small way off to the side.
    GameObject* who = card(o, "PlayerPanel", 40, 320);
    // The name has the card's whole width: a typed name can be long.
    auto* name =
        kit::at(kit::label(who, "playerNameText", "", 60, TextAlign::Left), 32, 18, kContent - 64, 84);
    name->bold = true;
    name->richText = false; // typed by the user
    s->playerNameText = name;
    s->ageText =
        kit::at(kit::label(who, "ageText", "", kit::kBody, TextAlign::Left, t.textDim), 32, 104, 400, 64);
    s->moneyText = kit::at(kit::label(who, "moneyText", "", kit::kTitle, TextAlign::Right, t.money), 440, 100,
                           kContent - 472, 72);
    s->moneyText->bold = true;
    constexpr float settingsW = 270;
    Button* team = kit::at(kit::button(who, "teamButton", "", kit::Style::Name), 24, 176,
                           kContent - 48 - settingsW - 20, 126);
    s->teamButtonText = caption(team, "teamButtonText");
    s->teamButtonText->bold = true;
    s->teamButtonText->fontSize = 54;
    Button* settings = kit::at(kit::button(who, "showSettingsScreen", "Settings", kit::Style::Secondary),
                               kContent - 24 - settingsW, 176, settingsW, 126);
    settings->gameObject()->findComponent<Label>("Text")->fontSize = kit::kSmall;
    bind(settings, s, &MainScreen::showSettingsScreen);
    // The club's name leads to its table.
    bind(team, s, &MainScreen::showLeagueScreen);

    // Where the career stands: day, season and the club's place.
    s->calendarText =
        kit::top(kit::label(o, "calendarText", "", kit::kBody), 372, 70, kit::kMargin, kit::kMargin);

    // Energy: the number in its bar's colour. Tapping it offers energy for a video on any day
    // ("EARN ENERGY").
    GameObject* energy = card(o, "EnergyPanel", 452, 170);
    // Outlined like every other control, so it reads as one.
    energy->getComponent<Image>()->color = t.edge;
    energy->getComponent<Image>()->raycastTarget = true;
    kit::stretch(kit::image(energy, "Face", t.panel, 28 - kit::kEdge), kit::kEdge, kit::kEdge, kit::kEdge,
                 kit::kEdge);
    energy->addComponent<Button>()->addListener([] {
        if (LowEnergyScreenBase* low = LowEnergyScreenBase::ui()) low->Show(false);
    });
    kit::at(kit::caption(energy, "EnergyCaption", "Energy"), 40, 12, 300, 70);
    s->energyText =
        kit::at(kit::label(energy, "energyText", "", kit::kBody, TextAlign::Right), 560, 12, 330, 70);
    // The panel is a button: the mark says so.
    kit::at(kit::label(energy, "EnergyMore", "\xE2\x80\xBA", kit::kTitle, TextAlign::Right, t.accent), 890, 0,
            54, 86);
    s->energyText->bold = true;
    buildEnergyMeter(*s, energy, fills)->picture = fills.green;

    // Skills, in the order of the skill names: a bar each, the item bonus reaching past it.
    GameObject* skills = card(o, "SkillPanel", 640, 560);
    kit::at(kit::caption(skills, "SkillsCaption", "Skills"), 40, 12, 400, 66);
    kit::at(kit::caption(skills, "BonusCaption", "Level + items", TextAlign::Right, kit::kSmall), 460, 12,
            484, 66);
    struct SkillRow {
        const char* caption;
        const char* field;
        Ref<Label> MainScreen::*target;
        Ref<Image> MainScreen::*bar;
        Ref<Image> MainScreen::*bonus;
    };
    const SkillRow rows[] = {
        {"Shooting", "shootingPower", &MainScreen::shootingPowerText, &MainScreen::shootingPowerBar,
         &MainScreen::shootingPowerBonusBar},
        {"Passing", "passingPower", &MainScreen::passingPowerText, &MainScreen::passingPowerBar,
         &MainScreen::passingPowerBonusBar},
        {"Finesse", "finesse", &MainScreen::finesseText, &MainScreen::finesseBar,
         &MainScreen::finesseBonusBar},
        {"Stamina", "stamina", &MainScreen::staminaText, &MainScreen::staminaBar,
         &MainScreen::staminaBonusBar},
        {"Speed", "speed", &MainScreen::speedText, &MainScreen::speedBar, &MainScreen::speedBonusBar},
        {"Strength", "strength", &MainScreen::strengthText, &MainScreen::strengthBar,
         &MainScreen::strengthBonusBar},
    };
    for (int i = 0; i < 6; ++i) {
        const float y = 84 + i * 78.0f;
        const std::string field = rows[i].field;
        kit::at(kit::label(skills, std::string(rows[i].caption) + "Caption", rows[i].caption, kit::kBody,
                           TextAlign::Left),
                40, y, 240, 78);
        // The bonus bar under the level bar: what shows past the level is the items' part.
        Image* bonus = kit::meter(skills, field + "Track", field + "BonusBar", t.bonus, 12);
        kit::at(bonus->gameObject()->parent(), 290, y + 26, 270, 26);
        bonus->color.a = 0.75f;
        s->*rows[i].bonus = bonus;
        Image* bar = kit::image(bonus->gameObject()->parent(), field + "Bar", t.edge, 12);
        s->*rows[i].bar = bar;
        s->*rows[i].target =
            kit::at(kit::label(skills, field + "Text", "", kit::kBody, TextAlign::Right), 576, y, 368, 78);
    }

    // Contract on the left, the next fixture on the right.
    GameObject* pay =
        kit::top(kit::card(o, "ContractPanel")->gameObject(), 1218, 250, kit::kMargin, kW / 2 + 12);
    kit::at(kit::caption(pay, "ContractCaption", "Contract"), 32, 14, 400, 70);
    s->perGameText =
        kit::at(kit::label(pay, "perGameText", "", kit::kBody, TextAlign::Left), 32, 92, 440, 70);
    s->perGoalText =
        kit::at(kit::label(pay, "perGoalText", "", kit::kBody, TextAlign::Left), 32, 164, 440, 70);

    GameObject* next =
        kit::top(kit::card(o, "NextGamePanel")->gameObject(), 1218, 250, kW / 2 + 12, kit::kMargin);
    s->eventText1 = kit::at(kit::label(next, "eventText1", "", kit::kBody, TextAlign::Center, t.textDim), 16,
                            14, 436, 70);
    // Not bold: "VS " and the longest club names must fit the half-width card.
    s->eventText2 = kit::at(kit::label(next, "eventText2", "", kit::kBody), 12, 92, 444, 70);
    s->eventText3 = kit::at(kit::label(next, "eventText3", "", kit::kBody, TextAlign::Center, t.accent), 16,
                            164, 436, 70);
    s->eventText3->bold = true;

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
                            kit::kMargin + i * (bw + gap), 1490, bw, kit::kButtonHeight);
        bind(b, s, nav[i].op);
    }
    Button* day = kit::bottom(kit::button(o, "nextDay", "NEXT DAY"), 56, 190, kit::kMargin, kit::kMargin);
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
    GameObject* c = kit::centre(kit::card(o, "Card", 32)->gameObject(), 900, 860);
    auto* title = kit::top(
        kit::label(c, "titleText", "LOW ENERGY", kit::kTitle, TextAlign::Center, theme().warn), 50, 110);
    title->bold = true;
    s->titleText = title;
    // Its words follow where it was opened from (LowEnergyScreen::Show); nothing there
    // promises a video: only the button does, and it is there only while a video can be shown.
    auto* msg = kit::top(kit::label(c, "messageText", "", kit::kBody), 180, 280, 60, 60);
    msg->wrap = true;
    s->messageText = msg;
    Button* ad = kit::top(
        kit::button(c, "watchAdEnergy",
                    "Watch a video: +" + std::to_string(static_cast<int>(Game::kRewardEnergy)) + " energy"),
        480, kit::kButtonHeight, 60, 60);
    ad->gameObject()->addComponent<RewardedAdsButton>()->reward = AdsHandler::Reward::ENERGY;
    ad->gameObject()->setActive(false);
    Button* close =
        kit::top(kit::button(c, "Hide", "Close", kit::Style::Secondary), 660, kit::kButtonHeight, 60, 60);
    s->closeButtonText = caption(close, "closeButtonText");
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
    kit::top(kit::caption(o, "NameCaption", "Name"), 560, 70, kit::kMargin, kit::kMargin);
    s->nameInput =
        kit::top(kit::input(o, "nameInput", "Type a name", 24), 640, 150, kit::kMargin, kit::kMargin);
    auto* tooShort = kit::top(
        kit::label(o, "nameTooShortText", "The name is too short", kit::kBody, TextAlign::Left, theme().warn),
        800, 80, kit::kMargin, kit::kMargin);
    s->nameTooShortText = tooShort->gameObject();
    tooShort->gameObject()->setActive(false);
    // Where the too-short message stands; the screen shows one of the two.
    auto* hint = kit::top(kit::label(o, "nameHintText", "", kit::kBody, TextAlign::Left, theme().textDim),
                          800, 130, kit::kMargin, kit::kMargin);
    hint->wrap = true;
    s->nameHintText = hint;
    Button* go =
        kit::top(kit::button(o, "startNewGame", "Find a club"), 970, 170, kit::kMargin, kit::kMargin);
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

    // The confirmation is a sheet at the bottom: the list stays tappable above it, and the
    // list's end can scroll clear of it.
    constexpr float sheetH = 660;
    GameObject* holder = kit::scrollList(o, "teamEntryHolder", 16);
    kit::stretch(holder->parent(), kit::kMargin, 310, kit::kMargin, 0);
    holder->getComponent<VerticalList>()->paddingBottom = sheetH + 20;
    s->teamEntryHolder = holder;

    GameObject* row = kit::tapRow(o, "teamEntryTemplate", 220);
    auto* name = kit::at(kit::label(row, "TeamName", "", 60, TextAlign::Left), 36, 18, 560, 80);
    name->bold = true;
    kit::at(kit::label(row, "LeagueName", "", kit::kBody, TextAlign::Left, t.textDim), 36, 100, 560, 60);
    auto* mine = kit::at(kit::caption(row, "CurrentClubText", "Your club", TextAlign::Left, kit::kSmall), 36,
                         158, 560, 50);
    mine->color = t.accent;
    mine->bold = true;
    mine->gameObject()->setActive(false);
    kit::at(kit::label(row, "PerGame", "", kit::kBody, TextAlign::Right, t.money), 580, 38, 364, 66);
    kit::at(kit::label(row, "PerGoal", "", kit::kBody, TextAlign::Right, t.money), 580, 116, 364, 66);
    row->setActive(false);
    s->teamEntryTemplate = row;

    kit::Panel p = kit::panel(o, "confirmObj", kContent, sheetH, false);
    kit::bottom(p.card, 24, sheetH, kit::kMargin, kit::kMargin);
    GameObject* c = p.card;
    auto* ask =
        kit::top(kit::label(c, "ConfirmTitle", "Sign this contract?", 56, TextAlign::Center, t.accent), 36,
                 80, 40, 40);
    ask->bold = true;
    ask->upperCase = true;
    s->teamNameConfirmText = kit::top(kit::label(c, "teamNameConfirmText", "", kit::kTitle), 120, 90, 40, 40);
    s->teamNameConfirmText->bold = true;
    s->leagueNameConfirmText =
        kit::top(kit::label(c, "leagueNameConfirmText", "", kit::kBody, TextAlign::Center, t.textDim), 210,
                 66, 40, 40);
    s->perGameConfirmText = kit::top(
        kit::label(c, "perGameConfirmText", "", kit::kBody, TextAlign::Center, t.money), 284, 62, 40, 40);
    s->perGoalConfirmText = kit::top(
        kit::label(c, "perGoalConfirmText", "", kit::kBody, TextAlign::Center, t.money), 346, 62, 40, 40);
    kit::Choices ch = kit::choices(p, "cancelSelection", "Cancel", "confirmSelection", "Sign");
    bind(ch.ok, s, &ChooseTeamScreen::confirmSelection);
    bind(ch.cancel, s, &ChooseTeamScreen::cancelSelection);
    s->confirmObj = p.root;
    return s;
}

// --- TableScreen --------------------------------------------------------------------------

// Column boxes of a table row: x and width inside the row. Numbers stand right-aligned.
struct Column {
    const char* name;
    const char* heading;
    float x, w;
    TextAlign align;
};
constexpr Column kColumns[] = {
    {"PosText", "#", 20, 64, TextAlign::Right},       {"NameText", "Club", 104, 400, TextAlign::Left},
    {"GPText", "P", 510, 76, TextAlign::Right},       {"GFText", "GF", 596, 84, TextAlign::Right},
    {"GAText", "GA", 690, 84, TextAlign::Right},      {"GDText", "GD", 784, 90, TextAlign::Right},
    {"PointsText", "Pts", 884, 80, TextAlign::Right},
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
        kit::at(kit::caption(headings, std::string(c.name) + "Heading", c.heading, c.align, kit::kSmall), c.x,
                0, c.w, 70);

    GameObject* holder = kit::scrollList(o, "teamEntryHolder", 6);
    kit::stretch(holder->parent(), kit::kMargin, 390, kit::kMargin, 360);
    s->teamEntryHolder = holder;

    constexpr float rowH = 90;
    GameObject* row = kit::row(o, "teamEntryTemplate", rowH, t.rowA);
    // The user's club stands out by its background, the places that move by a mark at the edge.
    kit::image(row, "UserHighlight", t.rowUserBack, 12)->gameObject()->setActive(false);
    kit::at(kit::image(row, "PromotionMark", t.promote, 4), 0, 8, 10, rowH - 16)
        ->gameObject()
        ->setActive(false);
    kit::at(kit::image(row, "RelegationMark", t.relegate, 4), 0, 8, 10, rowH - 16)
        ->gameObject()
        ->setActive(false);
    for (const Column& c : kColumns) {
        auto* l = kit::at(kit::label(row, c.name, "", kit::kBody, c.align, t.rowText), c.x, 0, c.w, rowH);
        l->bold = std::string(c.name) == "PointsText";
    }
    row->setActive(false);
    s->teamEntryTemplate = row;

    s->placesText = kit::bottom(kit::label(o, "placesText", "", kit::kSmall, TextAlign::Left, t.textDim), 250,
                                100, kit::kMargin + 10, kit::kMargin);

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
    kit::top(kit::caption(o, "Caption", "Today's games", TextAlign::Center), 300, 80, kit::kMargin,
             kit::kMargin);

    GameObject* holder = kit::scrollList(o, "gamePanelHolder", 14);
    kit::stretch(holder->parent(), kit::kMargin, 400, kit::kMargin, 280);
    s->gamePanelHolder = holder;

    GameObject* row = kit::row(o, "gamePanelTemplate", 130, t.rowA);
    kit::image(row, "UserHighlight", t.rowUserBack, 12)->gameObject()->setActive(false);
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
    // The ad handler initialises the advertising SDK with the stored consent; the second ad
    // service starts with the scene.
    scene.add("AdsHandler")->addComponent<AdsHandler>();
    scene.add("InitializeAdsScript")->addComponent<InitializeAdsScript>();
    GameObject* gameObj = scene.add("Game");
    auto* game = gameObj->addComponent<Game>();
    game->leagues = gamedata::leagues();
    game->playerSprites = gamedata::playerSprites();
    game->itemCategories = shopCatalogue();

    gamedata::EnergyFills fills = gamedata::energyFills();
    MainScreen* main = buildMain(scene, fills);
    TableScreen* table = buildTable(scene);
    PreGameScreen* preGame = buildPreGame(scene);
    MatchScreens matchScreens = buildMatchScreens(scene, table);
    ChooseTeamScreen* chooseTeam = buildChooseTeam(scene);
    NewGameScreen* newGame = buildNewGame(scene);

    main->tableScreen = table;
    preGame->tableScreen = table;
    newGame->chooseTeamScreen = chooseTeam;

    ExtraScreens extra = buildExtraScreens(scene, fills);
    main->settingsScreen = extra.settings;
    main->shopScreen = extra.shop;
    main->statsScreen = extra.stats;
    main->endOfSeasonScreen = extra.endOfSeason;
    table->endOfSeasonScreen = extra.endOfSeason;
    extra.endOfSeason->chooseTeamScreen = chooseTeam;

    // The overlays last: they draw over every screen, the ads over everything.
    buildLowEnergy(scene);
    buildAdOverlay(scene);
    SaveScreens saves = buildSaveScreens(scene, *newGame);
    game->loadProblemScreen = saves.loadProblem;
    game->chooseTeamScreen = chooseTeam;

    game->mainScreen = main;
    game->preGameScreen = preGame;
    game->matchScreen = matchScreens.match;
    game->newGameScreen = newGame->gameObject();

    // The pass and shot mini-game, switched off until the match hands a chance over.
    matchScreens.match->matchEvent = buildMatchEvent(scene);

    scene.awakeAll();
}
