// The first career's hints on the main screen: one at a time, each until its step is done,
// gone for good once all three are, and back from Settings.
#include "CareerScreensFixture.h"

#include "scenes/MiniGameCommands.h"

#include <functional>

class FirstHintsTest : public CareerScreensFixture {
protected:
    void train() {
        tap("MainScreen/showTrainScreen");
        tap("TrainScreen/trainFinesse");
        tap("TrainScreen/confirmTrain");
        tap("TrainScreen/closeTrainingResult");
        tap("TrainScreen/pressBack");
        ASSERT_TRUE(d->visible("MainScreen/nextDay"));
    }
    void playMatch() {
        walkToMatchDay();
        miniGameAutoplay(*d, true);
        tap("MainScreen/nextDay");
        if (d->visible("LowEnergyScreen")) tap("LowEnergyScreen/Hide");
        tap("PreGameScreen/showTable");
        tap("TableScreen/lowerRightButton");
        tap("MatchScreen/speed3x");
        tap("MatchScreen/setSpeed");
        std::string why;
        ASSERT_TRUE(d->until("MatchScreen/continueButton", 600, &why)) << why;
        tap("MatchScreen/continueButton");
        tap("PostGameScreen/showTable");
        tap("TableScreen/lowerRightButton");
        ASSERT_TRUE(d->visible("MainScreen/nextDay"));
    }
    // The hint the main screen shows now, or "" when its banner is hidden.
    std::string hint() {
        d->frames(1);
        if (!d->visible("MainScreen/hintCard")) return "";
        return component<Label>("MainScreen/hintCard/hintText")->text;
    }
};

TEST_F(FirstHintsTest, EachStepGivesWayToTheNextAndTheLastLeavesNoHint) {
    startCareer();
    struct Step {
        const char* name;
        std::function<void()> action;
        const char* before;
        const char* after;
    };
    const Step steps[] = {
        {"train", [this] { train(); }, "Tip: tap TRAIN below to raise a skill",
         "Tip: tap NEXT DAY to move on a day"},
        {"next day", [this] { tap("MainScreen/nextDay"); }, "Tip: tap NEXT DAY to move on a day",
         "Tip: on match day tap PLAY GAME"},
        {"play", [this] { playMatch(); }, "Tip: on match day tap PLAY GAME", ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(hint(), s.before);
        s.action();
        EXPECT_EQ(hint(), s.after);
    }
    // Done for good: neither a restart nor more of the same brings it back.
    d->restart();
    EXPECT_EQ(hint(), "");
    train();
    EXPECT_EQ(hint(), "");

    // Settings shows them again from the first, on the main screen at once.
    tap("MainScreen/showSettingsScreen");
    tap("SettingsScreen/helpCard/showHints");
    EXPECT_TRUE(d->visible("MainScreen/nextDay"));
    EXPECT_EQ(hint(), "Tip: tap TRAIN below to raise a skill");
    d->restart();
    EXPECT_EQ(hint(), "Tip: tap TRAIN below to raise a skill");
}

TEST_F(FirstHintsTest, AStepDoneOutOfTurnIsNotAskedForLater) {
    startCareer();
    // A day before any training: the day's hint is already done when the training is.
    tap("MainScreen/nextDay");
    EXPECT_EQ(hint(), "Tip: tap TRAIN below to raise a skill");
    train();
    EXPECT_EQ(hint(), "Tip: on match day tap PLAY GAME");
}
