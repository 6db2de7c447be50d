#pragma once
#include "engine/Screen.h"

// One row per season of the career, oldest first; the current season in white.
class StatsScreen : public ScreenOf<StatsScreen> {
public:
    Ref<GameObject> statsEntryHolder;
    // A row: labels "LeagueText", "TeamText", "GoalsText", "AssistsText", "PointsText".
    Ref<GameObject> seasonEntryTemplate;

    void generateView() override;
    void pressBack();
};
