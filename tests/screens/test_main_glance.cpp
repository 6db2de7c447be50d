// The main screen's season at a glance, read off the real scene.
#include "screens/CareerScreensFixture.h"

using MainGlance = CareerScreensFixture;

// The season's aim tells the truth for the league the club plays in: nobody goes up from the
// top league, nobody down from the bottom one.
TEST_F(MainGlance, TheSeasonsAimFollowsTheLeague) {
    startCareer();
    ASSERT_EQ(game().leagues.size(), 4u);
    const std::string want[] = {
        "Champions at the top \u00B7 bottom 2 go down",
        "Top 2 go up \u00B7 bottom 2 go down",
        "Top 2 go up \u00B7 bottom 2 go down",
        "Top 2 go up \u00B7 nobody goes down",
    };
    for (size_t i = 0; i < 4; ++i) {
        game().currentLeague = game().leagues[i];
        game().currentTeam = game().leagues[i]->teams.front();
        game().changed();
        d->frames(1);
        expectText("MainScreen/aimText", want[i]);
    }
}

// Over a match day: the match number moves on, the result joins the form, the news tells the
// pay, and a quiet day after it clears the news.
TEST_F(MainGlance, AMatchDayMovesTheGlance) {
    startCareer();
    expectText("MainScreen/matchText", "Match 1 of 22");
    expectText("MainScreen/formText", "No results yet");
    expectText("MainScreen/newsText", "");
    walkToMatchDay();
    // The result booked for the user's club stands in for the match played on the pitch.
    const int day = game().day;
    auto& league = *game().currentLeague;
    League::Matches today = league.getTodaysMatches();
    league.simulateMatchDay(today);
    player().money += player().contract.perGame;
    game().advanceDay();
    d->frames(1);
    ASSERT_EQ(game().day, day + 1);
    expectText("MainScreen/matchText", "Match 2 of 22");
    const std::string form = game().currentTeam->form;
    ASSERT_EQ(form.size(), 1u);
    EXPECT_NE(d->text("MainScreen/formText").find(std::string(">") + form + "<"), std::string::npos)
        << d->text("MainScreen/formText");
    expectText("MainScreen/newsText", "+$" + std::to_string(player().contract.perGame) + " pay");
    // After a restart the form is not known until the next result.
    d->restart();
    d->frames(1);
    expectText("MainScreen/formText", "From the next result");
    expectText("MainScreen/newsText", "");
}
