#pragma once
#include "engine/Screen.h"

#include <functional>
#include <string>

class Game;
class LowEnergyScreen;
class TableScreen;

// The hub between matches: the footballer, his club, the next fixture, the ways to the other
// screens and the button that moves the career on by a day.
class MainScreen : public ScreenOf<MainScreen> {
public:
    void wire(Wiring& w) const override;
    Ref<Game> game;
    Ref<Screen> settingsScreen;
    Ref<Screen> shopScreen;
    Ref<Screen> statsScreen;
    Ref<Screen> endOfSeasonScreen;
    Ref<TableScreen> tableScreen;
    Ref<Screen> trainScreen;
    Ref<Screen> preGameScreen;
    // Over this screen: before a match when the energy is low, and from the energy panel.
    Ref<LowEnergyScreen> lowEnergyScreen;

    Ref<Label> playerNameText;
    Ref<Label> ageText;
    Ref<Label> energyText;
    Ref<Label> moneyText;

    Ref<Label> shootingPowerText;
    Ref<Label> passingPowerText;
    Ref<Label> finesseText;
    Ref<Label> staminaText;
    Ref<Label> speedText;
    Ref<Label> strengthText;

    Ref<Label> eventText1;
    Ref<Label> eventText2;
    Ref<Label> eventText3;

    Ref<Label> teamButtonText;
    Ref<Label> nextButtonText;

    Ref<Image> energyFillImage;
    std::string redEnergyFill;
    std::string greenEnergyFill;
    std::string yellowEnergyFill;
    // The energy number in its bar's colour.
    Color redEnergyColor, yellowEnergyColor, greenEnergyColor;

    // "Day 12 · Season 1 · 3rd": the day and season from 1, the club's place once the league
    // has played.
    Ref<Label> calendarText;
    // Each skill as a bar (its full length is the strongest club's strength) with the item
    // bonus as a second bar reaching past it; in the order of the skill labels.
    Ref<Image> shootingPowerBar, passingPowerBar, finesseBar, staminaBar, speedBar, strengthBar;
    Ref<Image> shootingPowerBonusBar, passingPowerBonusBar, finesseBonusBar, staminaBonusBar, speedBonusBar,
        strengthBonusBar;

    Ref<Label> perGameText;
    Ref<Label> perGoalText;

    // The season at a glance: "Match 4 of 22" beside the calendar, the club's last results,
    // what the season's end does to this league, and what moved since the day before.
    Ref<Label> matchText;
    Ref<Label> formText;
    Ref<Label> aimText;
    Ref<Label> newsText;
    // Where the next game is played: "HOME" or "AWAY".
    Ref<Label> nextVenueText;
    // The two fixtures after the next one (opponent; home or away and the days to it).
    Ref<Label> fixtureText2, fixtureWhen2, fixtureText3, fixtureWhen3;

    // The first career's hint (empty once its steps are done) and the banner it stands on.
    Ref<Label> hintText;
    Ref<GameObject> hintCard;
    // Lays the screen out with or without the hint's banner (the skills take its room).
    std::function<void(bool)> placeHint;
    bool hintPlaced = true;

    void generateView() override;
    unsigned long long viewStamp() const override;

    void showLeagueScreen();
    void showTrainScreen();
    void showShopScreen();
    void showStatScreen();
    void showSettingsScreen();
    // The energy panel: what a video would give.
    void showEarnEnergy();
    void nextDay();
    void showPreGame();

    // The energy bar's picture for an energy value.
    std::string energyFillFor(float energy) const;
};
