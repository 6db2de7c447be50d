// What the game plays, as the runner's `state` lists it: a match from its kick-off whistle to
// the pay at full time, the buttons, and the Sound switch in Settings.
#include "../screens/CareerScreensFixture.h"
#include "engine/Audio.h"
#include "scenes/MiniGameCommands.h"

#include <algorithm>

namespace {
int count(const std::vector<std::string>& heard, const std::string& name) {
    return static_cast<int>(std::count(heard.begin(), heard.end(), name));
}

class Sounds : public CareerScreensFixture {
protected:
    void SetUp() override {
        CareerScreensFixture::SetUp();
        Audio::takeStarted();
    }
    void TearDown() override {
        Audio::takeStarted();
        CareerScreensFixture::TearDown();
    }
    std::string caption() { return d->text("SettingsScreen/toggleSound/Text"); }
};

// The whistle opens and closes the match; every goal cheers once, whoever scores and whether
// the footballer scored it on the pitch (then the net sounds too) or the match did; the pay
// comes with coins.
TEST_F(Sounds, AMatchWhistlesCheersItsGoalsAndPays) {
    startCareer();
    walkToMatchDay();
    miniGameAutoplay(*d, true);
    tap("MainScreen/nextDay");
    tap("PreGameScreen/showTable");
    tap("TableScreen/lowerRightButton");
    ASSERT_TRUE(d->visible("MatchScreen/setSpeed"));
    Audio::takeStarted();
    const int money = player().money;
    const int goals = player().seasonStats.empty() ? 0 : player().seasonStats.back()->goals;

    tap("MatchScreen/setSpeed");
    EXPECT_EQ(Audio::takeStarted(), (std::vector<std::string>{"tap", "whistle"}));

    std::string why;
    ASSERT_TRUE(d->until("MatchScreen/continueButton", 600, &why)) << why;
    const auto heard = Audio::takeStarted();
    const int scored =
        std::stoi(d->text("MatchScreen/team1ScoreText")) + std::stoi(d->text("MatchScreen/team2ScoreText"));
    ASSERT_GT(scored, 0) << "this seed's match has no goal to cheer";
    EXPECT_EQ(count(heard, "cheer"), scored);
    const int his = player().seasonStats.back()->goals - goals;
    EXPECT_EQ(count(heard, "net"), his);
    EXPECT_GE(count(heard, "kick"), his);
    EXPECT_EQ(count(heard, "whistle"), 1);
    EXPECT_EQ(count(heard, "coins"), 1);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ((std::vector<std::string>(heard.end() - 2, heard.end())),
              (std::vector<std::string>{"whistle", "coins"}));
    EXPECT_GT(player().money, money);
}

// Off, no button and no match makes a sound; the choice outlives a restart; switched on again,
// the switch answers with a tap.
TEST_F(Sounds, TheSoundSwitchSilencesTheGameAndIsKept) {
    startCareer();
    tap("MainScreen/showSettingsScreen");
    EXPECT_EQ(caption(), "On");
    EXPECT_EQ(Audio::takeStarted().size(), 4u) << "every tap taps";
    tap("SettingsScreen/toggleSound");
    EXPECT_EQ(caption(), "Off");
    EXPECT_EQ(Audio::takeStarted(), (std::vector<std::string>{"tap"})) << "the tap that switched it off";
    tap("SettingsScreen/pressBack");
    walkToMatchDay();
    tap("MainScreen/nextDay");
    tap("PreGameScreen/showTable");
    tap("TableScreen/lowerRightButton");
    tap("MatchScreen/setSpeed");
    d->wait(5);
    EXPECT_TRUE(Audio::takeStarted().empty());

    d->restart();
    tap("MainScreen/showSettingsScreen");
    EXPECT_EQ(caption(), "Off");
    tap("SettingsScreen/toggleSound");
    EXPECT_EQ(caption(), "On");
    EXPECT_EQ(Audio::takeStarted(), (std::vector<std::string>{"tap"}));
}
} // namespace
