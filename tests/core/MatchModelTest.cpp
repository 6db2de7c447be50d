// The match without a screen: which draws set a match up and play its chances, in which order,
// and what the final whistle books. Every test scripts the generator strictly, so a draw too
// many or too few fails as surely as a wrong one.
#include "core/MatchModel.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
// Everything the model tells, one entry a call, so a test can read the match as it was shown.
struct Recorder : MatchModel::View {
    std::vector<std::string> told;
    // What the commentary panel reads now.
    std::string panel;
    void line(MatchModel::Tone tone, const std::string& text) override {
        panel = text;
        told.push_back((tone == MatchModel::Tone::Side   ? "side: "
                        : tone == MatchModel::Tone::Goal ? "goal: "
                                                         : "plain: ") +
                       text);
    }
    void goal(bool home, int minute, int scoreHome, int scoreAway, const std::string& text) override {
        panel = text;
        told.push_back(std::string(home ? "marker left " : "marker right ") + std::to_string(minute) + "' " +
                       std::to_string(scoreHome) + " - " + std::to_string(scoreAway) + " | " + text);
    }
    void scores(int scoreHome, int scoreAway) override {
        told.push_back("scores " + std::to_string(scoreHome) + " - " + std::to_string(scoreAway));
    }
    void clock(int, int) override {}
    void handedOver() override { told.push_back("hidden"); }
    void handedBack() override { told.push_back("shown"); }
    void whistle() override { told.push_back("whistle"); }
};

class MatchModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto s = std::make_unique<ScriptedRandom>(true);
        draws = s.get();
        previous = Random::install(std::move(s));
        Log::setEcho(false);
        home = std::make_shared<Team>("Home", 20, "kitRed");
        away = std::make_shared<Team>("Away", 20, "kitBlue");
        career.currentTeam = home;
        career.player->contract = Player::Contract(home, 7, 4);
        career.player->seasonStats.push_back(std::make_shared<Player::Stats>("League", "Home"));
        // Slower than his club: one shooting minute.
        career.player->skills[Player::SkillName::Speed].level = 1;
        model.view = &view;
        model.commentary = {{"attacks"}, {"goes on"}, {"what a goal"}, {"wide"}};
        model.secondsPerStep = 0.1f;
    }
    void TearDown() override { Random::install(std::move(previous)); }

    void push(const std::vector<double>& vs) {
        for (double v : vs)
            draws->push(v);
    }
    // The positions in the pool of minutes 1 to 89 that draw `home`, then `away`.
    static std::vector<double> minuteDraws(const std::vector<int>& homeMinutes,
                                           const std::vector<int>& awayMinutes) {
        std::vector<int> pool;
        for (int m = MatchModel::kFirstChanceMinute; m <= MatchModel::kLastChanceMinute; ++m)
            pool.push_back(m);
        std::vector<double> out;
        for (const auto* list : {&homeMinutes, &awayMinutes})
            for (int minute : *list) {
                auto it = std::find(pool.begin(), pool.end(), minute);
                out.push_back(double(it - pool.begin()));
                pool.erase(it);
            }
        return out;
    }
    // Equal clubs with these chance minutes; the footballer shoots in the first of his club's.
    void setUpEqual(const std::vector<int>& homeMinutes, const std::vector<int>& awayMinutes) {
        push({double(homeMinutes.size()), double(awayMinutes.size())});
        push(minuteDraws(homeMinutes, awayMinutes));
        push({0});
        model.setUp(League::Match(0, home, away), career);
    }
    // Runs the model on its own clock until the final whistle; false if it never comes.
    bool playToTheEnd() {
        model.start(MatchModel::kSpeed3);
        for (int i = 0; i < 100000 && !model.over(); ++i)
            model.advance(0.1f);
        for (int i = 0; i < 100; ++i) // the last line's clearing
            model.advance(0.1f);
        return model.over();
    }

    ScriptedRandom* draws = nullptr;
    std::unique_ptr<Random> previous;
    std::shared_ptr<Team> home, away;
    GameSave career;
    MatchModel model;
    Recorder view;
};

TEST_F(MatchModelTest, TheSetUpDrawsEachClubsChanceMinutesThenTheFootballersFromHisClubs) {
    struct Case {
        const char* name;
        int homeDifficulty, awayDifficulty;
        std::vector<double> counts; // the draws that decide the two counts
        size_t homeChances, awayChances;
    };
    // The two even counts are always drawn; unequal clubs draw two more that replace them.
    for (const Case& c : {
             Case{"equal clubs", 20, 20, {8, 11}, 8, 11},
             Case{"home weaker by 5", 25, 30, {7, 7, 2, 4}, 8, 14},
             Case{"away weaker by 5", 30, 25, {7, 7, 7, 2}, 12, 3},
             Case{"home weaker by 13: never fewer than 3", 12, 25, {11, 11, 10, 12}, 3, 22},
         }) {
        SCOPED_TRACE(c.name);
        home->difficulty = c.homeDifficulty;
        away->difficulty = c.awayDifficulty;
        push(c.counts);
        // Always the first minute left in the pool: home gets 1.., away the minutes after.
        push(std::vector<double>(c.homeChances + c.awayChances, 0));
        push({0}); // the footballer's one shooting minute
        model.setUp(League::Match(0, home, away), career);
        EXPECT_EQ(draws->left(), 0u);

        std::vector<int> expectHome, expectAway;
        for (int m = 1; m <= int(c.homeChances); ++m)
            expectHome.push_back(m);
        for (int m = int(c.homeChances) + 1; m <= int(c.homeChances + c.awayChances); ++m)
            expectAway.push_back(m);
        EXPECT_EQ(model.chanceMinutesHome(), expectHome);
        EXPECT_EQ(model.chanceMinutesAway(), expectAway);
        EXPECT_EQ(model.playerChances(), std::vector<int>{1});
    }
}

TEST_F(MatchModelTest, MinutesAreDrawnWithoutReplacementAcrossBothClubs) {
    // Position 88 is minute 89; after it, position 87 is 88, and the away club's first draw at
    // position 0 takes minute 1: no minute is drawn twice.
    push({7, 7});
    push({88, 87, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    push({1});
    model.setUp(League::Match(0, home, away), career);
    EXPECT_EQ(model.chanceMinutesHome(), (std::vector<int>{89, 88, 1, 2, 3, 4, 5}));
    EXPECT_EQ(model.chanceMinutesAway(), (std::vector<int>{6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(model.playerChances(), std::vector<int>{88});
}

TEST_F(MatchModelTest, TheFootballerShootsInAShareOfHisClubsMinutesSetBySpeedEnergyAndGround) {
    struct Case {
        const char* name;
        int speed;
        float energy;
        bool atHome;
        size_t shots;
    };
    // Ten chances for his club, difficulty 20.
    for (const Case& c : {
             Case{"slower than his club", 1, 100, true, 1},
             Case{"as fast at home: (1 - 0.8f) * 10 truncates to 1", 20, 100, true, 1},
             Case{"as fast away: (1 - 0.5) * 10", 20, 100, false, 5},
             Case{"twice as fast at home: more than his club has", 40, 100, true, 10},
             Case{"twice as fast away but spent", 40, 49.9f, false, 1},
             Case{"twice as fast away at exactly 50", 40, 50, false, 10},
         }) {
        SCOPED_TRACE(c.name);
        career.player->skills[Player::SkillName::Speed].level = c.speed;
        career.player->energy = c.energy;
        career.currentTeam = c.atHome ? home : away;
        push({10, 10});
        push(std::vector<double>(20, 0));
        push(std::vector<double>(c.shots, 0));
        model.setUp(League::Match(0, home, away), career);
        EXPECT_EQ(model.playerChances().size(), c.shots);
        EXPECT_EQ(draws->left(), 0u) << "one draw a shooting minute, no more";
    }
}

TEST_F(MatchModelTest, UnderFiftyEnergyTheFootballerIsSpent) {
    struct Case {
        int speed;
        float energy;
        int counts;
    };
    for (Case c : {Case{60, 100, 60}, Case{60, 50, 60}, Case{60, 50.5f, 60}, Case{60, 49.99f, 0},
                   Case{60, 25, 0}, Case{60, 0, 0}, Case{0, 100, 0}})
        EXPECT_EQ(MatchModel::shootingSpeed(c.speed, c.energy), c.counts) << c.speed << " at " << c.energy;
}

TEST_F(MatchModelTest, AWholeMatchTakesItsDrawsInOrderAndBooksResultPayAndEnergy) {
    career.player->energy = 75;
    career.day = 12;
    // Home (the user's club) attacks every ten minutes from 10 and away every ten from 15; the
    // footballer shoots himself in 30.
    const std::vector<int> homeMinutes = {10, 20, 30, 40, 50, 60, 70},
                           awayMinutes = {15, 25, 35, 45, 55, 65, 75};
    push({7, 7});
    push(minuteDraws(homeMinutes, awayMinutes));
    push({2}); // his shooting minute: the third of his club's
    model.setUp(League::Match(0, home, away), career);
    ASSERT_EQ(model.playerChances(), std::vector<int>{30});

    // Each chance: its first line, the pause, whether it goes on (for his club whether they
    // pass to him), the second line, the pause, whether it is converted, the last line.
    // 10: they pass to him, the pass arrives, the club scores: an assist.
    push({0, 3, 1.0, 0, 0, 1.5, 1.0, 0});
    // 15: the away club attacks and scores.
    push({0, 3, 1.0, 0, 1.5, 1.0, 0});
    // 20: fizzles out.
    push({0, 3, 0.0});
    // 25: the away club misses.
    push({0, 3, 1.0, 0, 1.5, 0.0, 0});
    // 30: his minute goes on and is converted whatever the draws, no pass, and his shot goes in.
    push({0, 3, 0.0, 99, 0, 1.5, 0.0, 0});
    // 35 to 75 fizzle out.
    for (int i = 0; i < 9; ++i)
        push({0, 3, 0.0});
    // The mini-game: every pass arrives and every shot goes in.
    model.handOver = [](MatchEventBase::Type, const std::shared_ptr<Team>&, const std::shared_ptr<Team>&,
                        const std::function<void(bool)>& answer) {
        answer(true);
        return true;
    };
    const int money = career.player->money;
    ASSERT_TRUE(playToTheEnd());
    EXPECT_EQ(draws->left(), 0u);

    std::vector<std::string> shown = {"plain: Kick-off! The match is under way",
                                      "side: Home attacks",
                                      "hidden",
                                      "shown",
                                      "side: goes on",
                                      "marker left 10' 1 - 0 | Home scored!! what a goal Assist by you.",
                                      "scores 1 - 0",
                                      "plain: ",
                                      "side: Away attacks",
                                      "side: goes on",
                                      "marker right 15' 1 - 1 | Away scored!! what a goal",
                                      "scores 1 - 1",
                                      "plain: ",
                                      "side: Home attacks",
                                      "plain: ",
                                      "side: Away attacks",
                                      "side: goes on",
                                      "side: wide",
                                      "plain: ",
                                      "side: Home attacks",
                                      "side: goes on",
                                      "hidden",
                                      "marker left 30' 2 - 1 | Home scored!! what a goal Goal by you.",
                                      "shown",
                                      "scores 2 - 1",
                                      "plain: "};
    for (int minute = 35; minute <= 75; minute += 5) {
        shown.push_back(minute % 10 == 0 ? "side: Home attacks" : "side: Away attacks");
        shown.push_back("plain: ");
    }
    shown.push_back("plain: Match over, Home wins!");
    shown.push_back("whistle");
    EXPECT_EQ(view.told, shown);
    EXPECT_EQ(model.scoreHome(), 2);
    EXPECT_EQ(model.scoreAway(), 1);
    EXPECT_EQ((std::vector<int>{home->points, home->goalsFor, home->goalsAgainst, home->gamesPlayed}),
              (std::vector<int>{2, 2, 1, 1}));
    EXPECT_EQ((std::vector<int>{away->points, away->goalsFor, away->goalsAgainst, away->gamesPlayed}),
              (std::vector<int>{0, 1, 2, 1}));
    EXPECT_EQ(career.player->seasonStats[0]->assists, 1);
    EXPECT_EQ(model.playerAssistMinutes(), std::vector<int>{10});
    EXPECT_EQ(model.playerGoalMinutes(), std::vector<int>{30});
    EXPECT_EQ(career.player->seasonStats[0]->goals, 1);
    EXPECT_EQ(career.player->money, money + 7 + 4) << "the game and his goal";
    EXPECT_FLOAT_EQ(career.player->energy, 75 - MatchModel::kEnergyPerGame);

    // The match in his log as he played it, and in the season's totals; the place waits for the
    // day's other results.
    ASSERT_EQ(career.player->matchLog.size(), 1u);
    const Player::MatchRecord& r = career.player->matchLog[0];
    EXPECT_EQ(r.opponent, "Away");
    EXPECT_TRUE(r.home);
    EXPECT_EQ((std::vector<int>{r.day, r.scoreFor, r.scoreAgainst, r.goals, r.assists, r.shots, r.shotsScored,
                                r.passes, r.passesCompleted, r.pay, r.place}),
              (std::vector<int>{career.day, 2, 1, 1, 1, 1, 1, 1, 1, 7 + 4, 0}));
    const Player::Stats& st = *career.player->seasonStats[0];
    EXPECT_EQ((std::vector<int>{st.apps, st.shots, st.shotsScored, st.passes, st.passesCompleted}),
              (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST_F(MatchModelTest, WithoutADirectorTheFootballersEventFailsAfterItsTime) {
    struct Case {
        const char* name;
        std::vector<double> chance; // after the first line, up to the hand-over
        std::vector<double> afterwards;
        std::vector<std::string> told;
    };
    // Minute 10 is his club's and his own: the pass draw decides which event comes first.
    for (const Case& c : {
             Case{"the pass: the chance goes on without an assist",
                  {1.0, 0},
                  {0, 1.5},
                  {"shown", "side: goes on"}},
             Case{"the shot: no goal", {1.0, 99, 0, 1.5, 0.0}, {}, {"shown", "scores 0 - 0"}},
         }) {
        SCOPED_TRACE(c.name);
        view.told.clear();
        setUpEqual({10, 11, 12, 13, 14, 15, 16}, {50, 51, 52, 53, 54, 55, 56});
        push({0, 3});
        push(c.chance);
        model.start(MatchModel::kSpeed3);
        while (view.told.empty() || view.told.back() != "hidden")
            model.advance(0.1f);
        push(c.afterwards);
        model.advance(MatchModel::kNoDirectorSeconds - 0.2f);
        EXPECT_EQ(view.told.back(), "hidden") << "nothing before the event's time";
        model.advance(0.2f);
        EXPECT_EQ(std::vector<std::string>(view.told.end() - 2, view.told.end()), c.told);
        EXPECT_FALSE(model.isAssist());
        EXPECT_EQ(model.scoreHome(), 0);
        EXPECT_EQ(draws->left(), 0u);
        // The event was his all the same: tried and failed.
        EXPECT_EQ((std::vector<int>{model.passesTried(), model.passesCompleted(), model.shotsTaken(),
                                    model.shotsScored()}),
                  c.chance.size() == 2 ? (std::vector<int>{1, 0, 0, 0}) : (std::vector<int>{0, 0, 1, 0}));
    }
}

TEST_F(MatchModelTest, ATimedStepOfAnEarlierMatchDoesNotReachTheNextOne) {
    setUpEqual({1, 2, 3, 4, 5, 6, 7}, {50, 51, 52, 53, 54, 55, 56});
    push({0, 3}); // minute 1: the first line and its pause
    model.start(MatchModel::kSpeed3);
    while (!model.playingChance())
        model.advance(0.1f);
    ASSERT_TRUE(model.stepsPending());
    // A new match before the second step is due.
    setUpEqual({60, 61, 62, 63, 64, 65, 66}, {70, 71, 72, 73, 74, 75, 76});
    for (int i = 0; i < 60; ++i)
        model.advance(0.1f);
    EXPECT_EQ(draws->left(), 0u) << "the old chance's second step drew nothing";
    EXPECT_FALSE(model.playingChance());
}

TEST_F(MatchModelTest, TheClockAddsTheSpeedEachStepAndEndsAtNinety) {
    // The chances come late; his own is the last one, in minute 89.
    setUpEqual({89, 77, 79, 81, 83, 85, 87}, {76, 78, 80, 82, 84, 86, 88});
    model.start(MatchModel::kSpeed1);
    model.advance(MatchModel::kFirstStepSeconds);
    EXPECT_EQ(model.second(), 1);
    model.setSpeed(MatchModel::kSpeed2);
    model.advance(model.secondsPerStep);
    EXPECT_EQ(model.second(), 3);
    model.setSpeed(MatchModel::kPaused);
    model.advance(model.secondsPerStep);
    EXPECT_EQ(model.second(), 3);
    EXPECT_FALSE(model.wantsFrames());
    // Every chance fizzles out but his, whose shot fails without a mini-game.
    for (int i = 0; i < 13; ++i)
        push({0, 3, 0.0});
    push({0, 3, 0.0, 99, 0, 1.5, 0.0});
    model.setSpeed(MatchModel::kSpeed3);
    ASSERT_TRUE(playToTheEnd());
    EXPECT_EQ(model.minute(), MatchModel::kMinutes);
    EXPECT_EQ(model.second(), 0);
    model.start(MatchModel::kSpeed3);
    EXPECT_FALSE(model.started()) << "the final whistle is final";
}

// A clearing left pending by one chance against the line that came after it. Every chance here
// is quick (a 3 s first pause) and the clock runs a minute a second, so an older clearing is
// still due when the next line is up.
TEST_F(MatchModelTest, AClearingEmptiesOnlyTheLineItWasSetFor) {
    // Away attacks in 10 and 11: the fizzle of 10 leaves its clearing due at 16 s, while the
    // first line of 11 (told at 14 s) waits for its own, due at 20 s.
    setUpEqual({60, 61, 62, 63, 64, 65, 66}, {10, 11, 30, 31, 32, 33, 34});
    for (int i = 0; i < 2; ++i)
        push({0, 3, 0.0});
    struct Check {
        float at;
        const char* panel;
    };
    model.start(MatchModel::kSpeed3);
    float t = 0;
    for (const Check& c : {Check{12.0f, "Away attacks"}, Check{15.0f, "Away attacks"},
                           Check{16.5f, "Away attacks"}, Check{19.5f, "Away attacks"}, Check{20.5f, ""}}) {
        for (; t < c.at; t += 0.1f)
            model.advance(0.1f);
        EXPECT_EQ(view.panel, c.panel) << "at " << c.at << " s";
    }
}

TEST_F(MatchModelTest, TheFullTimeLineOutlastsALastMinuteChance) {
    const std::vector<double> fizzle = {0, 3, 0.0};
    const std::vector<double> hisFailedShot = {0, 3, 0.0, 99, 0, 1.5, 0.0}; // no director
    struct Case {
        const char* name;
        std::vector<int> homeMinutes, awayMinutes; // his shot is home's first
        std::vector<double> last;                  // the chance of minute 89
        const char* fullTime;
    };
    for (const Case& c : {
             Case{"a fizzle",
                  {20, 3, 5, 7, 9, 11, 13},
                  {2, 4, 6, 8, 10, 12, 89},
                  fizzle,
                  "Match over, it's a draw"},
             Case{"a miss",
                  {20, 3, 5, 7, 9, 11, 13},
                  {2, 4, 6, 8, 10, 12, 89},
                  {0, 3, 1.0, 0, 1.5, 0.0, 0},
                  "Match over, it's a draw"},
             Case{"a goal",
                  {20, 3, 5, 7, 9, 11, 13},
                  {2, 4, 6, 8, 10, 12, 89},
                  {0, 3, 1.0, 0, 1.5, 1.0, 0},
                  "Match over, Away wins!"},
             Case{"his failed shot",
                  {89, 3, 5, 7, 9, 11, 13},
                  {2, 4, 6, 8, 10, 12, 14},
                  hisFailedShot,
                  "Match over, it's a draw"},
         }) {
        SCOPED_TRACE(c.name);
        view = Recorder{};
        setUpEqual(c.homeMinutes, c.awayMinutes);
        std::vector<int> minutes = c.homeMinutes;
        minutes.insert(minutes.end(), c.awayMinutes.begin(), c.awayMinutes.end());
        std::sort(minutes.begin(), minutes.end());
        for (int minute : minutes)
            push(minute == 89 ? c.last : minute == c.homeMinutes[0] ? hisFailedShot : fizzle);
        model.start(MatchModel::kSpeed3);
        for (int i = 0; i < 100000 && !model.over(); ++i)
            model.advance(0.1f);
        ASSERT_TRUE(model.over());
        EXPECT_EQ(view.panel, c.fullTime) << "at the whistle";
        for (int i = 0; i < 40; ++i)
            model.advance(0.1f);
        EXPECT_EQ(view.panel, c.fullTime) << "4 s after the whistle";
        EXPECT_EQ(draws->left(), 0u);
    }
}

// Whole matches on seeded draws, the mini-game answering at random.
TEST_F(MatchModelTest, OverTwentySeedsTheFullTimeLineStaysUntilTheContinue) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random::install(std::make_unique<SeededRandom>(seed));
        view = Recorder{};
        home->points = away->points = 0;
        career.player->energy = 100;
        model.setUp(League::Match(0, home, away), career);
        model.handOver = [](MatchEventBase::Type, const std::shared_ptr<Team>&, const std::shared_ptr<Team>&,
                            const std::function<void(bool)>& answer) {
            answer(Random::get().value() > 0.5f);
            return true;
        };
        model.start(MatchModel::kSpeed3);
        for (int i = 0; i < 100000 && !model.over(); ++i)
            model.advance(0.1f);
        ASSERT_TRUE(model.over());
        EXPECT_EQ(view.panel.rfind("Match over, ", 0), 0u) << "at the whistle: " << view.panel;
        const std::string fullTime = view.panel;
        for (int i = 0; i < 40; ++i)
            model.advance(0.1f);
        EXPECT_EQ(view.panel, fullTime) << "4 s after the whistle";
    }
}
} // namespace
