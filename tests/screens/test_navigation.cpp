// The back key (Escape, the phone's back button) from every screen lands where the screen's
// own back or cancel control leads, and does nothing where a screen only goes forward.
#include "CareerScreensFixture.h"

namespace {
class Navigation : public CareerScreensFixture {
protected:
    // Presses back and checks which screen is on top afterwards.
    void backLandsOn(const std::string& screen) {
        d->back();
        EXPECT_TRUE(d->visible(screen)) << "back should land on " << screen;
    }
};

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
        EXPECT_FALSE(d->visible(screen)) << screen;
    }
    // The hub itself has no way back; the device decides (the phone sends the app away).
    d->back();
    EXPECT_TRUE(d->visible("MainScreen/nextDay"));
    EXPECT_EQ(d->engine().takeUnhandledBacks(), 1);
}

TEST_F(Navigation, BackClosesAnOpenPanelBeforeItLeavesTheScreen) {
    startCareer();
    tap("MainScreen/showTrainScreen");
    tap("TrainScreen/trainSpeed");
    ASSERT_TRUE(d->visible("confirmTrainObj"));
    backLandsOn("TrainScreen/trainSpeed");
    EXPECT_FALSE(d->visible("confirmTrainObj"));
    tap("TrainScreen/trainSpeed");
    tap("confirmTrainObj/confirmTrain");
    ASSERT_TRUE(d->visible("trainingResultObj"));
    backLandsOn("TrainScreen/trainSpeed");
    EXPECT_FALSE(d->visible("trainingResultObj"));
    backLandsOn("MainScreen/nextDay");

    tap("MainScreen/showSettingsScreen");
    tap("SettingsScreen/checkStartNewGame");
    backLandsOn("SettingsScreen/checkStartNewGame");
    EXPECT_FALSE(d->visible("confirmStartNewGameObj"));
    EXPECT_FALSE(d->visible("MainScreen"));
}

TEST_F(Navigation, TheOffersHaveNoWayBackButTheirConfirmationCloses) {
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
