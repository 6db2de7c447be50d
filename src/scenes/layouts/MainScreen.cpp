#include "scenes/layouts/Layouts.h"

#include "matchday/LowEnergyScreen.h"
#include "matchday/MainScreen.h"

namespace layouts {
namespace {

GameObject* card(GameObject* parent, const std::string& name, float y, float h) {
    return kit::top(kit::card(parent, name)->gameObject(), y, h, kit::kMargin, kit::kMargin);
}
} // namespace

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
    bind(energy->addComponent<Button>(), s, &MainScreen::showEarnEnergy);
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

} // namespace layouts
