// The window sleeps on a screen where nothing moves, and stays awake while a match or a video
// runs: the career's screens asked as the window asks them.
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "scenes/AdScenes.h"
#include "scenes/Scenes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
class IdleScreens : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/pl_idle_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        Log::setEcho(false);
        registerGameScenes();
        installLocalAds(true);
        d = std::make_unique<Driver>(dir, 1);
        d->start();
        EXPECT_TRUE(sleepsAfterSettling()) << "the consent question";
        tap("GDPR/onYesClick");
        tap("GDPR/yesPanel/onCloseClick");
    }
    void TearDown() override {
        d.reset();
        std::filesystem::remove_all(dir);
    }
    void tap(const std::string& path) {
        std::string why;
        ASSERT_TRUE(d->tap(path, &why)) << why;
    }
    // Once the screen has settled (fades over, notices gone), may the window sleep?
    bool sleepsAfterSettling() {
        d->wait(5);
        return d->engine().quietFrames() > 0;
    }
    std::string dir;
    std::unique_ptr<Driver> d;
};

TEST_F(IdleScreens, StillScreensLetTheWindowSleepAndAMatchKeepsItAwake) {
    EXPECT_TRUE(sleepsAfterSettling()) << "the new career's name field";
    std::string why;
    ASSERT_TRUE(d->type("NewGameScreen/nameInput", "Robin", &why)) << why;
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
    tap("MainScreen/EnergyPanel");
    ASSERT_TRUE(d->until("LowEnergyScreen/watchAdEnergy", 5, &why)) << why;
    EXPECT_TRUE(sleepsAfterSettling()) << "a video ready to watch";
    tap("LowEnergyScreen/watchAdEnergy");
    d->wait(2);
    EXPECT_EQ(d->engine().quietFrames(), 0) << "the video plays";
    d->wait(15);
    EXPECT_TRUE(sleepsAfterSettling()) << "the video ran to its end";
    tap("AdOverlay/closeAd");
    if (d->visible("LowEnergyScreen/pressBack")) tap("LowEnergyScreen/pressBack");

    // The first match day, then kick-off: the clock runs without any input.
    for (int day = 0; day < 4; ++day)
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
