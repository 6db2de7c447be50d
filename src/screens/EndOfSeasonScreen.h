#pragma once
#include "engine/Screen.h"

#include <memory>
#include <string>

class ChooseTeamScreen;
class Game;

// The look back on a finished season; its one button starts the next season.
class EndOfSeasonScreen : public ScreenOf<EndOfSeasonScreen> {
public:
    void wire(Wiring& w) const override;
    Ref<Game> game;
    // The offers screen; its Show() opens the season-end form.
    Ref<ChooseTeamScreen> chooseTeamScreen;
    Ref<Label> leagueNameText;
    Ref<GameObject> champText;
    Ref<Label> teamPositionText;
    Ref<GameObject> topScorerText;
    Ref<Label> playerStatsText;

    static constexpr int kTopScorerGoals = 25;

    void generateView() override;
    void advance();
    // The season is over: its only way is on.
    bool onBack() override { return false; }
};
