// The back key (Escape, the phone's back button) from every screen lands where the screen's
// own back or cancel control leads, and does nothing where a screen only goes forward.
#include "CareerScreensFixture.h"

#include "scenes/MiniGameCommands.h"

#include <functional>
#include <vector>

namespace {
// Plays through the game's screens by taps and the back key and checks after each step what is
// visible and how many steps the navigator's way holds. The way is one step on the main screen,
// two while another screen stands on it, and empty once a career is abandoned. A back press that
// no screen takes is counted by the engine, which is how the tests tell "handed to the device"
// from "handled". Each test runs one career from start to end, so a step relies on the screen the
// step before it left open.
class Navigation : public CareerScreensFixture {
protected:
    // Presses back and checks which screen is on top afterwards.
    void backLandsOn(const std::string& screen) {
        d->back();
        EXPECT_TRUE(d->visible(screen)) << "back should land on " << screen;
    }
    // Asked of the engine's current scene on each call, so a test never holds on to an old
    // navigator.
    const Navigator& nav() { return d->engine().scene()->navigator(); }
    // Back on the main screen with nothing stale on the way: the main screen is its only step
    // and the back key goes to the device.
    void onlyTheMainScreen(const std::string& what) {
        EXPECT_TRUE(d->visible("MainScreen/nextDay")) << what;
        EXPECT_EQ(nav().way().size(), 1u) << what;
        // Taking the count also empties it, so the 1 expected below is this press alone and not a
        // leftover from earlier in the test.
        d->engine().takeUnhandledBacks();
        d->back();
        EXPECT_EQ(d->engine().takeUnhandledBacks(), 1) << what;
        EXPECT_TRUE(d->visible("MainScreen/nextDay")) << what;
    }
};

TEST_F(Navigation, EveryWayOutOfTheMainScreenAndBack) {
    startCareer();
    // Builds a route's setup without running it: the walk happens only when the loop reaches that
    // route. The energy is captured by value because the parameter is gone by then, and it is set
    // after the walk so nothing on the way can change it.
    auto matchDay = [this](float energy) {
        return [this, energy] {
            walkToMatchDay();
            player().energy = energy;
        };
    };
    struct Route {
        const char* what;
        std::function<void()> setUp;
        std::string tap;   // on the main screen
        std::string lands; // visible afterwards
        bool mainBeneath;  // the main screen still drawn under it
        // How the way back is taken: the back key, or a control of the screen (empty: none).
        std::string backControl;
        std::string backLands;
    };
    // Most screens come in pairs, once left by the back key and once by their own control, so a
    // difference between the two shows up as one failing route. The free day has no pair, since it
    // never leaves the main screen.
    const Route routes[] = {
        {"table", {}, "showLeagueScreen", "TableScreen/backButton", false, "", "MainScreen/nextDay"},
        {"table's back button",
         {},
         "showLeagueScreen",
         "TableScreen/backButton",
         false,
         "TableScreen/backButton",
         "MainScreen/nextDay"},
        {"training", {}, "showTrainScreen", "TrainScreen/trainSpeed", false, "", "MainScreen/nextDay"},
        {"training's back",
         {},
         "showTrainScreen",
         "TrainScreen/trainSpeed",
         false,
         "TrainScreen/pressBack",
         "MainScreen/nextDay"},
        {"shop", {}, "showShopScreen", "ShopScreen/pressBack", false, "", "MainScreen/nextDay"},
        {"shop's back",
         {},
         "showShopScreen",
         "ShopScreen/pressBack",
         false,
         "ShopScreen/pressBack",
         "MainScreen/nextDay"},
        {"statistics", {}, "showStatScreen", "StatsScreen/pressBack", false, "", "MainScreen/nextDay"},
        {"statistics' back",
         {},
         "showStatScreen",
         "StatsScreen/pressBack",
         false,
         "StatsScreen/pressBack",
         "MainScreen/nextDay"},
        {"settings",
         {},
         "showSettingsScreen",
         "SettingsScreen/checkStartNewGame",
         false,
         "",
         "MainScreen/nextDay"},
        {"settings' back",
         {},
         "showSettingsScreen",
         "SettingsScreen/checkStartNewGame",
         false,
         "SettingsScreen/pressBack",
         "MainScreen/nextDay"},
        {"energy panel", {}, "EnergyPanel", "LowEnergyScreen/Hide", true, "", "MainScreen/nextDay"},
        {"energy panel's close",
         {},
         "EnergyPanel",
         "LowEnergyScreen/Hide",
         true,
         "LowEnergyScreen/Hide",
         "MainScreen/nextDay"},
        {"a free day", {}, "nextDay", "MainScreen/nextDay", true, "", "MainScreen/nextDay"},
        // Over the main screen, and closing it (either way) plays the match tired.
        {"low energy on a match day", matchDay(60), "nextDay", "LowEnergyScreen/Hide", true, "",
         "PreGameScreen/showTable"},
        {"playing tired", matchDay(60), "nextDay", "LowEnergyScreen/Hide", true, "LowEnergyScreen/Hide",
         "PreGameScreen/showTable"},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        // The routes share one career, so each must start from the main screen; this stops the
        // test at the first route that was not brought back there.
        ASSERT_TRUE(d->visible("MainScreen/nextDay"));
        // A route written with {} holds an empty function, which tests false here; calling it
        // would throw.
        if (r.setUp) r.setUp();
        tap("MainScreen/" + r.tap);
        ASSERT_TRUE(d->visible(r.lands));
        // Compared both ways: a panel must leave the main screen drawn, and a full screen must
        // cover it.
        EXPECT_EQ(d->visible("MainScreen"), r.mainBeneath);
        if (r.backControl.empty())
            d->back();
        else
            tap(r.backControl);
        EXPECT_TRUE(d->visible(r.backLands));
        if (r.backLands == "MainScreen/nextDay") {
            // The opened screen must be gone, except on the free day, where "lands" and
            // "backLands" are both MainScreen/nextDay and being visible is right.
            EXPECT_FALSE(d->visible(r.lands) && r.lands != r.backLands) << "it went";
            onlyTheMainScreen(r.what);
        } else {
            // The match day only leads on: back to the main screen by the whole way round.
            EXPECT_FALSE(d->visible("MainScreen"));
            EXPECT_EQ(nav().way().size(), 2u) << "the pre-game screen stands on the main screen";
            // Called directly, because the pre-game screen offers no way back and the next route
            // has to begin on the main screen.
            game().showMainScreen();
        }
    }
}

TEST_F(Navigation, AMatchDayLeadsOnlyOnAndEndsOnTheMainScreenOfTheNextDay) {
    startCareer();
    walkToMatchDay();
    // Full energy goes straight to the pre-game screen; at 60 the same tap opens the energy
    // warning first.
    player().energy = 100;
    miniGameAutoplay(*d, true);
    const int day = game().day;
    // Each step: the control that leads on and where it lands; the back key changes nothing.
    const char* steps[][2] = {{"MainScreen/nextDay", "PreGameScreen/showTable"},
                              {"PreGameScreen/showTable", "TableScreen/lowerRightButton"},
                              {"TableScreen/lowerRightButton", "MatchScreen/setSpeed"},
                              {"MatchScreen/setSpeed", "MatchScreen/continueButton"},
                              {"MatchScreen/continueButton", "PostGameScreen/showTable"},
                              {"PostGameScreen/showTable", "TableScreen/lowerRightButton"},
                              {"TableScreen/lowerRightButton", "MainScreen/nextDay"}};
    for (auto& [control, lands] : steps) {
        SCOPED_TRACE(control);
        tap(control);
        std::string why;
        // Waits for the screen instead of checking at once, as the match needs time to reach its
        // continue button. A failed wait ends the test, since the next tap needs that control.
        ASSERT_TRUE(d->until(lands, 600, &why)) << why;
        // The last step ends the match day, so the checks below, a covered main screen and a way
        // of two steps, no longer hold.
        if (std::string(lands) == "MainScreen/nextDay") break;
        EXPECT_FALSE(d->visible("MainScreen")) << "the main screen stays covered";
        EXPECT_EQ(nav().way().size(), 2u) << "one step stands on the main screen all day";
        d->back();
        EXPECT_TRUE(d->visible(lands)) << "back goes nowhere on a match day";
    }
    EXPECT_EQ(game().day, day + 1);
    // The day is counted from zero but shown from one: if the match was on day 6, the game now
    // holds 7 and the text reads "Day 8".
    EXPECT_NE(d->text("MainScreen/calendarText").find("Day " + std::to_string(day + 2)), std::string::npos)
        << "the main screen shows the new day";
    onlyTheMainScreen("after the match");
}

TEST_F(Navigation, AnAbandonedCareerLeavesNoWayBackIntoIt) {
    startCareer();
    tap("MainScreen/showSettingsScreen");
    reveal("SettingsScreen/checkStartNewGame");
    tap("SettingsScreen/checkStartNewGame");
    tap("confirmStartNewGameObj/confirmStartNewGame");
    ASSERT_TRUE(d->visible("NewGameScreen/nameInput"));
    // Nothing is left to step back to, not even the main screen the settings were opened from.
    EXPECT_TRUE(nav().way().empty());
    d->back();
    EXPECT_FALSE(d->visible("MainScreen")) << "the old career is gone";
    startCareer("Kim");
    onlyTheMainScreen("a new career");
}

TEST_F(Navigation, TheSeasonsEndLeadsThroughTheOffersToANewWay) {
    startCareer();
    // Jumps past the season's last match instead of playing through it; the next line makes sure
    // the league agrees that it is over.
    game().day = 200;
    ASSERT_TRUE(game().currentLeague->isEndOfSeason());
    tap("MainScreen/nextDay");
    ASSERT_TRUE(d->visible("EndOfSeasonScreen/advance"));
    d->back();
    EXPECT_TRUE(d->visible("EndOfSeasonScreen/advance")) << "the season is over: only on";
    tap("EndOfSeasonScreen/advance");
    ASSERT_TRUE(d->visible("ChooseTeamScreen/teamEntryHolder"));
    EXPECT_FALSE(d->visible("EndOfSeasonScreen"));
    // The main screen and the offers make two; a review still waiting underneath would make three.
    EXPECT_EQ(nav().way().size(), 2u) << "the offers took the review's place";
    tap("teamEntryHolder/*[0]");
    tap("confirmSelection");
    onlyTheMainScreen("a new season");
}

TEST_F(Navigation, BackFromEachScreenOpenedFromTheHubReturnsToTheHub) {
    startCareer();
    const char* opens[][2] = {{"showLeagueScreen", "TableScreen"},
                              {"showTrainScreen", "TrainScreen"},
                              {"showShopScreen", "ShopScreen"},
                              {"showStatScreen", "StatsScreen"},
                              {"showSettingsScreen", "SettingsScreen"}};
    for (auto& [button, screen] : opens) {
        tap(std::string("MainScreen/") + button);
        ASSERT_TRUE(d->visible(screen)) << button;
        backLandsOn("MainScreen/nextDay");
        // Checked separately, because the main screen can also be visible beneath something still
        // open.
        EXPECT_FALSE(d->visible(screen)) << screen;
    }
    // The hub itself has no way back; the device decides (the phone sends the app away).
    d->back();
    EXPECT_TRUE(d->visible("MainScreen/nextDay"));
    // The count is not emptied first, so exactly 1 also shows that the five back presses in the
    // loop were each taken by a screen.
    EXPECT_EQ(d->engine().takeUnhandledBacks(), 1);
}

TEST_F(Navigation, BackClosesAnOpenPanelBeforeItLeavesTheScreen) {
    startCareer();
    tap("MainScreen/showTrainScreen");
    tap("TrainScreen/trainSpeed");
    ASSERT_TRUE(d->visible("confirmTrainObj"));
    backLandsOn("TrainScreen/trainSpeed");
    // The training screen's button alone does not prove the panel closed, as it may be drawn
    // beneath it.
    EXPECT_FALSE(d->visible("confirmTrainObj"));
    tap("TrainScreen/trainSpeed");
    tap("confirmTrainObj/confirmTrain");
    ASSERT_TRUE(d->visible("trainingResultObj"));
    backLandsOn("TrainScreen/trainSpeed");
    EXPECT_FALSE(d->visible("trainingResultObj"));
    // With no panel open, the same key now leaves the screen.
    backLandsOn("MainScreen/nextDay");

    tap("MainScreen/showSettingsScreen");
    reveal("SettingsScreen/checkStartNewGame");
    tap("SettingsScreen/checkStartNewGame");
    backLandsOn("SettingsScreen/checkStartNewGame");
    EXPECT_FALSE(d->visible("confirmStartNewGameObj"));
    EXPECT_FALSE(d->visible("MainScreen"));
}

TEST_F(Navigation, TheOffersHaveNoWayBackButTheirConfirmationCloses) {
    // No career is started here, so the offers come up with no main screen behind them.
    ASSERT_TRUE(d->type("NewGameScreen/nameInput", "Alex"));
    tap("startNewGame");
    tap("teamEntryHolder/*[0]");
    ASSERT_TRUE(d->visible("confirmObj"));
    backLandsOn("ChooseTeamScreen/teamEntryHolder");
    EXPECT_FALSE(d->visible("confirmObj"));
    d->back();
    EXPECT_TRUE(d->visible("ChooseTeamScreen/teamEntryHolder")) << "only an offer leads on";
}

TEST_F(Navigation, OnAMatchDayBackClosesTheEnergyWarningAndGoesOnButNeverLeavesTheMatchPath) {
    startCareer();
    walkToMatchDay();
    player().energy = 60;
    tap("MainScreen/nextDay");
    ASSERT_TRUE(d->visible("LowEnergyScreen/Hide"));
    // Closing the warning goes on to the match, as its close button does.
    backLandsOn("PreGameScreen/showTable");
    d->back();
    EXPECT_TRUE(d->visible("PreGameScreen/showTable")) << "the pre-game screen only leads on";
    tap("PreGameScreen/showTable");
    d->back();
    EXPECT_TRUE(d->visible("TableScreen/lowerRightButton")) << "the game-day table only leads on";
}
} // namespace
