/*
 * Drives the settings screen through real taps: giving up a career, reaching the controls on short
 * and tall phones, the rules page and the advertising consent. The career tests pair each action
 * with a restart, because what counts is what was saved. Consent is followed along three paths at
 * once: the stored preferences, the state the ad service holds and the line shown in Settings.
 */
#include "CareerScreensFixture.h"

#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "screens/HowToPlayScreen.h"
#include "screens/SettingsScreen.h"

namespace {

class SettingsTest : public CareerScreensFixture {
protected:
    void SetUp() override {
        CareerScreensFixture::SetUp();
        startCareer("Alex");
    }
    void abandon() {
        // Expects the main screen to be open and ends on the new game form. Nothing of the old
        // career is replaced yet; that takes a confirmed new one, as the two tests that call this
        // show.
        tap("showSettingsScreen");
        reveal("checkStartNewGame");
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
    reveal("checkStartNewGame");
    tap("checkStartNewGame");
    EXPECT_TRUE(d->visible("confirmStartNewGameObj"));
    // Leave without cancelling: the panel is modal, so the way out is through the code path
    // the back button takes.
    component<SettingsScreen>("SettingsScreen")->pressBack();
    d->frames(1);
    EXPECT_TRUE(d->visible("MainScreen"));
    tap("showSettingsScreen");
    EXPECT_FALSE(d->visible("confirmStartNewGameObj"));
    reveal("checkStartNewGame");
    tap("checkStartNewGame");
    tap("cancelStartNewGame");
    EXPECT_FALSE(d->visible("confirmStartNewGameObj"));
    tap("SettingsScreen/pressBack");
    EXPECT_TRUE(d->visible("MainScreen"));
}

TEST_F(SettingsTest, AbandonThenRestartResumesTheOldCareer) {
    // Changed before the day is advanced and the career abandoned; the restart must then bring the
    // same sum back from the save.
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
    // Starting leads to the club offers, and the career is under way once one is confirmed. Day 0
    // tells it from the old career, which had already moved on a day.
    tap("startNewGame");
    tap("teamEntryHolder/*[0]");
    tap("confirmSelection");
    expectText("MainScreen/playerNameText", "Bea");
    EXPECT_EQ(game().day, 0);
    d->restart();
    expectText("MainScreen/playerNameText", "Bea");
    EXPECT_EQ(game().day, 0);
}

// Every control of Settings, top to bottom.
const char* const kControls[] = {"SettingsScreen/toggleSound",      "SettingsScreen/showConsent",
                                 "SettingsScreen/showHowToPlay",    "SettingsScreen/showHints",
                                 "SettingsScreen/exportCareer",     "SettingsScreen/importCareer",
                                 "SettingsScreen/checkStartNewGame"};

TEST_F(SettingsTest, EveryControlCanBeBroughtIntoViewAndTappedAt9x16) {
    tap("showSettingsScreen");
    for (const char* path : kControls) {
        reveal(path);
        GameObject* o = d->find(path);
        ASSERT_NE(o, nullptr) << path;
        EXPECT_TRUE(UISystem::touchable(*o)) << path;
        // Both rectangles are taken after the scrolling. The control has to lie wholly inside the
        // list's window, with half a unit allowed for rounding at each edge.
        const Rect r = UISystem::rectOf(*o), view = UISystem::rectOf(*d->find("settingsListView"));
        EXPECT_GE(r.y, view.y - 0.5f) << path;
        EXPECT_LE(r.y + r.h, view.y + view.h + 0.5f) << path;
        EXPECT_GE(r.h, 126) << path;
    }
    // The last one really answers a tap where it was dragged to.
    tap("SettingsScreen/checkStartNewGame");
    EXPECT_TRUE(d->visible("confirmStartNewGameObj"));
    // Opened again, the list starts at its top.
    tap("cancelStartNewGame");
    tap("SettingsScreen/pressBack");
    tap("showSettingsScreen");
    // The loop above left the list scrolled to its last control, so 0 here means that opening the
    // screen reset it.
    EXPECT_FLOAT_EQ(component<ScrollView>("settingsListView")->scrollY, 0);
}

TEST_F(SettingsTest, ATallPhoneShowsEveryControlWithoutScrolling) {
    Platform::setScreenSize(1080, 2400);
    tap("showSettingsScreen");
    // One frame for the list to be laid out at the new height before anything is measured.
    d->frames(1);
    for (const char* path : kControls) {
        GameObject* o = d->find(path);
        ASSERT_NE(o, nullptr) << path;
        const Rect r = UISystem::rectOf(*o);
        EXPECT_LE(r.y + r.h, canvasHeight()) << path;
        EXPECT_TRUE(UISystem::touchable(*o)) << path;
    }
    // No distance left to scroll means the whole list fits its window.
    EXPECT_FLOAT_EQ(component<ScrollView>("settingsListView")->maxScroll(), 0);
    // The size is set through a static call and not on this test's driver, so it is put back to
    // the reference size for the tests that follow.
    Platform::setScreenSize(static_cast<int>(kRefWidth), static_cast<int>(kRefHeight));
}

TEST_F(SettingsTest, HowToPlayOpensFromSettingsAndEitherBackReturnsThere) {
    tap("showSettingsScreen");
    tap("SettingsScreen/showHowToPlay");
    EXPECT_TRUE(d->visible("HowToPlayScreen"));
    EXPECT_FALSE(d->visible("SettingsScreen"));
    // Long on a phone: the last section is there to be scrolled to.
    reveal("HowToPlayScreen/section5/sectionText");
    EXPECT_TRUE(UISystem::touchable(*d->find("HowToPlayScreen/section5")));
    tap("HowToPlayScreen/pressBack");
    EXPECT_TRUE(d->visible("SettingsScreen"));
    EXPECT_FALSE(d->visible("HowToPlayScreen"));
    tap("SettingsScreen/showHowToPlay");
    EXPECT_FLOAT_EQ(component<ScrollView>("sectionHolderView")->scrollY, 0) << "it opens at its top";
    // Back goes one level at a time: from the rules to Settings, then from Settings to the main
    // screen.
    d->back();
    EXPECT_TRUE(d->visible("SettingsScreen"));
    d->back();
    EXPECT_TRUE(d->visible("MainScreen/nextDay"));
}

TEST(HowToPlay, TheRulesQuoteTheGamesOwnNumbers) {
    // Titles and texts are joined into one string, so a fact may stand in any section. The match
    // is by exact wording, so rephrasing a rule means changing its phrase here too.
    std::string all;
    for (const auto& s : HowToPlayScreen::sections())
        all += s.title + ": " + s.text + "\n";
    for (const char* fact :
         {"gives back 25 energy, up to 100", "at 70 energy or less", "takes 50 energy",
          "A win gives 2 points", "a draw 1", "under 50 energy", "After 22 matches the top 2",
          "the bottom 2 go down", "pull back away from where the ball should go", "tap while the dot swings"})
        EXPECT_NE(all.find(fact), std::string::npos) << fact << " in\n" << all;
}

// The consent as the first start takes it, then changed in Settings both ways: each answer is
// stored under the first start's keys and reaches the ad service at once, and Settings says so.
class ConsentInSettings : public CareerScreensFixture {
protected:
    bool withAds() const override { return true; }
    bool personalised() { return adsState().at("personalised").get<bool>(); }
    void firstStartAnswers(const char* answer, const char* panel) {
        // The old driver is destroyed before the new one is built on the same directory. Assigning
        // alone would construct the second while the first still existed. The new driver begins at
        // the startup scene, where the question is asked.
        d.reset();
        d = std::make_unique<Driver>(dir, 1, kStartupScene);
        d->start();
        ASSERT_TRUE(d->visible("GDPR/mainPanel"));
        tap(std::string("GDPR/") + answer);
        tap(std::string("GDPR/") + panel + "/onCloseClick");
        startCareer();
    }
    // Starts and ends in Settings, so calls can follow one another and the consent line can be
    // read straight after.
    void answerAgain(const char* answer, const char* panel) {
        tap("SettingsScreen/showConsent");
        ASSERT_TRUE(d->visible("GDPR/mainPanel"));
        EXPECT_FALSE(d->visible("SettingsScreen"));
        tap(std::string("GDPR/") + answer);
        ASSERT_TRUE(d->visible(std::string("GDPR/") + panel));
        tap(std::string("GDPR/") + panel + "/onCloseClick");
        ASSERT_TRUE(d->visible("SettingsScreen"));
        EXPECT_FALSE(d->visible("GDPR"));
    }
    void expectStored(int agreed) {
        // The first key is 1 after either answer, the second holds which answer it was. A refusal
        // is therefore 1 and 0, while a question never answered reads as 0 and 0. Settings must be
        // open, as its line is checked too.
        EXPECT_EQ(Prefs::getInt("result_gdpr"), 1);
        EXPECT_EQ(Prefs::getInt("result_gdpr_sdk"), agreed);
        expectText("SettingsScreen/consentText", SettingsScreen::consentLine(1, agreed));
    }
};

TEST_F(ConsentInSettings, WithdrawnAndGivenAgainEachReachTheAdServiceAtOnce) {
    // Consent is given first, so that the refusal below has something to withdraw.
    firstStartAnswers("onYesClick", "yesPanel");
    EXPECT_TRUE(personalised());
    tap("MainScreen/showSettingsScreen");
    expectStored(1);

    answerAgain("onNoClick", "noPanel");
    EXPECT_FALSE(personalised()) << "withdrawn without a new start";
    expectStored(0);

    answerAgain("onYesClick", "yesPanel");
    EXPECT_TRUE(personalised());
    expectStored(1);

    // Leaving the question unanswered, by its button or the back key, keeps the answer.
    tap("SettingsScreen/showConsent");
    // This button belongs to the question itself and not to an answer's panel, so it closes
    // without choosing.
    tap("GDPR/mainPanel/onCloseClick");
    ASSERT_TRUE(d->visible("SettingsScreen"));
    tap("SettingsScreen/showConsent");
    d->back();
    ASSERT_TRUE(d->visible("SettingsScreen"));
    EXPECT_TRUE(personalised());
    expectStored(1);

    // Withdrawn, and the next start goes straight to the game without consent.
    answerAgain("onNoClick", "noPanel");
    // The ad service starts afresh here, so its state can come only from the stored refusal.
    d->restart();
    ASSERT_TRUE(d->visible("MainScreen/nextDay"));
    EXPECT_FALSE(personalised());
    EXPECT_EQ(Prefs::getInt("result_gdpr_sdk"), 0);
}

TEST_F(ConsentInSettings, AQuestionLeftOpenAtTheFirstStartCanBeAnsweredHere) {
    // "Ask me next time" at the first start: nothing stored, nothing personalised.
    d.reset();
    d = std::make_unique<Driver>(dir, 1, kStartupScene);
    d->start();
    tap("GDPR/mainPanel/onCloseClick");
    startCareer();
    tap("MainScreen/showSettingsScreen");
    // Still the unanswered line, though a career has been started since the question was put off.
    expectText("SettingsScreen/consentText", SettingsScreen::consentLine(0, 0));
    answerAgain("onYesClick", "yesPanel");
    EXPECT_TRUE(personalised());
    expectStored(1);
    // Answered now, so the next start does not ask.
    d->restart();
    EXPECT_TRUE(d->visible("MainScreen/nextDay"));
}

} // namespace
