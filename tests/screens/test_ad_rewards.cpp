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
    tap("MainScreen/EnergyPanel");
    expectText("LowEnergyScreen/titleText", "EARN ENERGY");
    EXPECT_FALSE(d->visible("LowEnergyScreen/watchAdEnergy"));
    d->wait(2.1f);
    EXPECT_TRUE(d->visible("LowEnergyScreen/watchAdEnergy"));
}
} // namespace
