// What each screen tells beyond the bare numbers: where the career stands, the bars, the
// places that move, what money is missing, what a purchase or a training did, why energy
// is asked for, which season a row is.
#include "CareerScreensFixture.h"

#include "matchday/LowEnergyScreen.h"
#include "matchday/MainScreen.h"
#include "screens/ShopScreen.h"

#include <algorithm>

namespace {

using Skill = Player::SkillName;

// Several tests write straight to the game or the player instead of playing up to the wanted
// state, then open or redraw the screen before reading it.
class ScreenInfo : public CareerScreensFixture {
protected:
    void SetUp() override {
        CareerScreensFixture::SetUp();
        startCareer("Alex");
    }
    // Puts the user's club at `place` of its league after a few games.
    void standAt(int place) {
        auto& teams = game().currentLeague->teams;
        // The user's club goes to the end while the others keep their order, then the rotate lifts
        // it to index place - 1 and pushes the clubs behind it down one. For place 3 of 12 it
        // moves from index 11 to index 2; for place 12 nothing is left to move.
        std::stable_partition(teams.begin(), teams.end(), [&](auto& t) { return t != game().currentTeam; });
        std::rotate(teams.begin() + (place - 1), teams.end() - 1, teams.end());
        for (size_t i = 0; i < teams.size(); ++i) {
            teams[i]->gamesPlayed = 3;
            // Points fall by one a row (30, 29, 28), so no two clubs tie and a sort by points
            // would keep this order.
            teams[i]->points = 30 - static_cast<int>(i);
        }
    }
    void showMain() {
        game().showMainScreen();
        d->frames(1);
    }
    MainScreen& main() { return *component<MainScreen>("MainScreen"); }
    // The highest difficulty of any club in any league, which is the full length of the hub's
    // skill bars.
    int strongestClub() {
        int s = 0;
        for (auto& l : game().leagues)
            for (auto& t : l->teams)
                s = std::max(s, t->difficulty);
        return s;
    }
};

TEST_F(ScreenInfo, TheHubSaysTheDayTheSeasonAndThePlace) {
    // No place before a game is played.
    expectText("MainScreen/calendarText", "Day 1 \u00B7 Season 1");
    // The day is counted from 0 and shown from 1, so two taps lead from Day 1 to Day 3.
    tap("MainScreen/nextDay");
    tap("MainScreen/nextDay");
    expectText("MainScreen/calendarText", "Day 3 \u00B7 Season 1");
    for (int place : {1, 3, 12}) {
        standAt(place);
        showMain();
        expectText("MainScreen/calendarText",
                   "Day 3 \u00B7 Season 1 \u00B7 " + std::string(place == 1   ? "1st"
                                                                 : place == 3 ? "3rd"
                                                                              : "12th"));
    }
    // A copy of the vector, so a sort done while the hub is drawn would show up as a different
    // order of the same pointers.
    const auto order = game().currentLeague->teams;
    showMain();
    EXPECT_EQ(game().currentLeague->teams, order) << "showing the place does not re-sort the league";
    // The season is also counted from 0, so 1 reads as Season 2. The club is still 12th from the
    // last pass of the loop.
    game().season = 1;
    game().day = 11;
    showMain();
    expectText("MainScreen/calendarText", "Day 12 \u00B7 Season 2 \u00B7 12th");
}

TEST_F(ScreenInfo, SkillBarsShowTheLevelAndTheItemBonusApart) {
    game().buyItem(game().itemCategories.front().items.front()); // +2 shooting power
    player().skills.at(Skill::Finesse).level = 30;
    showMain();
    const float full = static_cast<float>(strongestClub());
    // The first bar ends at the trained level, 23, and the bonus bar at level plus items, 23 + 2 =
    // 25, on the same scale.
    EXPECT_FLOAT_EQ(main().shootingPowerBar->fillAmount, 23 / full);
    EXPECT_FLOAT_EQ(main().shootingPowerBonusBar->fillAmount, 25 / full);
    EXPECT_FLOAT_EQ(main().finesseBar->fillAmount, 30 / full);
    EXPECT_FLOAT_EQ(main().finesseBonusBar->fillAmount, 30 / full) << "no items, no bonus part";
    expectText("MainScreen/shootingPowerText", "LEVEL 23 <color=#00FF55>+2</color>");
    player().skills.at(Skill::Speed).level = 500;
    showMain();
    EXPECT_FLOAT_EQ(main().speedBar->fillAmount, 1) << "a bar never runs past its end";
}

TEST_F(ScreenInfo, TheEnergyNumberTakesItsBarsColour) {
    struct Case {
        float energy;
        Color MainScreen::*colour;
        std::string MainScreen::*fill;
    };
    // The energies sit on both sides of each border: 29 is red, 30 to 79 yellow, 80 green.
    // Pointers to members let a case name a field whose value is read from the live screen, so a
    // new colour or picture there needs no change here.
    const Case cases[] = {
        {29, &MainScreen::redEnergyColor, &MainScreen::redEnergyFill},
        {30, &MainScreen::yellowEnergyColor, &MainScreen::yellowEnergyFill},
        {79, &MainScreen::yellowEnergyColor, &MainScreen::yellowEnergyFill},
        {80, &MainScreen::greenEnergyColor, &MainScreen::greenEnergyFill},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        player().energy = c.energy;
        showMain();
        EXPECT_EQ(main().energyText->color, main().*c.colour);
        EXPECT_EQ(main().energyFillImage->picture, main().*c.fill);
    }
    EXPECT_NE(main().redEnergyColor, main().greenEnergyColor);
}

TEST_F(ScreenInfo, TheTableMarksThePlacesThatMoveAndTheUsersRow) {
    struct Case {
        int league; // 0 is the top
        bool up, down;
        std::string places;
    };
    const Case cases[] = {
        {0, false, true, "\u25BC Bottom 2 go down to the Royal Division"},
        {1, true, true,
         "\u25B2 Top 2 go up to the Crown League\n\u25BC Bottom 2 go down to the County League"},
        {3, true, false, "\u25B2 Top 2 go up to the County League"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.league);
        // The league and club are swapped while the hub is open; the back button at the end of the
        // loop returns there, so the next case finds its button.
        game().currentLeague = game().leagues[c.league];
        game().currentTeam = game().currentLeague->teams[4];
        tap("MainScreen/showLeagueScreen");
        expectText("TableScreen/placesText", c.places);
        for (int i = 0; i < 12; ++i) {
            const std::string row = "TableScreen/teamEntryHolder/*[" + std::to_string(i) + "]/";
            EXPECT_EQ(d->visible(row + "PromotionMark"), c.up && i < 2) << i;
            // Rows count from 0, so the last two of twelve clubs are rows 10 and 11.
            EXPECT_EQ(d->visible(row + "RelegationMark"), c.down && i >= 10) << i;
            // The order is read after the table has opened, so the check holds even if opening it
            // sorts the clubs.
            EXPECT_EQ(d->visible(row + "UserHighlight"), game().currentLeague->teams[i] == game().currentTeam)
                << i;
        }
        tap("TableScreen/backButton");
    }
}

TEST_F(ScreenInfo, TheShopSaysWhatIsMissingWhatABuyDidAndWhenItIsSoldOut) {
    // One $40 item leaves 10, which gives the sums below: Club Boots at 120 lack 110, and another
    // $40 item lacks 30.
    player().money = 50;
    tap("MainScreen/showShopScreen");
    // Street Boots $40 can be had; Club Boots would be next, the others cost $40 too.
    EXPECT_FALSE(d->visible("itemHolder/*[0]/Missing"));
    // The next item of the same kind takes the slot of the one bought, so after this tap index 0
    // is Club Boots.
    tap("itemHolder/*[0]/BuyButton");
    expectText("ShopScreen/purchaseText", "Street Boots bought. Shooting power bonus now +2");
    expectText("itemHolder/*[0]/Missing", "Need $110 more");
    expectText("itemHolder/*[1]/Missing", "Need $30 more");
    EXPECT_FALSE(component<Button>("itemHolder/*[1]/BuyButton")->interactable);
    d->wait(ShopScreen::kPurchaseNoteSeconds + 0.2f);
    EXPECT_FALSE(d->visible("ShopScreen/purchaseObj")) << "the note goes by itself";
    EXPECT_FALSE(d->visible("ShopScreen/soldOutText"));

    // The money changes while the shop is open, so the shop is closed and opened again to draw its
    // rows from the new sum.
    player().money = 1000000;
    tap("ShopScreen/pressBack");
    tap("MainScreen/showShopScreen");
    // Each tap buys whatever stands first. Should a purchase fail, the guard ends the loop after
    // 100 taps and the next check reports the row that is still there.
    for (int guard = 0; guard < 100 && d->find("itemHolder/*[0]"); ++guard)
        tap("itemHolder/*[0]/BuyButton");
    EXPECT_EQ(d->find("itemHolder/*[0]"), nullptr);
    EXPECT_TRUE(d->visible("ShopScreen/soldOutText"));
    // Being sold out has to show on a fresh opening too, not just after the purchase that emptied
    // the shop.
    tap("ShopScreen/pressBack");
    tap("MainScreen/showShopScreen");
    EXPECT_TRUE(d->visible("ShopScreen/soldOutText"));
}

TEST_F(ScreenInfo, TrainingShowsTheLevelReachedAndTheEnergyAsTheHubDoes) {
    tap("MainScreen/showTrainScreen");
    expectText("TrainScreen/energyText", "100/100");
    tap("TrainScreen/trainSpeed");
    tap("TrainScreen/confirmTrain");
    expectText("TrainScreen/trainingResultText", "SPEED +1");
    expectText("TrainScreen/trainingLevelText", "Now at level 24");
    expectText("TrainScreen/energyText", "50/100");
    auto* fill = component<Image>("TrainScreen/energyFillImage");
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
    EXPECT_EQ(fill->picture, main().yellowEnergyFill) << "the same bar as the main screen";
}

TEST_F(ScreenInfo, TheLowEnergyScreenSpeaksForWhereItWasOpened) {
    player().energy = 20;
    tap("MainScreen/showTrainScreen");
    tap("TrainScreen/trainSpeed");
    expectText("LowEnergyScreen/messageText", LowEnergyScreen::trainingMessage(20));
    expectText("LowEnergyScreen/closeButtonText", "Close");
    // The check above takes its expected text from the same function as the screen, so this one
    // pins the actual words and numbers.
    EXPECT_NE(d->text("LowEnergyScreen/messageText").find("needs 50 energy and you have 20"),
              std::string::npos);
    tap("LowEnergyScreen/Hide");
    tap("TrainScreen/pressBack");

    walkToMatchDay();
    // Set after the walk, so nothing the days do to energy can alter it. 60 would be enough for
    // training, which takes 50, yet a match day still brings the warning.
    player().energy = 60;
    tap("MainScreen/nextDay");
    expectText("LowEnergyScreen/titleText", "LOW ENERGY");
    expectText("LowEnergyScreen/messageText", LowEnergyScreen::matchDayMessage(60));
    expectText("LowEnergyScreen/closeButtonText", "Play tired");
    tap("LowEnergyScreen/Hide");
    EXPECT_TRUE(d->visible("PreGameScreen")) << "playing tired goes on to the match";
}

TEST_F(ScreenInfo, TheUsersMatchStandsOutAmongTodaysGames) {
    walkToMatchDay();
    tap("MainScreen/nextDay");
    ASSERT_TRUE(d->visible("PreGameScreen"));
    const std::string mine = game().currentTeam->teamName;
    int highlighted = 0;
    for (int i = 0; i < 6; ++i) {
        const std::string row = "PreGameScreen/gamePanelHolder/*[" + std::to_string(i) + "]/";
        const bool plays = d->text(row + "TeamName1") == mine || d->text(row + "TeamName2") == mine;
        EXPECT_EQ(d->visible(row + "UserHighlight"), plays) << i;
        highlighted += d->visible(row + "UserHighlight");
    }
    // Without this count the loop would also pass if the club's name stood in none of the six
    // panels and no row were lit.
    EXPECT_EQ(highlighted, 1);
}

TEST_F(ScreenInfo, EachStatisticsRowNamesItsSeason) {
    game().newSeason();
    game().newSeason();
    tap("MainScreen/showStatScreen");
    expectText("statsEntryHolder/*[0]/SeasonText", "Season 1");
    expectText("statsEntryHolder/*[2]/SeasonText", "Season 3");
    EXPECT_EQ(component<Label>("statsEntryHolder/*[2]/SeasonText")->color, Color::white())
        << "the current one";
}

} // namespace
