#include "scenes/layouts/Layouts.h"

#include "matchday/LowEnergyScreen.h"
#include "matchday/MainScreen.h"

namespace layouts {
MainScreen* buildMain(Scene& scene, const gamedata::EnergyFills& fills) {
    GameObject* o = kit::screen(scene, "MainScreen");
    auto* s = o->addComponent<MainScreen>();
    const auto& t = theme();

    // Who: name, age, money, club; the settings are a small way off to the side.
    GameObject* who = kit::card(o, "PlayerPanel")->gameObject();
    // The name has the card's whole width: a typed name can be long.
    auto* name = kit::label(who, "playerNameText", "", 60, TextAlign::Left);
    name->bold = true;
    name->richText = false; // typed by the user
    s->playerNameText = name;
    s->ageText = kit::label(who, "ageText", "", kit::kBody, TextAlign::Left, t.textDim);
    s->moneyText = kit::label(who, "moneyText", "", kit::kTitle, TextAlign::Right, t.money);
    s->moneyText->bold = true;
    Button* team = kit::button(who, "teamButton", "", kit::Style::Name);
    s->teamButtonText = caption(team, "teamButtonText");
    s->teamButtonText->bold = true;
    s->teamButtonText->fontSize = 54;
    Button* settings = kit::button(who, "showSettingsScreen", "Settings", kit::Style::Secondary);
    kit::column(who, 0, {24, 18, 24, 18})
        .add(kit::row().space(8).fill(name).space(8), 84)
        .add(kit::row().space(8).add(s->ageText.get(), 400, 64).space(8).fill(s->moneyText.get()).space(8),
             72)
        .space(2)
        .add(kit::row(20).fill(team).add(settings, 270), 126);
    settings->gameObject()->findComponent<Label>("Text")->fontSize = kit::kSmall;
    bind(settings, s, &MainScreen::showSettingsScreen);
    // The club's name leads to its table.
    bind(team, s, &MainScreen::showLeagueScreen);

    // Where the career stands: day, season and the club's place; the match of the season.
    s->calendarText = kit::label(o, "calendarText", "", kit::kBody, TextAlign::Left);
    s->matchText = kit::label(o, "matchText", "", kit::kBody, TextAlign::Right, t.textDim);

    // How the season goes: the last results, what its end does here, what moved.
    GameObject* season = kit::card(o, "SeasonPanel")->gameObject();
    Label* formCaption = kit::caption(season, "FormCaption", "Form");
    s->formText = kit::label(season, "formText", "", kit::kBody, TextAlign::Left);
    s->formText->bold = true;
    s->aimText = kit::label(season, "aimText", "", kit::kSmall, TextAlign::Left, t.textDim);
    s->newsText = kit::label(season, "newsText", "", kit::kSmall, TextAlign::Left, t.accent);
    kit::column(season, 0, {32, 8, 32, 8})
        .add(kit::row(16).add(formCaption, 150).fill(s->formText.get()), 56)
        .add(s->aimText.get(), 52)
        .add(s->newsText.get(), 52);

    // Energy: the number in its bar's colour. Tapping it offers energy for a video on any day
    // ("EARN ENERGY").
    GameObject* energy = kit::card(o, "EnergyPanel")->gameObject();
    // Outlined like every other control, so it reads as one.
    energy->getComponent<Image>()->color = t.edge;
    energy->getComponent<Image>()->raycastTarget = true;
    kit::stretch(kit::image(energy, "Face", t.panel, 28 - kit::kEdge), kit::kEdge, kit::kEdge, kit::kEdge,
                 kit::kEdge);
    bind(energy->addComponent<Button>(), s, &MainScreen::showEarnEnergy);
    Label* energyCaption = kit::caption(energy, "EnergyCaption", "Energy");
    s->energyText = kit::label(energy, "energyText", "", kit::kBody, TextAlign::Right);
    // The panel is a button: the mark says so.
    Label* more = kit::label(energy, "EnergyMore", "\xE2\x80\xBA", kit::kTitle, TextAlign::Right, t.accent);
    kit::column(energy, 0, {40, 12, 40, 0})
        .add(kit::row().add(energyCaption, 300).spring().add(s->energyText.get(), 330).add(more, 54, 86), 70)
        .spring();
    s->energyText->bold = true;
    buildEnergyMeter(*s, energy, fills)->picture = fills.green;

    // Skills, in the order of the skill names: a bar each, the item bonus reaching past it.
    // The skills take the room the other cards leave, their rows spread over it.
    GameObject* skills = kit::card(o, "SkillPanel")->gameObject();
    kit::Line skillLines = kit::column(skills, 0, {40, 12, 40, 8});
    skillLines
        .add(kit::row(20)
                 .add(kit::caption(skills, "SkillsCaption", "Skills"), 400)
                 .fill(kit::caption(skills, "BonusCaption", "Level + items", TextAlign::Right, kit::kSmall)),
             66)
        .space(6);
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
    for (const SkillRow& r : rows) {
        const std::string field = r.field;
        Label* skillName =
            kit::label(skills, std::string(r.caption) + "Caption", r.caption, kit::kBody, TextAlign::Left);
        // The bonus bar under the level bar: what shows past the level is the items' part.
        Image* bonus = kit::meter(skills, field + "Track", field + "BonusBar", t.bonus, 12);
        bonus->color.a = 0.75f;
        s->*r.bonus = bonus;
        Image* bar = kit::image(bonus->gameObject()->parent(), field + "Bar", t.edge, 12);
        s->*r.bar = bar;
        Label* level = kit::label(skills, field + "Text", "", kit::kBody, TextAlign::Right);
        s->*r.target = level;
        skillLines.fill(kit::row()
                            .add(skillName, 240)
                            .space(10)
                            .add(bonus->gameObject()->parent(), 270, 26)
                            .space(16)
                            .fill(level));
    }

    // Contract on the left, the next fixture on the right.
    GameObject* pay = kit::card(o, "ContractPanel")->gameObject();
    Label* contract = kit::caption(pay, "ContractCaption", "Contract");
    s->perGameText = kit::label(pay, "perGameText", "", kit::kBody, TextAlign::Left);
    s->perGoalText = kit::label(pay, "perGoalText", "", kit::kBody, TextAlign::Left);
    kit::column(pay, 8, {32, 14, 8, 16})
        .add(contract, 70)
        .add(s->perGameText.get(), 70)
        .add(s->perGoalText.get(), 70)
        .spring();

    GameObject* next = kit::card(o, "NextGamePanel")->gameObject();
    s->eventText1 = kit::label(next, "eventText1", "", kit::kBody, TextAlign::Left, t.textDim);
    s->nextVenueText = kit::label(next, "nextVenueText", "", kit::kSmall, TextAlign::Right, t.textDim);
    // Not bold: "VS " and the longest club names must fit the half-width card.
    s->eventText2 = kit::label(next, "eventText2", "", kit::kBody);
    s->eventText3 = kit::label(next, "eventText3", "", kit::kBody, TextAlign::Center, t.accent);
    s->eventText3->bold = true;
    // The two fixtures after it, a line each.
    s->fixtureText2 = kit::label(next, "fixtureText2", "", kit::kSmall, TextAlign::Left, t.textDim);
    s->fixtureWhen2 = kit::label(next, "fixtureWhen2", "", kit::kSmall, TextAlign::Right, t.textDim);
    s->fixtureText3 = kit::label(next, "fixtureText3", "", kit::kSmall, TextAlign::Left, t.textDim);
    s->fixtureWhen3 = kit::label(next, "fixtureWhen3", "", kit::kSmall, TextAlign::Right, t.textDim);
    kit::column(next, 0, {20, 10, 20, 12})
        .add(kit::row(8).fill(s->eventText1.get()).add(s->nextVenueText.get(), 160), 54)
        .add(s->eventText2.get(), 56)
        .add(s->eventText3.get(), 56)
        .add(kit::row(8).fill(s->fixtureText2.get()).add(s->fixtureWhen2.get(), 210), 50)
        .add(kit::row(8).fill(s->fixtureText3.get()).add(s->fixtureWhen3.get(), 210), 50);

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
    kit::Line navRow = kit::row(24);
    for (const Nav& n : nav) {
        Button* b = kit::button(o, n.name, n.text, kit::Style::Secondary);
        navRow.fill(b);
        bind(b, s, n.op);
    }
    Button* day = kit::button(o, "nextDay", "NEXT DAY");
    // The first career's hint: a banner above the ways on, pointing at the control to tap.
    Image* hint = kit::card(o, "hintCard", 20);
    hint->color = t.panelDark;
    s->hintCard = hint->gameObject();
    s->hintText = kit::label(hint->gameObject(), "hintText", "", kit::kSmall, TextAlign::Left, t.accent);
    s->hintText->bold = true;
    kit::column(hint->gameObject(), 0, {28, 0, 28, 0}).fill(s->hintText.get());
    // Top to bottom: who, when, energy; the skills take what is left (less the hint while it
    // shows); the ways on and the day's button at the foot, within thumb reach.
    const kit::Line navLine = navRow;
    s->placeHint = [o, who, s, season, energy, skills, pay, next, navLine, day, hint](bool shown) {
        kit::Line main = kit::column(o, 0, {kit::kMargin, 36, kit::kMargin, 36});
        main.add(who, 320)
            .space(4)
            .add(kit::row(16).space(8).fill(s->calendarText.get()).add(s->matchText.get(), 400).space(8), 64)
            .space(4)
            .add(season, 176)
            .space(10)
            .add(energy, 170)
            .space(10)
            .fill(skills)
            .space(shown ? 8 : 10);
        // While the hint shows, the foot closes up a little (taps stay >= 126 px) so the skill
        // rows keep their height at 9:16.
        if (shown) main.add(hint, 64).space(8);
        main.add(kit::row(24).add(pay, 370).fill(next), 292)
            .space(shown ? 10 : 14)
            .add(navLine, shown ? 126 : 132)
            .space(shown ? 10 : 18)
            .add(day, shown ? 150 : 160);
    };
    s->placeHint(true);
    Label* dayText = caption(day, "nextButtonText");
    dayText->fontSize = kit::kTitle;
    s->nextButtonText = dayText;
    bind(day, s, &MainScreen::nextDay);
    return s;
}

} // namespace layouts
