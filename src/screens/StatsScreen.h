#pragma once
#include "engine/Screen.h"

#include <string>
#include <vector>

class Chart;
class Game;
class Player;

// What the two charts of the statistics screen show, worked out from the career: his ranking
// and the club's final place season by season (seasons counted from 1), and the club's place
// after each match of this season (matches counted from 1). Values not known (0) are left out.
struct StatsChartData {
    struct Point {
        int x = 0, y = 0;
        bool operator==(const Point&) const = default;
    };
    std::vector<Point> ranking;    // the running season's point is his ranking now
    std::vector<Point> finalPlace; // seasons that ended with a known place
    int firstSeason = 1, lastSeason = 1;
    int rankingMin = 0, rankingMax = 10; // the ranking axis, in steps of 5
    std::vector<Point> place;            // this season, after each match with a known place
    int matches = 1;                     // the match axis runs from 1 to here
    int places = 12;                     // place axes run from 1 (top) to here (bottom)
};
// `season` is the running season, `ranking` his ranking now, `clubs` the league's size and
// `matchesInSeason` his club's matches this season.
StatsChartData statsChartData(const Player& player, int season, int ranking, int clubs, int matchesInSeason);

// One row per season of the career, oldest first (the current season in white), the career's
// totals, a chart of his ranking and the club's place by season, and this season's matches with
// a chart of the club's place after each.
class StatsScreen : public ScreenOf<StatsScreen> {
public:
    void wire(Wiring& w) const override;
    Ref<Game> game;
    Ref<GameObject> statsEntryHolder;
    // A row: labels "LeagueText", "TeamText", "GoalsText", "AssistsText", "PointsText", and
    // "SeasonText", "PlaceText", "AppsText", "ShotsText", "PassText".
    Ref<GameObject> seasonEntryTemplate;
    // This season's matches: rows with "DayText", "OpponentText", "ScoreText", "GoalsText",
    // "ShotsText" (shots and passes), "PayText".
    Ref<GameObject> matchEntryHolder;
    Ref<GameObject> matchEntryTemplate;
    // The season's chart with the names of its axes, and the note shown in its place while no
    // match is played.
    Ref<GameObject> seasonPlot;
    Ref<GameObject> noMatchesText;
    Ref<Label> totalAppsText;
    Ref<Label> totalGoalsText;
    Ref<Label> totalAssistsText;
    Ref<Label> totalPointsText;
    Ref<Label> totalShotsText;
    Ref<Label> totalPassText;
    Ref<Chart> careerChart;
    Ref<Chart> seasonChart;

    void generateView() override;
    unsigned long long viewStamp() const override;
    void pressBack();
    bool onBack() override {
        pressBack();
        return true;
    }

    // "78%", or "–" without a pass.
    static std::string completion(int completed, int tried);

private:
    void fillCharts(const StatsChartData& data);
};
