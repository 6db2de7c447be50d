#include "CareerScreensFixture.h"

#include "screens/SettingsScreen.h"

namespace {

class SettingsTest : public CareerScreensFixture {
protected:
    void SetUp() override {
        CareerScreensFixture::SetUp();
        startCareer("Alex");
    }
    void abandon() {
        tap("showSettingsScreen");
        tap("checkStartNewGame");
        ASSERT_TRUE(d->visible("confirmStartNewGameObj"));
        tap("confirmStartNewGame");
        EXPECT_FALSE(d->visible("SettingsScreen"));
        ASSERT_TRUE(d->visible("NewGameScreen"));
    }
};

TEST_F(SettingsTest, ThePanelIsClosedEveryTimeTheScreenOpens) {
    tap("showSettingsScreen");
    EXPECT_FALSE(d->visible("confirmStartNewGameObj"));
    tap("checkStartNewGame");
    EXPECT_TRUE(d->visible("confirmStartNewGameObj"));
    // Leave without cancelling: the panel is modal, so the way out is through the code path
    // the back button takes.
    component<SettingsScreen>("SettingsScreen")->pressBack();
    d->frames(1);
    EXPECT_TRUE(d->visible("MainScreen"));
    tap("showSettingsScreen");
    EXPECT_FALSE(d->visible("confirmStartNewGameObj"));
    tap("checkStartNewGame");
    tap("cancelStartNewGame");
    EXPECT_FALSE(d->visible("confirmStartNewGameObj"));
    tap("SettingsScreen/pressBack");
    EXPECT_TRUE(d->visible("MainScreen"));
}

TEST_F(SettingsTest, AbandonThenRestartResumesTheOldCareer) {
    player().money = 77;
    tap("nextDay");
    const int day = game().day;
    abandon();
    d->restart();
    EXPECT_TRUE(d->visible("MainScreen"));
    expectText("MainScreen/playerNameText", "Alex");
    expectText("MainScreen/moneyText", "$77");
    EXPECT_EQ(game().day, day);
}

TEST_F(SettingsTest, AbandonThenConfirmReplacesTheCareer) {
    tap("nextDay");
    abandon();
    ASSERT_TRUE(d->type("NewGameScreen/nameInput", "Bea"));
    tap("startNewGame");
    tap("teamEntryHolder/*[0]");
    tap("confirmSelection");
    expectText("MainScreen/playerNameText", "Bea");
    EXPECT_EQ(game().day, 0);
    d->restart();
    expectText("MainScreen/playerNameText", "Bea");
    EXPECT_EQ(game().day, 0);
}

} // namespace
