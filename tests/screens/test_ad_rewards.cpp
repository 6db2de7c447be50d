// Rewards through the real main scene and its local ad service: what the player sees after a
// video, on the screens under the low-energy screen.
#include "CareerScreensFixture.h"

#include "scenes/MiniGameCommands.h"
#include "screens/TrainScreen.h"

namespace {
class AdRewards : public CareerScreensFixture {
protected:
    bool withAds() const override { return true; }
};

TEST_F(AdRewards, EnergyFromAVideoShowsAtOnceOnTheTrainingScreenUnderIt) {
    startCareer();
    player().energy = 10;
    tap("MainScreen/showTrainScreen");
    expectText("TrainScreen/energyText", "10/100");
    tap("TrainScreen/trainFinesse");
    ASSERT_TRUE(d->visible("LowEnergyScreen"));
    std::string why;
    ASSERT_TRUE(d->until("LowEnergyScreen/watchAdEnergy", 5, &why)) << why;
    tap("LowEnergyScreen/watchAdEnergy");
    d->wait(15.5f);
    tap("AdOverlay/closeAd");
    EXPECT_FALSE(d->visible("LowEnergyScreen"));
    EXPECT_FLOAT_EQ(player().energy, 60);
    expectText("TrainScreen/energyText", "60/100");
    // The energy is enough now: the choice opens the confirmation, and the video training is offered.
    tap("TrainScreen/trainFinesse");
    EXPECT_TRUE(d->visible("TrainScreen/confirmTrainObj"));
}

TEST_F(AdRewards, BeforeAMatchTheVideoLeadsOnToThePreGameAndTheBackKeyStillClosesTheAdFirst) {
    startCareer();
    walkToMatchDay();
    player().energy = 60;
    tap("MainScreen/nextDay");
    std::string why;
    ASSERT_TRUE(d->until("LowEnergyScreen/watchAdEnergy", 5, &why)) << why;
    tap("LowEnergyScreen/watchAdEnergy");
    d->wait(15.5f);
    // The reward closed the low-energy screen, which gave its place to the pre-game under the ad.
    EXPECT_FLOAT_EQ(player().energy, 100);
    EXPECT_TRUE(d->visible("PreGameScreen/showTable"));
    ASSERT_TRUE(d->visible("AdOverlay/closeAd"));
    d->back();
    EXPECT_FALSE(d->visible("AdOverlay"));
    EXPECT_TRUE(d->visible("PreGameScreen/showTable"));
}

TEST_F(AdRewards, AnInterstitialFollowsTheMatchOverTheResultsOnceOneIsReady) {
    startCareer();
    walkToMatchDay();
    miniGameAutoplay(*d, true); // the footballer's own passes and shots play themselves
    tap("MainScreen/nextDay");
    tap("PreGameScreen/showTable");
    tap("TableScreen/lowerRightButton");
    ASSERT_TRUE(d->visible("MatchScreen"));
    tap("MatchScreen/speed3x");
    tap("MatchScreen/setSpeed");
    std::string why;
    ASSERT_TRUE(d->until("MatchScreen/continueButton", 600, &why)) << why;
    EXPECT_FALSE(d->visible("AdOverlay"));
    tap("MatchScreen/continueButton");
    EXPECT_TRUE(d->visible("PostGameScreen/showTable"));
    ASSERT_TRUE(d->visible("AdOverlay/closeAd"));
    EXPECT_FALSE(d->visible("AdOverlay/countdownText"));
    tap("AdOverlay/closeAd");
    EXPECT_FALSE(d->visible("AdOverlay"));
    tap("PostGameScreen/showTable");
    EXPECT_TRUE(d->visible("TableScreen/lowerRightButton"));
}

TEST_F(AdRewards, NoVideoButtonIsShownBeforeAVideoHasLoaded) {
    startCareer();
    player().energy = 60;
    tap("MainScreen/EnergyPanel");
    expectText("LowEnergyScreen/titleText", "EARN ENERGY");
    EXPECT_FALSE(d->visible("LowEnergyScreen/watchAdEnergy"));
    d->wait(2.1f);
    EXPECT_TRUE(d->visible("LowEnergyScreen/watchAdEnergy"));
}
// The energy video offers what it really adds, and nothing at full energy.
TEST_F(AdRewards, TheEnergyVideoOffersOnlyWhatItAdds) {
    struct Case {
        float energy;
        const char* caption; // null: no video offered
    };
    const Case cases[] = {
        {100, nullptr},
        {99.5f, "Watch a video: +1 energy"},
        {75, "Watch a video: +25 energy"},
        {50, "Watch a video: +50 energy"},
        {0, "Watch a video: +50 energy"},
    };
    startCareer();
    d->wait(2.1f); // a video has loaded
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        player().energy = c.energy;
        tap("MainScreen/EnergyPanel");
        expectText("LowEnergyScreen/titleText", "EARN ENERGY");
        if (c.caption) {
            EXPECT_TRUE(d->visible("LowEnergyScreen/watchAdEnergy"));
            expectText("LowEnergyScreen/watchAdEnergy/energyVideoText", c.caption);
        } else {
            EXPECT_FALSE(d->visible("LowEnergyScreen/watchAdEnergy"));
            d->wait(1); // the ad handler's next offers keep it away
            EXPECT_FALSE(d->visible("LowEnergyScreen/watchAdEnergy"));
        }
        tap("LowEnergyScreen/Hide");
    }
    // A watched video that fills the energy leaves nothing more to offer.
    player().energy = 70;
    tap("MainScreen/EnergyPanel");
    tap("LowEnergyScreen/watchAdEnergy");
    d->wait(15.5f);
    tap("AdOverlay/closeAd");
    EXPECT_FLOAT_EQ(player().energy, 100);
    tap("MainScreen/EnergyPanel");
    d->wait(1);
    EXPECT_FALSE(d->visible("LowEnergyScreen/watchAdEnergy"));
}
} // namespace
