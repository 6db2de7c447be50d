// The chance sequence, path by path, with every draw scripted: the lines, the colours, the
// timeline, the score and what the footballer gets out of it.
#include "MatchFixture.h"

#include "engine/Log.h"
#include "matchday/EventPanel.h"
#include "scenes/GameData.h"

#include <cmath>

namespace {
// Each chance test queues the exact numbers its attack will ask for, runs frames until the clock
// stops at the chance, and compares the screen, the snapshot and the footballer's record. The
// order matters: script() installs the generator, setUpHome queues the set-up draws and starts the
// match, and the chance's own draws follow before the clock gets there. Passes and shots go to
// FakeDirector, which answers when the test says so. Where r.left() must be 0 at the end, the
// chance took just the draws it was given. The last test scripts nothing and checks kit colours.
class Chances : public MatchFixture {
protected:
    // The user's club at home; its first chance in minute 5, the footballer's minute given.
    void setUpHome(ScriptedRandom& r, int shooter, const std::vector<int>& user = {5, 80, 81, 82, 83, 84, 85},
                   const std::vector<int>& other = {86, 87, 88, 89, 79, 78, 77}) {
        // Must come before play, which takes these draws at once. With the default lists they are
        // 7 and 7, then each minute as its place among those of 1 to 89 still free: 5 gives 4, 80
        // gives 78 because 5 is gone, 81 gives 78 again. A shooter of 80 is place 1 in the club's
        // own list.
        push(r, setUpDraws(user, other, user, {shooter}));
        play(homeFixture());
        // Speeds up the way to the chance. The pauses inside a chance keep their length; the first
        // test counts on its 3 seconds.
        match().speed3x();
        match().kickOff();
    }
    std::vector<GameObject*> markers() {
        std::vector<GameObject*> out;
        // A destroyed marker can still be among the children until the engine removes it, so those
        // on their way out are skipped. The holder owns the markers; the pointers are good only
        // while they stay in the scene.
        for (auto& m : d->find("MatchScreen/eventHolder")->children())
            if (!m->pendingDestroy()) out.push_back(m.get());
        return out;
    }
    Image& messageBack() { return *match().messagePanelImages.at(0); }
    const std::string& userName() { return game().currentTeam->teamName; }
    // The fixture made here is a temporary, but its team is the one today also points to, so the
    // returned reference stays good.
    const std::string& otherName() { return homeFixture().team2->teamName; }
};

TEST_F(Chances, AFizzledAttackLetsTheClockRunAtOnceWhileItsLineStaysThreeSeconds) {
    auto& r = script();
    setUpHome(r, 80);
    // Queues 0, 3 and 0.0: the first attack line, a 3 second pause, and a draw at which the attack
    // dies out.
    push(r, draws::fizzle());
    ASSERT_TRUE(untilChanceAt(5));
    const std::string first = userName() + " " + match().attackStrings1[0];
    EXPECT_EQ(line(), first);
    EXPECT_EQ(messageBack().color, match().homeColor);
    EXPECT_EQ(match().messageText->color, match().homeTextColor);
    // The clock shows the step that reached the chance and waits there.
    EXPECT_EQ(match().clockText->text, "05:00");
    // Just short of the 3 second pause, so the chance must still hold the clock.
    d->wait(2.9f);
    EXPECT_EQ(match().clockText->text, "05:00");
    EXPECT_EQ(match().attackText->text, userName() + " on the attack") << "while the chance waits";

    ASSERT_TRUE(untilChanceEnds());
    // Minutes and seconds are separate fields, so the comparison below puts both times into
    // seconds; the seconds alone could drop when a minute turns.
    auto atEnd = match().snapshot();
    d->frames(2);
    EXPECT_GT(match().snapshot().second + 60 * match().snapshot().minute, atEnd.second + 60 * atEnd.minute)
        << "the clock runs on at once";
    EXPECT_EQ(match().attackText->text, "") << "the attack is over";
    // With the two frames above this is nearly 2.9 s after the chance ended, so the line must
    // still stand; the 0.3 s after it go past the three seconds.
    d->wait(2.8f);
    EXPECT_EQ(line(), first);
    d->wait(0.3f);
    EXPECT_EQ(line(), "");
    EXPECT_EQ(messageBack().color, match().standardMsgBgColor);
    EXPECT_EQ(r.left(), 0u);
}

TEST_F(Chances, AMissLeavesTheScoreAndTheTimelineAlone) {
    auto& r = script();
    // Minute 5 now belongs to the opponent, and the footballer's minute, 80, stays in his own
    // club's list, where setUpDraws looks for it.
    setUpHome(r, 80, {80, 81, 82, 83, 84, 85, 86}, {5, 87, 88, 89, 79, 78, 77});
    // The argument says that the attack is not the user's club's, so no pass draw is queued: only
    // that club's attacks can bring in the footballer.
    push(r, draws::miss(false));
    ASSERT_TRUE(untilChanceAt(5));
    EXPECT_EQ(line(), otherName() + " " + match().attackStrings1[0]);
    EXPECT_EQ(messageBack().color, match().awayColor);
    EXPECT_EQ(match().attackText->text, otherName() + " on the attack");
    ASSERT_TRUE(untilChanceEnds());
    EXPECT_EQ(line(), match().missStrings[0]);
    EXPECT_EQ(messageBack().color, match().awayColor);
    auto s = match().snapshot();
    EXPECT_EQ(s.scoreTeam1 + s.scoreTeam2, 0);
    EXPECT_TRUE(markers().empty());
    // The miss line has its own three seconds from the end of the chance, then the panel empties.
    d->wait(3.1f);
    EXPECT_EQ(line(), "");
}

TEST_F(Chances, AGoalPutsAMarkerOnItsSideInItsColoursWithTheNewScore) {
    struct Case {
        bool usersClub; // at home
        const char* marker;
        TextAlign align;
    };
    for (Case c : {Case{true, "5' 1 - 0", TextAlign::Left}, Case{false, "5' 0 - 1", TextAlign::Right}}) {
        SCOPED_TRACE(c.usersClub ? "home goal" : "away goal");
        // A new generator for each case, so that draws left over from one cannot feed the next.
        // The fixture keeps the first one replaced and puts it back in TearDown.
        auto& r = script();
        std::vector<int> user = {5, 80, 81, 82, 83, 84, 85}, other = {86, 87, 88, 89, 79, 78, 77};
        // Trades 5 for 86, so the opponent attacks first while the 14 minutes stay distinct, as
        // setUpDraws needs: it takes each minute out of the pool.
        if (!c.usersClub) std::swap(user[0], other[0]);
        setUpHome(r, 80, user, other);
        push(r, draws::goal(c.usersClub));
        // Noted before the chance, so that a goal bonus wrongly paid for a team-mate's goal would
        // show.
        const int money = player().money;
        ASSERT_TRUE(untilChanceAt(5));
        ASSERT_TRUE(untilChanceEnds());

        const std::string scorer = c.usersClub ? userName() : otherName();
        EXPECT_EQ(line(), scorer + " scored!! " + match().scoreStrings[0]);
        EXPECT_EQ(messageBack().color, match().goalMsgBgColor);
        EXPECT_EQ(match().messageText->color, match().goalMsgTxtColor);
        EXPECT_EQ(match().team1ScoreText->text, c.usersClub ? "1" : "0");
        EXPECT_EQ(match().team2ScoreText->text, c.usersClub ? "0" : "1");
        auto ms = markers();
        // The second case plays a new match on the same screen, so a single marker also shows that
        // the first match's marker is gone.
        ASSERT_EQ(ms.size(), 1u);
        auto* text = ms[0]->findComponent<Label>("Text");
        EXPECT_EQ(text->text, c.marker);
        EXPECT_EQ(text->align, c.align);
        EXPECT_EQ(text->color, c.usersClub ? match().homeTextColor : match().awayTextColor);
        EXPECT_EQ(ms[0]->getComponent<Image>()->color, c.usersClub ? match().homeColor : match().awayColor);
        EXPECT_TRUE(d->visible("MatchScreen/eventHolder/*[0]/Text"));
        // The club's goal is not the footballer's.
        EXPECT_EQ(player().seasonStats[0]->goals, 0);
        EXPECT_EQ(player().seasonStats[0]->assists, 0);
        EXPECT_EQ(player().money, money);
        EXPECT_EQ(r.left(), 0u);
    }
}

TEST_F(Chances, TheFootballersPassDecidesTheAssistButNotTheChance) {
    // The four cases cross the pass with the conversion draw: 1.0 scores and 0.0 misses whether or
    // not the pass arrived, and an assist needs both the pass and the goal.
    struct Case {
        bool passArrives;
        double conversion;
        int assists, scoreTeam1;
        const char* lastLine; // which list the last line comes from
    };
    for (Case c : {Case{true, 1.0, 1, 1, "score"}, Case{false, 1.0, 0, 1, "score"},
                   Case{false, 0.0, 0, 0, "miss"}, Case{true, 0.0, 0, 0, "miss"}}) {
        SCOPED_TRACE(std::string(c.passArrives ? "pass arrives, " : "pass lost, ") + c.lastLine);
        auto& director = addDirector();
        // The season's record lives on from case to case, so the count starts again at 0 here.
        player().seasonStats[0]->assists = 0;
        auto& r = script();
        setUpHome(r, 80);
        push(r, draws::join({draws::firstLine(), {1.0, 0}})); // goes on; 0 <= 64: the pass
        ASSERT_TRUE(untilChanceAt(5));
        // The mini-game starts only after the 3 second pause, so reaching the minute is not
        // enough; pending is set once the director has been asked.
        ASSERT_TRUE(runUntil([&] { return bool(director.pending); }));
        d->frames(1);
        EXPECT_FALSE(d->visible("MatchScreen"));
        ASSERT_EQ(director.calls.size(), 1u);
        EXPECT_EQ(director.calls[0].type, MatchEventBase::Type::Pass);
        EXPECT_EQ(director.calls[0].myTeam, game().currentTeam);
        EXPECT_EQ(director.calls[0].opponentTeam, homeFixture().team2);
        // The clock waits for the mini-game.
        d->wait(5);
        EXPECT_EQ(match().clockText->text, "05:00");

        // Queued only now: until the answer the script is empty, so a chance that went on without
        // waiting would have nothing to draw. The last 0 picks the first line of the score or the
        // miss list.
        push(r, draws::join({draws::thirdStep(c.conversion), {0}}));
        director.answer(c.passArrives);
        d->frames(1);
        EXPECT_TRUE(d->visible("MatchScreen"));
        EXPECT_EQ(line(), match().attackStrings2[0]);
        ASSERT_TRUE(untilChanceEnds());
        EXPECT_EQ(player().seasonStats[0]->assists, c.assists);
        EXPECT_EQ(match().snapshot().scoreTeam1, c.scoreTeam1);
        const std::string assistBy =
            c.assists ? MatchModel::kAssistBy + player().playerName + "." : std::string();
        EXPECT_EQ(line(), std::string(c.lastLine) == "miss"
                              ? match().missStrings[0]
                              : userName() + " scored!! " + match().scoreStrings[0] + assistBy);
        // Only his assist is badged; a goal without his part is a plain marker.
        for (GameObject* m : markers()) {
            auto* badge = m->findComponent<Label>("Badge");
            ASSERT_NE(badge, nullptr);
            EXPECT_EQ(badge->gameObject()->activeSelf(), c.assists == 1);
            if (c.assists) {
                EXPECT_EQ(badge->text, MatchScreen::kYourAssist);
            }
            EXPECT_EQ(m->findComponent<Label>("Text")->text, "5' 1 - 0") << "the marker's text stays";
        }
        EXPECT_EQ(r.left(), 0u);
        // The director goes before the next case adds its own, which claims the shared place when
        // it wakes. The frame lets the removal take effect.
        director.gameObject()->destroy();
        d->frames(1);
    }
}

TEST_F(Chances, InHisShootingMinuteTheFootballerTakesTheShot) {
    struct Case {
        bool passFirst, passArrives, shotGoesIn;
    };
    for (Case c : {Case{false, false, true}, Case{false, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(std::string(c.passFirst ? "after his pass, " : "") + (c.shotGoesIn ? "goal" : "missed"));
        auto& director = addDirector();
        auto& stats = *player().seasonStats[0];
        stats.goals = stats.assists = 0;
        const int money = player().money;
        auto& r = script();
        setUpHome(r, 5);
        // The attack goes on whatever the draw says; 99: no pass, 0: a pass.
        push(r, draws::join({draws::firstLine(), {0.0, c.passFirst ? 0.0 : 99.0}}));
        // Without a pass the second step follows at once, so its draws must be there already. With
        // one they wait until the director has been asked, below. The 0.0 would be a miss for
        // anyone else; in his minute it leads to the shot.
        if (!c.passFirst) push(r, draws::thirdStep(0.0)); // converted whatever the draw says
        ASSERT_TRUE(untilChanceAt(5));
        if (c.passFirst) {
            ASSERT_TRUE(runUntil([&] { return bool(director.pending); }));
            push(r, draws::thirdStep(0.0));
            director.answer(c.passArrives);
        }
        // Pending alone does not tell the shot from the pass, so the number of calls is checked as
        // well: two after a pass, otherwise one.
        ASSERT_TRUE(
            runUntil([&] { return director.calls.size() == (c.passFirst ? 2u : 1u) && director.pending; }));
        EXPECT_EQ(director.calls.back().type, MatchEventBase::Type::Shoot);
        d->frames(1);
        EXPECT_FALSE(d->visible("MatchScreen"));

        // Only a goal draws a line. A missed shot takes no draw, and one queued here would be left
        // over at the end.
        if (c.shotGoesIn) push(r, {0}); // the goal line
        director.answer(c.shotGoesIn);
        d->frames(1);
        EXPECT_TRUE(d->visible("MatchScreen"));
        EXPECT_FALSE(match().snapshot().playingScoringChance);
        EXPECT_EQ(match().team1ScoreText->text, c.shotGoesIn ? "1" : "0");
        EXPECT_EQ(markers().size(), c.shotGoesIn ? 1u : 0u);
        EXPECT_EQ(stats.goals, c.shotGoesIn ? 1 : 0);
        EXPECT_EQ(stats.assists, 0) << "his own shot is no assist";
        // His own goal pays the contract's bonus for a goal; a miss leaves the money as it was.
        EXPECT_EQ(player().money, money + (c.shotGoesIn ? player().contract.perGoal : 0));
        // A missed shot adds no line: the second attack line stays until it is cleared.
        EXPECT_EQ(line(), c.shotGoesIn ? userName() + " scored!! " + match().scoreStrings[0] +
                                             MatchModel::kGoalBy + player().playerName + "."
                                       : match().attackStrings2[0]);
        for (GameObject* m : markers())
            EXPECT_EQ(m->findComponent<Label>("Badge")->text, MatchScreen::kYourGoal) << "his shot, his goal";
        EXPECT_EQ(match().model().playerGoalMinutes(),
                  c.shotGoesIn ? std::vector<int>{5} : std::vector<int>{});
        EXPECT_EQ(r.left(), 0u);
        director.gameObject()->destroy();
        d->frames(1);
    }
}

TEST_F(Chances, WithNoEnergyLeftHeGetsNoPassButStillHisShot) {
    auto& director = addDirector();
    player().energy = 0;
    auto& r = script();
    setUpHome(r, 5);
    // 0 would be a pass, but he has nothing left to give.
    push(r, draws::join({draws::firstLine(), {1.0, 0}, draws::thirdStep(0.0)}));
    ASSERT_TRUE(untilChanceAt(5));
    ASSERT_TRUE(runUntil([&] { return bool(director.pending); }));
    // The one call is the shot. The pass draw is still taken without energy, as the empty script
    // at the end shows, so it has to be queued even though no pass can come of it.
    ASSERT_EQ(director.calls.size(), 1u);
    EXPECT_EQ(director.calls[0].type, MatchEventBase::Type::Shoot);
    director.answer(false);
    EXPECT_EQ(r.left(), 0u);
}

TEST_F(Chances, WithoutADirectorTheHandOverFailsAfterTwoSecondsAndTheMatchGoesOn) {
    auto& r = script();
    setUpHome(r, 80);
    push(r, draws::join({draws::firstLine(), {1.0, 0}}));
    ASSERT_TRUE(untilChanceAt(5));
    // Clears the log, so that what is taken after the wait was written during it.
    Log::take();
    d->wait(3.2f); // past the second step
    EXPECT_FALSE(d->visible("MatchScreen"));
    auto lines = Log::take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "no match event director: the pass counts as failed"),
              lines.end());
    // These must be queued before the wait, since the attack goes on by itself once the hand-over
    // has failed. About 0.2 s of that time has already run, so the wait ends just past it.
    push(r, draws::join({draws::thirdStep(0.0), {0}}));
    d->wait(MatchScreen::kNoDirectorSeconds);
    EXPECT_TRUE(d->visible("MatchScreen"));
    ASSERT_TRUE(untilChanceEnds());
    EXPECT_EQ(line(), match().missStrings[0]);
    EXPECT_FALSE(match().snapshot().isAssist);
    EXPECT_EQ(r.left(), 0u);
}

TEST_F(Chances, AMarkerColoursItsOwnFillNotTheTemplates) {
    auto& r = script();
    setUpHome(r, 80, {5, 80, 81, 82, 83, 84, 85}, {6, 87, 88, 89, 79, 78, 77});
    // Both goals are queued at once, in the order of their minutes: the home attack in minute 5
    // uses up its draws before the one in minute 6 begins.
    push(r, draws::goal(true));
    push(r, draws::goal(false));
    ASSERT_TRUE(untilChanceAt(6));
    ASSERT_TRUE(untilChanceEnds());
    auto ms = markers();
    ASSERT_EQ(ms.size(), 2u);
    EXPECT_EQ(ms[0]->getComponent<Image>()->color, match().homeColor);
    EXPECT_EQ(ms[1]->getComponent<Image>()->color, match().awayColor);
    EXPECT_EQ(ms[1]->findComponent<Label>("Text")->text, "6' 1 - 1");
    // The template's panel lists its own image. A copied marker must list its own as well; if it
    // still pointed at the template's, colouring a marker would paint the template.
    auto* panel = match().eventPanelTemplate->getComponent<EventPanel>();
    ASSERT_EQ(panel->images.size(), 1u);
    EXPECT_EQ(panel->images[0].get(), match().eventPanelTemplate->getComponent<Image>());
    EXPECT_EQ(ms[1]->getComponent<EventPanel>()->images.at(0).get(), ms[1]->getComponent<Image>());
    // A new match clears the timeline.
    push(r, setUpDraws({5, 80, 81, 82, 83, 84, 85}, {86, 87, 88, 89, 79, 78, 77}, {5, 80, 81, 82, 83, 84, 85},
                       {80}));
    // Only set-up draws are queued for this match, because it is not kicked off and no chance is
    // reached.
    play(homeFixture());
    d->frames(1);
    EXPECT_TRUE(markers().empty());
}
} // namespace

namespace {
// Relative luminance as WCAG defines it: each sRGB channel from 0 to 1 is made linear, then
// weighted by how bright it looks. The weights add up to 1, so white gives 1 and black 0. Alpha
// plays no part.
double luminance(Color c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
// The lighter colour goes on top, so the order of the arguments does not matter. The result runs
// from 1 for equal colours to 1.05 / 0.05 = 21 for black on white.
double contrast(Color a, Color b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The user's club in its kit's colour at home and away, tagged on the scoreboard; every kit's
// lines readable; a clash of shirts moves the opponent, never the user's club.
TEST_F(Chances, TheUsersClubHasOneColourHomeAndAway) {
    const auto kits = gamedata::kitColours();
    auto& mine = game().currentTeam;
    auto other = homeFixture().team2;
    struct Case {
        const char* name;
        bool home;
        std::string otherKit;
    };
    std::vector<Case> cases;
    // Every kit is tried at home and away, the user's own among them, which brings about the clash
    // of shirts.
    for (const auto& [kit, colour] : kits) {
        cases.push_back({"home", true, kit});
        cases.push_back({"away", false, kit});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " against " + c.otherKit + ", wearing " + mine->teamSpriteName);
        // Set before play, since the screen has its colours ready as soon as playMatch returns; no
        // frame runs before they are read.
        other->teamSpriteName = c.otherKit;
        play(c.home ? League::Match(game().day, mine, other) : League::Match(game().day, other, mine));
        MatchScreen& m = match();
        const Color myColour = c.home ? m.homeColor : m.awayColor;
        const Color otherColour = c.home ? m.awayColor : m.homeColor;
        EXPECT_EQ(myColour, kits.at(mine->teamSpriteName)) << "the colour of his shirts on the pitch";
        EXPECT_EQ(m.homeKitBar->color, m.homeColor);
        EXPECT_EQ(m.awayKitBar->color, m.awayColor);
        EXPECT_NE(otherColour, myColour);
        // In the same shirts the opponent wears the first other kit, on the pitch too.
        std::string otherWears = c.otherKit;
        // Works out the expected kit on its own: the first of playerSprites that is not the
        // user's. The break matters, because without it the last such kit would be expected.
        if (otherWears == mine->teamSpriteName)
            for (const std::string& k : game().playerSprites)
                if (k != mine->teamSpriteName) {
                    otherWears = k;
                    break;
                }
        EXPECT_EQ(otherColour, kits.at(otherWears));
        EXPECT_EQ(m.homeYoursTag->activeSelf(), c.home);
        EXPECT_EQ(m.awayYoursTag->activeSelf(), !c.home);
        // 4.5 is the least contrast WCAG asks of normal-sized text at level AA.
        EXPECT_GE(contrast(m.homeTextColor, m.homeColor), 4.5);
        EXPECT_GE(contrast(m.awayTextColor, m.awayColor), 4.5);
    }
}
} // namespace
