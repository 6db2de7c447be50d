/*
 * Checks the end-of-season review and the statistics table against seasons written by hand rather
 * than played. The review tests place the user's club in a league, fill in his record, show the
 * screen and read back its sentence, banner, numbers and short table. Two tests go on through the
 * advance button to the club offers, one of them restarting the game at both points where it has
 * to be saved. The statistics tests start from a fresh career and look at the rows, their order
 * and which of them is white. State is set before a screen is shown, because the expected texts
 * belong to that showing.
 */
#include "CareerScreensFixture.h"

#include "screens/EndOfSeasonScreen.h"
#include "screens/StatsScreen.h"

namespace {

class SeasonReviewTest : public CareerScreensFixture {
protected:
    void SetUp() override {
        CareerScreensFixture::SetUp();
        startCareer();
    }
    // Puts the user's club at `position` of league `leagueIndex` (0 is the top league).
    void finish(int leagueIndex, int position) {
        // The clubs stay where they are and the user is given the one at the wanted place, so his
        // club's name changes from case to case. Points run 100, 99, 98 down the list, which
        // leaves no ties and makes the list order the table order. An index out of range throws
        // from at().
        auto league = game().leagues.at(leagueIndex);
        for (size_t j = 0; j < league->teams.size(); ++j)
            league->teams[j]->points = 100 - static_cast<int>(j);
        game().currentLeague = league;
        game().currentTeam = league->teams.at(position - 1);
    }
    void seasonRecord(int goals, int assists) {
        // The records are indexed by season, so this changes the one of the season being played
        // and leaves earlier ones alone.
        auto& record = player().seasonStats.at(game().season);
        record->goals = goals;
        record->assists = assists;
    }
    void showReview() {
        // Shows the screen directly, without playing the season's matches, and can be called again
        // while the review is already open. The frame lets the new state be drawn before it is
        // read.
        component<EndOfSeasonScreen>("EndOfSeasonScreen")->Show();
        d->frames(1);
        ASSERT_TRUE(d->visible("EndOfSeasonScreen"));
    }
    std::string club() { return game().currentTeam->teamName; }
};

TEST_F(SeasonReviewTest, PositionSentenceAndChampionLabel) {
    struct Case {
        int league, position;
        std::string tail; // after "<club> finished "
        bool champion;
    };
    // League names that say "League" or "Division" read with "the", never "League league".
    const Case cases[] = {
        {0, 1, "1st in the Crown League!", true},
        {0, 2, "2nd in the Crown League!", false},
        {2, 2, "2nd in the County League and will advance to the Royal Division!", false},
        {3, 1, "1st in the Borough League and will advance to the County League!", true},
        {1, 3, "3rd in the Royal Division.", false},
        {1, 10, "10th in the Royal Division.", false},
        {1, 12, "12th in the Royal Division and will be degraded to the County League.", false},
        {0, 11, "11th in the Crown League and will be degraded to the Royal Division.", false},
        {3, 11, "11th in the Borough League.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        finish(c.league, c.position);
        showReview();
        expectText("EndOfSeasonScreen/leagueNameText", game().currentLeague->leagueName);
        // The club's name is asked for after finish() has chosen the club, since each case may
        // belong to another one.
        expectText("EndOfSeasonScreen/teamPositionText", club() + " finished " + c.tail);
        EXPECT_EQ(d->visible("EndOfSeasonScreen/champText"), c.champion);
    }
}

// The banner of the season's moment, for each way a season ends; the title comes before the
// promotion it brings, and a place that moves nowhere (top of the top league but not first,
// bottom of the bottom league) gets the plain banner.
TEST_F(SeasonReviewTest, TheBannerMarksATitleAPromotionOrARelegation) {
    using B = EndOfSeasonScreen::Banner;
    struct Case {
        int league, position;
        B banner;
        std::string headline, sub;
    };
    // The second line says where the club plays next, whatever the headline. First place in the
    // Borough League is headed as a title but its sub line still tells of the move up; only in the
    // top league does a champion read "Top of".
    const Case cases[] = {
        {0, 1, B::Title, "CHAMPIONS!", "Top of the Crown League"},
        {3, 1, B::Title, "CHAMPIONS!", "Up to the County League"},
        {2, 2, B::Promotion, "PROMOTED!", "Up to the Royal Division"},
        {1, 12, B::Relegation, "RELEGATED", "Down to the County League"},
        {0, 11, B::Relegation, "RELEGATED", "Down to the Royal Division"},
        {0, 2, B::None, "2nd PLACE", "Stays in the Crown League"},
        {3, 12, B::None, "12th PLACE", "Stays in the Borough League"},
        {1, 6, B::None, "6th PLACE", "Stays in the Royal Division"},
    };
    // One screen object serves all the cases, so each showing also has to undo the texts and
    // colours that the case before it left.
    auto* screen = component<EndOfSeasonScreen>("EndOfSeasonScreen");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub + ", place " + std::to_string(c.position));
        finish(c.league, c.position);
        showReview();
        EXPECT_EQ(screen->banner(), c.banner);
        EXPECT_TRUE(d->visible("EndOfSeasonScreen/seasonBanner"));
        // The headline has two labels, one for a title and one for the rest, and exactly one of
        // them may be visible.
        const bool title = c.banner == B::Title;
        EXPECT_EQ(d->visible("EndOfSeasonScreen/champText"), title);
        EXPECT_EQ(d->visible("EndOfSeasonScreen/bannerText"), !title);
        expectText(title ? "EndOfSeasonScreen/champText" : "EndOfSeasonScreen/bannerText", c.headline);
        expectText("EndOfSeasonScreen/bannerSubText", c.sub);
        // The wanted colour comes from the screen's own fields, so a change of palette there does
        // not break the test.
        const Color want = c.banner == B::Title        ? screen->titleColour
                           : c.banner == B::Promotion  ? screen->promotionColour
                           : c.banner == B::Relegation ? screen->relegationColour
                                                       : screen->plainColour;
        EXPECT_EQ(component<Image>("EndOfSeasonScreen/seasonBanner")->color, want);
    }
}

// His season in numbers, and the final table in short: the top three, his club between its
// neighbours, the bottom two, a gap row where places are left out; his row highlighted, the
// places that move marked.
TEST_F(SeasonReviewTest, TheSeasonLineAndTheShortTable) {
    // League 2 lies between others, so both promotion and relegation marks appear in its table.
    // Place 6 is far enough from both ends for a gap on either side.
    finish(2, 6);
    auto& r = *player().seasonStats.at(game().season);
    // 30 of 40 passes completed gives the 75% expected below.
    r.apps = 22, r.goals = 9, r.assists = 4, r.shots = 31, r.shotsScored = 9, r.passes = 40,
    r.passesCompleted = 30;
    showReview();
    expectText("EndOfSeasonScreen/seasonApps", "22");
    expectText("EndOfSeasonScreen/seasonGoals", "9");
    expectText("EndOfSeasonScreen/seasonAssists", "4");
    expectText("EndOfSeasonScreen/seasonShots", "31");
    expectText("EndOfSeasonScreen/seasonPasses", "75%");
    expectText("EndOfSeasonScreen/playerStatsText", "you scored 9 goals and got 4 assists this season.");

    // The shortest phone shows the short table (a taller one has room for every place).
    const std::vector<std::string> rows = {"1", "2", "3", "", "5", "6", "7", "", "11", "12"};
    const auto& teams = game().currentLeague->teams;
    // k counts table rows, gaps included, so it runs ahead of the places or behind them: row 3 is
    // the first gap, row 4 shows place 5, and row 9 shows place 12.
    for (size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        const std::string row = "EndOfSeasonScreen/finalTableHolder/*[" + std::to_string(k) + "]";
        if (rows[k].empty()) {
            // An assertion, so a row of the wrong kind stops the test here instead of failing on
            // every label after it.
            ASSERT_NE(d->find(row + "/GapText"), nullptr);
            continue;
        }
        const int place = std::stoi(rows[k]);
        expectText(row + "/PosText", rows[k]);
        expectText(row + "/NameText", teams[place - 1]->teamName);
        EXPECT_EQ(d->visible(row + "/UserHighlight"), place == 6);
        EXPECT_EQ(d->visible(row + "/PromotionMark"), place <= 2);
        EXPECT_EQ(d->visible(row + "/RelegationMark"), place >= 11);
        EXPECT_EQ(component<Label>(row + "/NameText")->color == Color::white(), place == 6);
    }
    // Eight places and two gaps fill rows 0 to 9, so a row 10 would mean that a place or gap too
    // many was drawn.
    EXPECT_EQ(d->find("EndOfSeasonScreen/finalTableHolder/*[10]"), nullptr);
}

// These are static functions of the screen, so a plain TEST will do, with no career started.
TEST(SeasonReviewRules, WhichPlacesTheTableShowsAndThePassCompletion) {
    struct Places {
        int clubs, position, rows;
        std::vector<int> shown;
    };
    // The places are the union of the top three, the club with its neighbours, and the bottom two,
    // without repeats. For place 4 the neighbours are 3 and 5, and 3 is already there, so the list
    // is 1 to 5 and then 11 and 12. The whole table is shown only when the rows available hold
    // every club: 11 rows for 12 clubs still give the short list, 12 rows give all. With 4 clubs
    // the union already covers everyone.
    for (const Places& c : {
             Places{12, 6, 0, {1, 2, 3, 5, 6, 7, 11, 12}},
             Places{12, 1, 0, {1, 2, 3, 11, 12}},
             Places{12, 4, 0, {1, 2, 3, 4, 5, 11, 12}},
             Places{12, 11, 0, {1, 2, 3, 10, 11, 12}},
             Places{12, 6, 11, {1, 2, 3, 5, 6, 7, 11, 12}},
             Places{12, 6, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
             Places{4, 2, 0, {1, 2, 3, 4}},
         }) {
        SCOPED_TRACE(std::to_string(c.clubs) + " clubs, place " + std::to_string(c.position));
        EXPECT_EQ(EndOfSeasonScreen::placesShown(c.clubs, c.position, c.rows), c.shown);
    }
    // The first argument is passes tried, the second passes completed. With none tried there is no
    // share to work out, so a fixed text stands in. 2 of 3 is 66.7 and is rounded to 67%, not cut
    // to 66%.
    EXPECT_EQ(EndOfSeasonScreen::passCompletion(0, 0), EndOfSeasonScreen::kNoPasses);
    EXPECT_EQ(EndOfSeasonScreen::passCompletion(3, 2), "67%");
    EXPECT_EQ(EndOfSeasonScreen::passCompletion(40, 30), "75%");
    EXPECT_EQ(EndOfSeasonScreen::passCompletion(7, 7), "100%");
}

TEST_F(SeasonReviewTest, APlainLeagueNameGetsTheWordLeague) {
    // Set before the review is shown, as the sentence is built from these names. "Premier" gets
    // "league" added and no article, while "Northern Conference" is left whole and takes "the".
    // The two finishes below use each name once as the club's own league and once as the one it
    // moves to.
    game().leagues.at(1)->leagueName = "Premier";
    game().leagues.at(2)->leagueName = "Northern Conference";
    finish(2, 1);
    showReview();
    expectText("EndOfSeasonScreen/teamPositionText",
               club() + " finished 1st in the Northern Conference and will advance to Premier league!");
    finish(1, 12);
    showReview();
    expectText("EndOfSeasonScreen/teamPositionText",
               club() + " finished 12th in Premier league and will be degraded to the Northern Conference.");
}

TEST_F(SeasonReviewTest, TopScorerFromTwentyFiveGoals) {
    finish(3, 5);
    struct Case {
        int goals, assists;
        bool topScorer;
        std::string line;
    };
    // 25 is the first number that counts, and 24 just misses it. Coming after the case that shows
    // the label, the other two also check that it is hidden again.
    const Case cases[] = {
        {25, 7, true, "you scored 25 goals and got 7 assists this season."},
        {24, 3, false, "you scored 24 goals and got 3 assists this season."},
        {0, 0, false, "you scored 0 goals and got 0 assists this season."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goals);
        seasonRecord(c.goals, c.assists);
        showReview();
        EXPECT_EQ(d->visible("EndOfSeasonScreen/topScorerText"), c.topScorer);
        expectText("EndOfSeasonScreen/playerStatsText", c.line);
    }
}

TEST_F(SeasonReviewTest, AdvanceStartsTheNextSeasonAndOpensTheOffers) {
    // Place 6 moves nowhere, so only the new season itself changes the state checked below.
    finish(3, 6);
    showReview();
    tap("EndOfSeasonScreen/advance");
    EXPECT_EQ(game().season, 1);
    EXPECT_EQ(game().day, 0);
    EXPECT_EQ(player().age, 18);
    EXPECT_FALSE(d->visible("EndOfSeasonScreen"));
    EXPECT_TRUE(d->visible("ChooseTeamScreen"));

    tap("teamEntryHolder/*[0]");
    tap("confirmSelection");
    tap("showStatScreen");
    // One row a season; the new season's row carries the club just signed for.
    ASSERT_NE(d->find("statsEntryHolder/*[1]"), nullptr);
    // Exactly two rows: index 0 for the season just ended and index 1 for the one that begins.
    EXPECT_EQ(d->find("statsEntryHolder/*[2]"), nullptr);
    expectText("statsEntryHolder/*[1]/TeamText", game().currentTeam->teamName);
    expectText("statsEntryHolder/*[1]/LeagueText", game().currentLeague->leagueName);
}

// The season's end and the contract are each saved when made: a game ended at either moment
// (a phone ends background apps so) starts again at the same point, never in the season before.
TEST_F(SeasonReviewTest, TheSeasonsEndAndTheContractSurviveARestart) {
    finish(3, 6);
    showReview();
    tap("EndOfSeasonScreen/advance");
    ASSERT_TRUE(d->visible("ChooseTeamScreen"));
    // The first restart falls after the season has ended but before a club is chosen, so the game
    // has to remember that the choice is still open.
    d->restart();
    EXPECT_EQ(game().season, 1) << "the season's end was saved";
    EXPECT_TRUE(d->visible("ChooseTeamScreen")) << "the offers come again, not the main screen";
    EXPECT_FALSE(d->visible("MainScreen/nextDay"));

    tap("teamEntryHolder/*[0]");
    tap("confirmSelection");
    // Copied before the restart, so the name can be compared with the one read back from the save.
    const std::string signedFor = game().currentTeam->teamName;
    d->restart();
    EXPECT_TRUE(d->visible("MainScreen/nextDay"));
    EXPECT_EQ(game().season, 1);
    EXPECT_EQ(game().currentTeam->teamName, signedFor) << "the contract was saved";
    EXPECT_EQ(player().seasonStats.back()->teamName, signedFor);
}

class StatsTest : public CareerScreensFixture {
protected:
    void SetUp() override {
        CareerScreensFixture::SetUp();
        startCareer();
    }
};

TEST_F(StatsTest, ANewCareerHasOneRowInWhite) {
    tap("showStatScreen");
    ASSERT_NE(d->find("statsEntryHolder/*[0]"), nullptr);
    EXPECT_EQ(d->find("statsEntryHolder/*[1]"), nullptr);
    expectText("statsEntryHolder/*[0]/TeamText", game().currentTeam->teamName);
    // Points are goals plus assists, so a career without a match shows 0.
    expectText("statsEntryHolder/*[0]/PointsText", "0");
    EXPECT_EQ(component<Label>("statsEntryHolder/*[0]/GoalsText")->color, Color::white());
}

TEST_F(StatsTest, OneRowPerSeasonOldestFirstCurrentInWhite) {
    auto stats = [](int season, int goals, int assists, const char* team, const char* league) {
        // The constructor takes the league before the team, the other way round from this helper's
        // own parameters.
        auto s = std::make_shared<Player::Stats>(league, team);
        s->season = season;
        s->goals = goals;
        s->assists = assists;
        return s;
    };
    player().seasonStats = {stats(0, 10, 4, "Orley", "Borough League"),
                            stats(1, 3, 0, "Dorton", "County League"), stats(2, 0, 1, "N/A", "N/A")};
    // The current season is the middle row on purpose: white has to follow the game's season, not
    // simply the last row.
    game().season = 1;
    tap("showStatScreen");
    const char* labels[] = {"LeagueText", "TeamText", "GoalsText", "AssistsText", "PointsText"};
    const std::vector<std::vector<std::string>> want = {{"Borough League", "Orley", "10", "4", "14"},
                                                        {"County League", "Dorton", "3", "0", "3"},
                                                        {"N/A", "N/A", "0", "1", "1"}};
    const Color templ = component<Label>("seasonEntryTemplate/GoalsText")->color;
    // If the template were white as well, the colour check below could not tell the current row
    // from the others.
    ASSERT_NE(templ, Color::white());
    EXPECT_EQ(d->find("statsEntryHolder/*[3]"), nullptr);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 5; ++i) {
            const std::string path = "statsEntryHolder/*[" + std::to_string(row) + "]/" + labels[i];
            SCOPED_TRACE(path);
            expectText(path, want[row][i]);
            EXPECT_EQ(component<Label>(path)->color, row == 1 ? Color::white() : templ);
        }
}

TEST_F(StatsTest, BackReturnsToTheMainScreen) {
    tap("showStatScreen");
    tap("StatsScreen/pressBack");
    EXPECT_FALSE(d->visible("StatsScreen"));
    EXPECT_TRUE(d->visible("MainScreen"));
}

} // namespace
