// The match set-up (chance counts and minutes, the footballer's shooting minutes) and the clock.
#include "MatchFixture.h"

#include <set>

namespace {
using Clock = MatchFixture;

// No script is set here, so the counts come from free draws; each pairing is played 40 times to
// cover the spread within its bounds.
TEST_F(Clock, ChanceCountsFollowTheGapInDifficulty) {
    struct Case {
        int d1, d2;
        int home[2], away[2]; // inclusive bounds of the counts
    };
    const Case cases[] = {
        {20, 20, {7, 11}, {7, 11}},
        {31, 20, {18, 20}, {3, 3}}, // a gap of 11: the stronger 18 to 20, the weaker 3
        {20, 25, {3, 8}, {12, 14}},
        {10, 100, {3, 3}, {86, 86}}, // more than the 89 minutes: the drawing stops when they run out
    };
    auto m = homeFixture();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.d1) + " vs " + std::to_string(c.d2));
        m.team1->difficulty = c.d1;
        m.team2->difficulty = c.d2;
        for (int run = 0; run < 40; ++run) {
            play(m);
            auto s = match().snapshot();
            const int n1 = int(s.scoringChangeMinutesT1.size()), n2 = int(s.scoringChangeMinutesT2.size());
            EXPECT_GE(n1, c.home[0]);
            EXPECT_LE(n1, c.home[1]);
            EXPECT_GE(n2, c.away[0]);
            EXPECT_LE(n2, c.away[1]);
            // An ordered set drops repeats, so its size equals n1 + n2 only when no minute occurs
            // twice, within a club or across both. For 10 against 100 that means 3 + 86 = 89
            // different minutes, so every minute from 1 to 89 is taken.
            std::set<int> all(s.scoringChangeMinutesT1.begin(), s.scoringChangeMinutesT1.end());
            all.insert(s.scoringChangeMinutesT2.begin(), s.scoringChangeMinutesT2.end());
            EXPECT_EQ(int(all.size()), n1 + n2) << "the clubs share no minute";
            EXPECT_GE(*all.begin(), 1);
            EXPECT_LE(*all.rbegin(), 89);
            for (int pc : s.playerChances)
                EXPECT_NE(std::find(s.scoringChangeMinutesT1.begin(), s.scoringChangeMinutesT1.end(), pc),
                          s.scoringChangeMinutesT1.end());
        }
    }
}

// The footballer's shooting minutes are a share of his club's chance minutes. The generator is
// scripted, so the test knows which minutes are drawn and how many draws the set-up takes.
TEST_F(Clock, ShootingMinutesFollowSpeedEnergyAndSide) {
    struct Case {
        int speedLevel;
        float energy;
        bool home;
        size_t shots; // of his club's 10 minutes
    };
    const Case cases[] = {
        {20, 100, true, 1},  // q 1 at home: (1 - 0.8) * 10 in single precision is 1.99..., so 1
        {20, 100, false, 5}, // away: (1 - 0.5) * 10
        {40, 100, true, 10}, // q 2: every minute (12 asked, 10 there)
        {40, 49, true, 1},   // below half energy he counts as slow: one minute
        {10, 100, false, 1}, // slower than the club: one minute
    };
    const std::vector<int> ten = {3, 6, 9, 12, 15, 18, 21, 24, 27, 30};
    const std::vector<int> other = {40, 41, 42, 43, 44, 45, 46, 47, 48, 49};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.speedLevel) + (c.home ? " home" : " away"));
        player().skills[Player::SkillName::Speed].level = c.speedLevel;
        player().energy = c.energy;
        auto h = homeFixture();
        // homeFixture() has the user's club as team1; swapping the clubs on the same day turns it
        // into an away match.
        League::Match m = c.home ? h : League::Match(h.day, h.team2, h.team1);
        auto& r = script();
        std::vector<int> shooter(ten.begin(), ten.begin() + std::min(c.shots, ten.size()));
        // The clubs' minutes are given home first, so the lists change places for an away match,
        // while the third list stays the minutes of the footballer's own club.
        push(r, setUpDraws(c.home ? ten : other, c.home ? other : ten, ten, shooter));
        play(m);
        EXPECT_EQ(match().snapshot().playerChances, shooter);
        EXPECT_EQ(r.left(), 0u) << "one draw per shooting minute";
    }
}

// The seconds past the full minute are carried over: 58 + 6 = 64, which reads 01:04 and not 01:00.
TEST_F(Clock, FromSecond58TheFirstStepAtSpeed6ReadsSecond04OfTheNextMinute) {
    // The earliest scripted chance is in minute 5, so no chance falls in the two minutes this test
    // watches.
    auto& r = script();
    push(r, setUpDraws({5, 80, 81, 82, 83, 84, 85}, {86, 87, 88, 89, 79, 78, 77}, {5, 80, 81, 82, 83, 84, 85},
                       {80}));
    play(homeFixture());
    EXPECT_EQ(match().clockText->text, "00:00");
    EXPECT_EQ(line(), "Match is about to start");
    match().kickOff(); // no speed chosen yet: 1
    EXPECT_EQ(line(), MatchModel::kUnderWay) << "the kick-off line gives way";
    // The clock has to stand at 58 exactly, which works because it goes one second at a time here.
    // At speed 6 from the start it would go from 54 to 60 and miss 58.
    ASSERT_TRUE(runUntil([&] { return match().snapshot().second == 58; }));
    EXPECT_EQ(match().clockText->text, "00:58");
    match().speed3x();
    d->frames(1);
    EXPECT_EQ(match().clockText->text, "01:04");
    EXPECT_EQ(match().snapshot().speed, 6);
}

TEST_F(Clock, APausedClockStepsWithoutMoving) {
    auto& r = script();
    push(r, setUpDraws({5, 80, 81, 82, 83, 84, 85}, {86, 87, 88, 89, 79, 78, 77}, {5, 80, 81, 82, 83, 84, 85},
                       {80}));
    play(homeFixture());
    match().kickOff();
    d->wait(1);
    match().pause();
    d->frames(1);
    const std::string at = match().clockText->text;
    d->wait(10);
    EXPECT_EQ(match().clockText->text, at);
    // A pause keeps the match started, so choosing a speed is enough to go on, without a second
    // kick-off.
    EXPECT_TRUE(match().snapshot().matchStarted);
    // The steps went on meanwhile: the next one comes within a step's time of going on.
    match().speed2x();
    d->frames(1);
    // substr(3) cuts the minutes and the colon off, so a pause at 00:09 must give 11 after one
    // step at speed 2. The sum doesn't wrap at 60, so the pause has to come early in the minute.
    EXPECT_EQ(match().snapshot().second, std::stoi(at.substr(3)) + 2);
}

TEST_F(Clock, SpeedControlsBeforeTheKickOffOnlyChooseTheSpeed) {
    play(homeFixture());
    ASSERT_TRUE(d->visible("MatchScreen/buttons/setSpeed"));
    EXPECT_FALSE(d->visible("MatchScreen/continueButton"));
    tap("MatchScreen/speed2x");
    d->wait(2);
    EXPECT_EQ(match().clockText->text, "00:00");
    EXPECT_FALSE(match().snapshot().matchStarted);
    tap("MatchScreen/setSpeed");
    EXPECT_TRUE(match().snapshot().matchStarted);
    EXPECT_EQ(match().snapshot().speed, 2);
    EXPECT_FALSE(d->visible("MatchScreen/setSpeed")) << "the kick-off is done";
    // The chosen control is marked.
    EXPECT_EQ(component<Image>("MatchScreen/speed2x")->color, match().speedChosenColor);
    EXPECT_EQ(component<Image>("MatchScreen/speed1x")->color, match().speedOtherEdgeColor);
    EXPECT_EQ(component<Image>("MatchScreen/speed1x/Face")->color, match().speedOtherColor);

    // The next match starts at the speed chosen last.
    tap("MatchScreen/speed3x");
    // The new match replaces one that is still running: the speed carries over but the started
    // state doesn't, so it needs its own kick-off.
    play(homeFixture());
    EXPECT_EQ(match().snapshot().speed, 6);
    EXPECT_FALSE(match().snapshot().matchStarted);
    tap("MatchScreen/setSpeed");
    EXPECT_EQ(match().snapshot().speed, 6);
}

TEST_F(Clock, At90TheClockStopsAndNothingMovesAfter) {
    auto m = usersFixture();
    // The clubs' counters are kept as numbers because the whistle changes the same Team objects
    // that m points to.
    const int played1 = m.team1->gamesPlayed, played2 = m.team2->gamesPlayed;
    play(m);
    match().speed3x();
    match().kickOff();
    ASSERT_TRUE(runUntil([&] { return d->visible("MatchScreen/continueButton"); }, 600));
    EXPECT_EQ(match().clockText->text, "90:00");
    EXPECT_FALSE(d->visible("MatchScreen/buttons"));
    auto end = match().snapshot();
    EXPECT_FALSE(end.matchStarted);
    // Every chance minute was played once.
    EXPECT_TRUE(end.scoringChangeMinutesT1.empty());
    EXPECT_TRUE(end.scoringChangeMinutesT2.empty());
    // Continue has not been tapped yet, so it is the whistle itself that books the game.
    EXPECT_EQ(m.team1->gamesPlayed, played1 + 1);
    EXPECT_EQ(m.team2->gamesPlayed, played2 + 1);

    d->wait(10);
    match().setSpeed(6); // not even a late start
    d->wait(5);
    auto later = match().snapshot();
    EXPECT_EQ(match().clockText->text, "90:00");
    EXPECT_EQ(later.minute, 90);
    EXPECT_EQ(later.second, 0);
    EXPECT_FALSE(later.matchStarted);
    EXPECT_EQ(later.scoreTeam1, end.scoreTeam1);
    EXPECT_EQ(later.scoreTeam2, end.scoreTeam2);
    // Still one more than before the match: neither the wait nor the late speed choice books the
    // result again.
    EXPECT_EQ(m.team1->gamesPlayed, played1 + 1);
}
} // namespace
