#pragma once
#include "engine/Screen.h"

#include <memory>
#include <string>
#include <vector>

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
    // The moment of the season: a title, a promotion or a relegation, each in its colour; a
    // season without one gets a plain banner with the place. The title shows champText as its
    // headline, the others bannerText; bannerSubText says where the club plays next.
    Ref<GameObject> seasonBanner;
    Ref<Label> bannerText;
    Ref<Label> bannerSubText;
    // The banner's colour for each moment, its text on them, and both for a plain season (set
    // with the layout).
    Color titleColour, promotionColour, relegationColour, momentInk, plainColour, plainInk;
    // His season in numbers.
    Ref<Label> seasonApps, seasonGoals, seasonAssists, seasonShots, seasonPasses;
    // The final table, in short: rows copied from the row template ("PosText", "NameText",
    // "GDText", "PointsText", marks for the places that move and his club's highlight), and a gap
    // row where places are left out.
    Ref<GameObject> finalTableHolder;
    Ref<GameObject> tableRowTemplate;
    Ref<GameObject> tableGapTemplate;

    static constexpr int kTopScorerGoals = 25;
    static constexpr const char* kNoPasses = "\u2013";

    enum class Banner { None, Title, Promotion, Relegation };
    // The places the table shows, top first: every place when `rows` rows fit, else the top
    // three, his club and its neighbours, and the bottom two (those that go up and down, and
    // where he stands).
    static std::vector<int> placesShown(int clubs, int position, int rows = 0);
    // "77%", or kNoPasses when he tried none.
    static std::string passCompletion(int passes, int completed);

    void generateView() override;
    void advance();
    // The season is over: its only way is on.
    bool onBack() override { return false; }
    // What the banner shows since the last generateView.
    Banner banner() const { return banner_; }

private:
    Banner banner_ = Banner::None;
    void showTable(bool promotes, bool relegates);
    float rowSpacing() const;
};
