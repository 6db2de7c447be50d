// The window sleeps on a screen where nothing moves, and stays awake while a match or a video
// runs: the career's screens asked as the window asks them.
#include "../screens/CareerScreensFixture.h"
#include "engine/Engine.h"

namespace {
class IdleScreens : public CareerScreensFixture {
protected:
    bool withAds() const override { return true; }
    // Once the screen has settled (fades over, notices gone, ads loaded), may the window sleep?
    bool sleepsAfterSettling() {
        d->wait(5);
        return d->engine().quietFrames() > 0;
    }
};

TEST_F(IdleScreens, StillScreensLetTheWindowSleepAndAMatchOrAVideoKeepsItAwake) {
    EXPECT_TRUE(sleepsAfterSettling()) << "the new career's name field";
    ASSERT_TRUE(d->type("NewGameScreen/nameInput", "Robin"));
    tap("NewGameScreen/startNewGame");
    EXPECT_TRUE(sleepsAfterSettling()) << "the contract offers";
    tap("ChooseTeamScreen/teamEntryHolder/*[0]");
    tap("ChooseTeamScreen/confirmSelection");
    EXPECT_TRUE(sleepsAfterSettling()) << "the main screen";
    tap("MainScreen/showTrainScreen");
    EXPECT_TRUE(sleepsAfterSettling()) << "training";
    d->back();
    EXPECT_TRUE(sleepsAfterSettling()) << "back on the main screen";

    // A rewarded video counts down by itself, and once it has ended the window may sleep.
    player().energy = 60; // full energy is offered no video
    tap("MainScreen/EnergyPanel");
    std::string why;
    ASSERT_TRUE(d->until("LowEnergyScreen/watchAdEnergy", 5, &why)) << why;
    EXPECT_TRUE(sleepsAfterSettling()) << "a video ready to watch";
    tap("LowEnergyScreen/watchAdEnergy");
    d->wait(2);
    EXPECT_EQ(d->engine().quietFrames(), 0) << "the video plays";
    d->wait(15);
    EXPECT_TRUE(sleepsAfterSettling()) << "the video ran to its end";
    tap("AdOverlay/closeAd");

    // The first match day, then kick-off: the clock runs without any input.
    walkToMatchDay();
    tap("MainScreen/nextDay");
    tap("PreGameScreen/showTable");
    tap("TableScreen/lowerRightButton");
    EXPECT_TRUE(sleepsAfterSettling()) << "the match screen before kick-off";
    tap("MatchScreen/setSpeed");
    for (int i = 0; i < 60; ++i) {
        d->frames(1);
        ASSERT_EQ(d->engine().quietFrames(), 0) << "the match clock runs, frame " << i;
    }
}
} // namespace
