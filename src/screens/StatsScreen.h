#pragma once
#include "engine/Screen.h"

class Game;

// One row per season of the career, oldest first; the current season in white.
class StatsScreen : public ScreenOf<StatsScreen> {
public:
    void wire(Wiring& w) const override;
    Ref<Game> game;
    Ref<GameObject> statsEntryHolder;
    // A row: labels "LeagueText", "TeamText", "GoalsText", "AssistsText", "PointsText", and
    // "SeasonText" naming its season.
    Ref<GameObject> seasonEntryTemplate;

    void generateView() override;
    unsigned long long viewStamp() const override;
    void pressBack();
    bool onBack() override {
        pressBack();
        return true;
    }
};
