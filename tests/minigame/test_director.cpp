// The director on the real scene: the two set-ups, the first-outcome rule, the answer 2 s
// later, and what the event leaves behind for the next one.
#include "MiniGameFixture.h"

#include "minigame/Zones.h"

#include <algorithm>

namespace {

class Director : public MiniGameFixture {};

// Counts only what is live: an object already marked for destruction, or one under a switched-off
// parent, is passed over, so players left from an earlier case in the same test cannot raise the
// number.
int countNamed(GameObject& root, const std::string& name) {
    int n = 0;
    root.visit([&](GameObject& o) { n += o.name == name && !o.pendingDestroy() && o.activeInHierarchy(); });
    return n;
}

TEST_F(Director, APassGivesTeamMatesAtThePositionsTheBallDidNotTake) {
    struct Case {
        std::vector<Vec3> mates;
        int ballAt; // the scripted draw k
    };
    const Case cases[] = {
        {{{0, -3, 0}}, 0},                          // a single position: no team-mate at all
        {{{-2, -3, 0}, {0, -3, 0}, {2, -3, 0}}, 1}, // three: two team-mates
        {{{-2, -3, 0}, {0, -3, 0}, {2, -3, 0}, {0, 3, 0}}, 3},
    };
    for (const Case& c : cases) {
        onlyPassLayout({{1, 1, 0}}, c.mates);
        auto script = std::make_unique<ScriptedRandom>(false);
        // The draws are used up in this order. The layout draw is 0 because there is just one
        // layout, and the second draw is an index into the case's positions, counted from 0.
        script->push({0, double(c.ballAt), -90}); // layout, ball's place, the defender's angle
        // Starts at 1 because the ball takes one position, leaving one angle fewer than there are
        // positions. With three positions the script ends in -110, -120; with a single one nothing
        // is added.
        for (size_t i = 1; i < c.mates.size(); ++i)
            script->push(-100 - 10.0 * i); // the team-mates' angles
        Random::install(std::move(script));
        start(MatchEvent::Type::Pass);
        d->frames(1);

        SCOPED_TRACE(c.mates.size());
        EXPECT_EQ(ballAt(), c.mates[c.ballAt].xy());
        std::vector<FootballPlayer*> mates = teamMates();
        ASSERT_EQ(mates.size(), c.mates.size() - 1);
        EXPECT_EQ(countNamed(*ev->playersHolder, "Teammate"), int(c.mates.size()) - 1);
        // i walks the positions and m the team-mates, who keep the layout's order with the ball's
        // place left out. With the ball at index 1, positions 0 and 2 belong to mates 0 and 1. m
        // has already moved on when the angle is checked, so the first mate is compared with -110
        // and the second with -120.
        for (size_t i = 0, m = 0; i < c.mates.size(); ++i) {
            if (int(i) == c.ballAt) continue;
            FootballPlayer* p = mates[m++];
            EXPECT_EQ(p->gameObject()->name, "Teammate");
            EXPECT_EQ(p->gameObject()->worldPosition(), c.mates[i].xy());
            EXPECT_EQ(p->spriteRenderer->picture, game->currentTeam->teamSpriteName);
            EXPECT_FLOAT_EQ(p->spriteRenderer->gameObject()->worldRotation(), -100 - 10.0f * m);
        }
        // The opponent stands ahead of the team-mates in the list, just as his angle is drawn
        // before theirs.
        FootballPlayer* defender = player(0);
        ASSERT_NE(defender, nullptr);
        EXPECT_FALSE(defender->teamMate);
        EXPECT_EQ(defender->spriteRenderer->picture, opponent->teamSpriteName);
        EXPECT_FLOAT_EQ(defender->gameObject()->worldRotation(), -90);
        // The user's footballer wears his club's kit.
        EXPECT_EQ(ev->player->picture, game->currentTeam->teamSpriteName);
    }
}

TEST_F(Director, AnOpponentInTheUsersShirtsChangesIntoTheFirstOtherKit) {
    onlyPassLayout({{1, 1, 0}}, {{-2, -3, 0}, {2, -3, 0}});
    // Forces the clash of kits; the opponent then has to give way, not the user's club.
    opponent->teamSpriteName = game->currentTeam->teamSpriteName;
    start(MatchEvent::Type::Pass);
    d->frames(1);
    FootballPlayer* defender = player(0);
    ASSERT_NE(defender, nullptr);
    // The expected kit is the first entry of playerSprites that differs from the user's. The
    // empty() test in the loop keeps that first match and ignores the later ones.
    std::string firstOther;
    for (const std::string& k : game->playerSprites)
        if (k != game->currentTeam->teamSpriteName && firstOther.empty()) firstOther = k;
    EXPECT_EQ(defender->spriteRenderer->picture, firstOther) << "as the match screen colours him";
    EXPECT_EQ(ev->player->picture, game->currentTeam->teamSpriteName) << "the user's club keeps its kit";
}

TEST_F(Director, TheKeeperPlaysInShotsOnlyAndComesBackWithHisColliderOn) {
    onlyShootLayout({0.5f, 5.8f, 0}, {{1, 3, 0}}, {{0, 0.5f, 0}});
    ev->goalie->collider()->setEnabled(false); // as a deflection in an earlier event leaves it
    start(MatchEvent::Type::Shoot);
    d->frames(1);
    ASSERT_FALSE(ev->players.empty());
    EXPECT_EQ(player(0), ev->goalie.get()); // the keeper comes first
    EXPECT_TRUE(ev->goalie->gameObject()->activeInHierarchy());
    EXPECT_TRUE(ev->goalie->collider()->enabled());
    EXPECT_EQ(ev->goalie->gameObject()->worldPosition(), (Vec2{0.5f, 5.8f}));
    EXPECT_TRUE(on(ev->shootField));
    EXPECT_FALSE(on(ev->passField));
    // His kit stands apart from both sides.
    const std::string& keeperKit = ev->goalie->spriteRenderer->picture;
    EXPECT_FALSE(keeperKit.empty());
    EXPECT_NE(keeperKit, opponent->teamSpriteName);
    EXPECT_NE(keeperKit, game->currentTeam->teamSpriteName);

    // The keeper outlives the event, unlike a player made for one layout, so a pass has to switch
    // him off and leave him out of the players; otherwise he would stand on the pitch and join the
    // chase.
    start(MatchEvent::Type::Pass);
    d->frames(1);
    EXPECT_FALSE(ev->goalie->gameObject()->activeSelf());
    EXPECT_TRUE(std::none_of(ev->players.begin(), ev->players.end(),
                             [&](auto& p) { return p.get() == ev->goalie.get(); }));
    EXPECT_TRUE(on(ev->passField));
    EXPECT_FALSE(on(ev->shootField));
}

TEST_F(Director, EveryPlayerRunsAtOneSpeedSetByTheOpposingClub) {
    struct Case {
        int difficulty;
        float speed;
    };
    // Speed is 0.03 for each point of the opposing club's difficulty: 50 gives 1.5 and 40 gives
    // 1.2. The user's team-mates get the same figure as the opponents.
    for (Case c : {Case{50, 1.5f}, Case{40, 1.2f}, Case{0, 0}}) {
        opponent->difficulty = c.difficulty;
        onlyPassLayout({{-1, 0, 0}, {1, 1, 0}}, {{0, -4, 0}, {-3, 2, 0}, {3, 2, 0}});
        start(MatchEvent::Type::Pass);
        d->frames(1);
        // Places and facings are noted before the kick, since the kick is what sets the players
        // running.
        std::vector<Vec2> where;
        std::vector<float> facing;
        for (auto& p : ev->players) {
            where.push_back(p->gameObject()->worldPosition());
            facing.push_back(p->spriteRenderer->gameObject()->worldRotation());
        }
        kickAt({0, 4});
        d->frames(10);
        SCOPED_TRACE(c.difficulty);
        for (size_t i = 0; i < ev->players.size(); ++i) {
            FootballPlayer* p = player(i);
            EXPECT_FLOAT_EQ(p->speed, c.speed);
            // Standing still proves something only for a player who has a target to run to; one
            // without a target would not move at any speed.
            if (c.speed == 0 && p->chaseTarget()) {
                // Neither a step nor a turn.
                EXPECT_EQ(p->gameObject()->worldPosition(), where[i]);
                EXPECT_EQ(p->spriteRenderer->gameObject()->worldRotation(), facing[i]);
            }
        }
    }
}

TEST_F(Director, OnlyTheFirstOutcomeCountsAndTheAnswerComesOnce2SecondsLater) {
    // A team-mate touch and a boundary entry in the same frame: the first handler wins.
    onlyPassLayout({}, {{0, -4, 0}, {0, 4, 0}});
    start(MatchEvent::Type::Pass);
    d->frames(1);
    kickToMate();
    // All three outcomes are reported with no frame between them, so only the order of the calls
    // can decide. The pass comes first, and the two later calls must leave its panel and its
    // answer alone.
    ev->passCompleted();
    ev->lostBall();
    ev->goalScored();
    EXPECT_TRUE(on(ev->endOverlay));
    EXPECT_TRUE(on(ev->passPanel));
    EXPECT_FALSE(on(ev->missPanel));
    EXPECT_FALSE(on(ev->goalPanel));
    EXPECT_FALSE(ball()->inPlay);
    for (auto& p : ev->players)
        EXPECT_EQ(p->chaseTarget(), nullptr); // everybody stops

    // What the caller sees when its answer comes: the pitch and the ball still shown.
    bool directorOn = false, ballOn = false;
    // The callback is swapped after the outcome is already settled and is still the one called, so
    // the director has to look it up when the answer is due, not when the result is shown.
    ev->callback = [&](bool ok) {
        answers.push_back(ok);
        directorOn = ev->gameObject()->activeSelf();
        ballOn = ball()->gameObject()->activeSelf();
    };
    d->frames(58);
    EXPECT_TRUE(answers.empty());
    // 2 s are 60 frames; the scene clock may land a hair either side of the 60th.
    for (int f = 0; f < 3 && answers.empty(); ++f)
        d->frames(1);
    ASSERT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(directorOn);
    EXPECT_TRUE(ballOn);
    // Both were still on inside the callback and are off now, so the switching off comes after the
    // caller has been told.
    EXPECT_FALSE(ev->gameObject()->activeSelf());
    EXPECT_FALSE(ball()->gameObject()->activeSelf());
    EXPECT_FALSE(on(ev->endOverlay));
    // Runs well past another 2 s, so a second end sequence started by either of the ignored
    // outcomes would show up here as an extra answer.
    d->frames(150);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(Director, AGoalZoneEntryAfterTheBallWasWonIsNoGoal) {
    onlyShootLayout({0, 5.8f, 0}, {}, {{0, 0, 0}});
    start(MatchEvent::Type::Shoot);
    d->frames(1);
    kickAt({0, 6});
    ev->lostBall();
    Goal* goal = ev->shootField->findComponent<Goal>("goalZone");
    ASSERT_NE(goal, nullptr);
    // The zone is entered by hand, so the check does not depend on where the ball flies. The ball
    // was lost before this, and the zone's report must not replace that result.
    goal->onTriggerEnter2D(*ball()->circleCollider());
    EXPECT_FALSE(on(ev->goalPanel));
    EXPECT_TRUE(on(ev->missPanel));
    playOut();
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(Director, TheGoalColoursEndWithTheEvent) {
    ASSERT_FALSE(ev->imagesToRecolorDuringGoal.empty());
    Image* card = ev->imagesToRecolorDuringGoal.front().get();
    // A copy, because the card is recoloured in place. The check after it matters too: if the card
    // already had the goal colour, the comparisons below could not tell a change from none.
    const Color own = card->color;
    ASSERT_NE(own, ev->goalColor);
    onlyShootLayout({0, 5.8f, 0}, {}, {{0, 0, 0}});
    start(MatchEvent::Type::Shoot);
    d->frames(1);
    kickAt({0, 6});
    ev->goalScored();
    EXPECT_TRUE(ev->animator()->isPlaying("GoalAnimation"));
    EXPECT_TRUE(ev->animator()->enabled());
    d->frames(2);
    EXPECT_EQ(card->color, ev->goalColor);
    playOut();
    ASSERT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(ev->animator()->enabled());
    EXPECT_EQ(card->color, own);

    // The next event keeps them.
    start(MatchEvent::Type::Pass);
    d->frames(5);
    EXPECT_EQ(card->color, own);
}

// An ending event switches off the pitch and the ball once its callback returns. If the callback
// has begun another event, that step must be skipped, or the new event would vanish as soon as it
// started.
TEST_F(Director, ACallbackThatStartsTheNextEventKeepsItRunning) {
    onlyPassLayout({}, {{0, -4, 0}, {0, 4, 0}});
    start(MatchEvent::Type::Pass);
    d->frames(1);
    kickToMate();
    ev->callback = [&](bool ok) {
        answers.push_back(ok);
        start(MatchEvent::Type::Shoot);
    };
    ev->lostBall();
    playOut();
    ASSERT_EQ(answers.size(), 1u);
    d->frames(1);
    EXPECT_TRUE(ev->gameObject()->activeSelf());
    EXPECT_TRUE(ball()->gameObject()->activeSelf());
    EXPECT_TRUE(on(ev->shootField));
}

TEST_F(Director, AnEndSequenceLeftFromAnEarlierEventAnswersItsOwnCallerOnly) {
    onlyPassLayout({}, {{0, -4, 0}, {0, 4, 0}});
    // The first caller gets a list of its own, so an answer that reaches the wrong caller can be
    // told from a right one.
    std::vector<bool> first;
    ev->startMatchEvent(MatchEvent::Type::Pass, game->currentTeam, opponent,
                        [&](bool ok) { first.push_back(ok); });
    d->frames(1);
    kickToMate();
    ev->passCompleted();
    d->frames(30); // the first event is still showing its result
    start(MatchEvent::Type::Pass);
    // By now 75 frames have passed since the first result, beyond the 60 it waits. The second
    // event has had no kick and no outcome, so its caller must hear nothing and its pitch and ball
    // must stay on.
    d->frames(45); // the first end sequence fires in here
    EXPECT_EQ(first, std::vector<bool>{true});
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(ev->gameObject()->activeSelf());
    ASSERT_NE(ball(), nullptr);
    EXPECT_TRUE(ball()->gameObject()->activeSelf());
    EXPECT_TRUE(ball()->enabled());
}

TEST_F(Director, ADeadBallNobodyCanReachIsLost) {
    // A club without pace: nobody moves, and a ball played with no power stops at once.
    opponent->difficulty = 0;
    onlyPassLayout({{2, 2, 0}}, {{0, -4, 0}, {-3, 3, 0}});
    start(MatchEvent::Type::Pass);
    d->frames(1);
    // Launch speed is the pull times the level, so level 0 gives no speed whatever the pull. The
    // ball still counts as moving once launched, which the check after the kick relies on.
    setLevel(0);
    kickAt({-3, 3});
    ASSERT_TRUE(ball()->moving);
    playOut();
    EXPECT_EQ(answers, std::vector<bool>{false});
    auto lines = Log::take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Dead ball"), lines.end());
}

TEST_F(Director, ASlowBallThatAPlayerCanStillReachIsNoDeadBall) {
    // Difficulty 20 gives the team-mate a speed of 0.6. The ball lies as still as in the test
    // before, so a player able to reach it is what keeps the event alive.
    opponent->difficulty = 20;
    onlyPassLayout({}, {{0, -4, 0}, {-3, -4, 0}});
    start(MatchEvent::Type::Pass);
    d->frames(1);
    setLevel(0); // played with no power: it does not move
    kickAt({-3, -4});
    playOut();
    // The team-mate walks over and takes it.
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(Director, TheCaptureTakesTheSwitchedOnMarkersInOrder) {
    // Emptied first, so that the captured layouts are the only ones and sit at index 0.
    ev->passPositionLayouts.clear();
    ev->shootPositionLayouts.clear();
    GameObject* holder = ev->gameObject()->find("editorMarkers");
    ASSERT_NE(holder, nullptr);
    ev->gameObject()->setActive(true); // as the scene stands while it is built
    holder->setActive(true);
    holder->position = {1, 0}; // markers are read in world positions
    // Switches on as many markers as there are places given and switches off the rest, so
    // leftovers from the scene are not captured.
    auto place = [](std::vector<Ref<GameObject>>& markers, std::vector<Vec2> at) {
        for (size_t i = 0; i < markers.size(); ++i) {
            markers[i]->setActive(i < at.size());
            if (i < at.size()) markers[i]->position = at[i];
        }
    };
    place(ev->opponentEditorObjs, {{1, 2}, {-1, 3}});
    place(ev->teammateEditorObjs, {{0, -4}, {2, 1}, {-2, 1}});
    // A gap in the middle: the third marker must move up to second place in the result. With the
    // holder shifted by 1, (0, -4) and (-2, 1) are read as (1, -4) and (-1, 1).
    ev->teammateEditorObjs[1]->setActive(false); // skipped
    ev->addCurrentPassPositions();
    // The keeper's place comes from the keeper himself, not from a marker, and only the shot
    // layout records it.
    ev->goalie->gameObject()->position = {0.2f, 5.9f};
    ev->addCurrentShootPositions();

    ASSERT_EQ(ev->passPositionLayouts.size(), 1u);
    const auto& pass = ev->passPositionLayouts[0];
    EXPECT_FALSE(pass.hasGoalie);
    EXPECT_EQ(pass.opponentPositions, (std::vector<Vec3>{{2, 2, 0}, {0, 3, 0}}));
    EXPECT_EQ(pass.teamMatePositions, (std::vector<Vec3>{{1, -4, 0}, {-1, 1, 0}}));
    ASSERT_EQ(ev->shootPositionLayouts.size(), 1u);
    EXPECT_TRUE(ev->shootPositionLayouts[0].hasGoalie);
    EXPECT_EQ(ev->shootPositionLayouts[0].goaliePosition, (Vec3{0.2f, 5.9f, 0}));
}

TEST_F(Director, ASecondDirectorRemovesItself) {
    GameObject* second = d->scene()->add("SecondDirector");
    second->addComponent<MatchEvent>();
    d->frames(1);
    // The director that was there first stays the shared one; the newcomer takes its whole object
    // with it, within one frame.
    EXPECT_EQ(MatchEvent::ev(), ev);
    EXPECT_EQ(d->scene()->find("SecondDirector"), nullptr);
}

TEST_F(Director, TheLogNamesTheKindOfEvent) {
    start(MatchEvent::Type::Pass);
    start(MatchEvent::Type::Shoot);
    // The whole log is compared, so starting an event must write this one line and nothing more,
    // even when it cuts off an event still under way.
    EXPECT_EQ(Log::take(), (std::vector<std::string>{"Type Pass", "Type Shoot"}));
}

} // namespace
