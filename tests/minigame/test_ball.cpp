// The ball under the finger (power, tint, direction, curve) and what a player's touch does to it.
#include "MiniGameFixture.h"

#include "engine/Rotation.h"
#include "minigame/AimMarker.h"

#include <algorithm>

namespace {

class BallControl : public MiniGameFixture {
protected:
    // A pass from (0, -4) to a team-mate at (0, 4); the ball's place drawn as the first one.
    void passUpThePitch(const std::vector<Vec3>& defenders = {}) {
        onlyPassLayout(defenders, {{0, -4, 0}, {0, 4, 0}});
        auto script = std::make_unique<ScriptedRandom>(false);
        script->push({0, 0}); // layout and the ball's place
        for (size_t i = 0; i <= defenders.size(); ++i)
            script->push(-90); // every player's facing
        Random::install(std::move(script));
        start(MatchEvent::Type::Pass);
        d->frames(1);
        ASSERT_EQ(ballAt(), (Vec2{0, -4}));
    }
    // Press below the ball and pull straight down by `pull` reference pixels: aims up.
    void pullDown(float pull) {
        Vec2 b = screenOf(ballAt());
        Vec2 from{b.x, b.y + 100};
        d->press(from);
        d->move({from.x, from.y + pull});
        tintWhileAiming = ball()->arrow->color;
        arrowShownWhileAiming = ball()->arrow->gameObject()->activeSelf();
        d->release({from.x, from.y + pull});
    }
    Collision2D touchOfTheBall() const {
        Collision2D hit;
        hit.gameObject = ball()->gameObject();
        hit.collider = ball()->circleCollider();
        hit.rigidbody = ball()->body();
        hit.tag = "Ball";
        return hit;
    }
    FootballPlayer* defender() const {
        for (auto& p : ev->players)
            if (!p->teamMate) return p.get();
        return nullptr;
    }

    Color tintWhileAiming;
    bool arrowShownWhileAiming = false;
};

TEST_F(BallControl, PowerGrowsWithThePullUpToMaxDistanceAndWithTheSkill) {
    struct Case {
        const char* what;
        float pull;
        int level;
        float speed; // min(pull, 30) / 2000 * level
        float green; // of the arrow's tint: 1 - t
    };
    const Case cases[] = {
        {"half the pull at level 10", 15, 10, 0.075f, 0.5f},
        {"the whole pull", 30, 10, 0.15f, 0},
        {"past maxDistance counts as maxDistance", 45, 10, 0.15f, 0},
        {"level 0", 15, 0, 0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        passUpThePitch();
        ball()->maxDistance = 30;
        ball()->minDistance = 10; // at this small scale
        setLevel(c.level);
        pullDown(c.pull);
        EXPECT_TRUE(arrowShownWhileAiming);
        EXPECT_FALSE(ball()->arrow->gameObject()->activeSelf()); // hidden at the release
        EXPECT_NEAR(tintWhileAiming.r, 1, 1e-6);
        EXPECT_NEAR(tintWhileAiming.g, c.green, 1e-6);
        EXPECT_NEAR(tintWhileAiming.b, c.green, 1e-6);
        EXPECT_EQ(tintWhileAiming.a, 1);
        ASSERT_TRUE(ball()->waitForCurveClick);
        Vec2 v = ball()->direction.xy();
        EXPECT_NEAR(v.length(), c.speed, 1e-6);
        if (c.speed > 0) {
            EXPECT_NEAR(v.x, 0, 1e-6); // from the finger below towards the ball: straight up
            EXPECT_GT(v.y, 0);
        }
        // The curve press launches it at exactly that velocity.
        Log::clear();
        Vec2 anywhere{100, 1500};
        d->press(anywhere);
        EXPECT_TRUE(ball()->moving);
        EXPECT_TRUE(ball()->inPlay);
        EXPECT_TRUE(ball()->circleCollider()->enabled());
        auto lines = Log::take();
        EXPECT_NE(std::find(lines.begin(), lines.end(), Log::number(v.x) + ", " + Log::number(v.y)),
                  lines.end());
        d->release(anywhere);
    }
}

// A stray tap, or a press let go almost where it went down, is no kick: the ball waits on
// for a real pull, and the chance is not thrown away at no speed.
TEST_F(BallControl, APullShorterThanTheMinimumLeavesTheBallWaiting) {
    struct Case {
        const char* what;
        float pull; // reference pixels; the scene's minimum is 40
        bool kicks;
    };
    const Case cases[] = {
        {"a tap", 0, false},
        {"a tremble", 12, false},
        {"just short", 39, false},
        {"the minimum", 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        passUpThePitch();
        ASSERT_EQ(ball()->minDistance, 40);
        pullDown(c.pull);
        EXPECT_EQ(ball()->waitForCurveClick, c.kicks);
        EXPECT_EQ(ball()->shortPull, !c.kicks);
        EXPECT_FALSE(ball()->dragging);
        EXPECT_FALSE(ball()->arrow->gameObject()->activeSelf());
        if (c.kicks) continue;
        // A second tap launches nothing either; the next real pull plays as ever.
        Log::clear();
        Vec2 at = screenOf(ballAt());
        d->press(at);
        d->release(at);
        d->frames(2);
        EXPECT_FALSE(ball()->moving);
        EXPECT_TRUE(Log::take().empty());
        EXPECT_EQ(ev->outcome(), MatchEvent::Outcome::None);
        kickAt({0, 4});
        EXPECT_TRUE(ball()->moving);
        EXPECT_NEAR(ball()->body()->velocity().length(), ball()->maxDistance / 2000.0f * 23,
                    0.1f); // full power, a frame damped
    }
}

// Pressed at the ball, a full pull often does not fit behind it (a pass across the pitch from
// near a touchline); pressed ahead of it, as the hint says, it always does: in every formation,
// from every start, towards every team-mate and every part of the goal.
TEST_F(BallControl, FullPowerFitsOnTheScreenInEverySetUp) {
    struct SetUp {
        MatchEvent::Type type;
        int layout, start;
        Vec2 target;
    };
    std::vector<SetUp> setUps;
    for (int l = 0; l < int(ev->passPositionLayouts.size()); ++l) {
        const auto& mates = ev->passPositionLayouts[l].teamMatePositions;
        for (int k = 0; k < int(mates.size()); ++k)
            for (int i = 0; i < int(mates.size()); ++i)
                if (i != k) setUps.push_back({MatchEvent::Type::Pass, l, k, mates[i].xy()});
    }
    Vec2 mouth = ev->goalNet->worldPosition();
    for (int l = 0; l < int(ev->shootPositionLayouts.size()); ++l)
        for (int j = 0; j < int(ev->shootPositionLayouts[l].teamMatePositions.size()); ++j)
            for (float x : {-1.2f, 0.0f, 1.2f})
                setUps.push_back({MatchEvent::Type::Shoot, l, j, {x, mouth.y}});
    const Rect canvas{0, 0, kRefWidth, kRefHeight};
    for (const SetUp& s : setUps) {
        SCOPED_TRACE(testing::Message()
                     << (s.type == MatchEvent::Type::Pass ? "pass" : "shot") << " layout " << s.layout
                     << " from " << s.start << " to " << s.target.x << " " << s.target.y);
        auto script = std::make_unique<ScriptedRandom>(false);
        script->push({double(s.layout), double(s.start)});
        if (s.type == MatchEvent::Type::Shoot) script->push(0); // the keeper's kit
        Random::install(std::move(script));
        start(s.type);
        d->frames(1);
        Vec2 at = screenOf(ballAt());
        Vec2 u = (screenOf(s.target) - at).normalized();
        // Let go a little behind the ball, pressed full power's length ahead of there.
        Vec2 release = at - u * 60.0f;
        Vec2 press = release + u * float(ball()->maxDistance);
        ASSERT_TRUE(canvas.contains(release) && canvas.contains(press));
        d->press(press);
        d->move(release);
        d->release(release);
        ASSERT_TRUE(ball()->waitForCurveClick);
        Vec2 v = ball()->direction.xy();
        EXPECT_NEAR(v.length(), ball()->maxDistance / 2000.0f * 23, 1e-4);
        EXPECT_NEAR(angleOf(v), angleTowards(ballAt(), s.target), 1.0f);
        Random::seed(3);
    }
}

// The ring tells the player how far full power is: it must stand where he pressed and be
// exactly maxDistance across its radius, whatever the ball's place.
TEST_F(BallControl, TheFullPowerRingStandsRoundThePressPointWhileAiming) {
    passUpThePitch();
    GameObject* ring = ball()->pullGuide.get();
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->activeInHierarchy());
    const Vec2 pressed{700, 1400};
    d->press(pressed);
    d->move({700, 1500});
    ASSERT_TRUE(ring->activeInHierarchy());
    Vec2 centre = screenOf(ring->worldPosition());
    EXPECT_NEAR(centre.x, pressed.x, 0.5f);
    EXPECT_NEAR(centre.y, pressed.y, 0.5f);
    // The ring's picture has radius 1 at scale 1.
    Vec2 edge = screenOf(ring->worldPosition() + Vec2{ring->worldScale(), 0});
    EXPECT_NEAR(Vec2::distance(centre, edge), float(ball()->maxDistance), 0.5f);
    d->release({700, 1500});
    EXPECT_FALSE(ring->activeInHierarchy());
}

TEST_F(BallControl, AimingAPassMarksTheTeamMateItPointsAt) {
    passUpThePitch();
    auto* marker = d->find("MatchEvent/aimMarker")->getComponent<AimMarker>();
    ASSERT_NE(marker, nullptr);
    GameObject* ring = d->find("MatchEvent/aimMarker")->find("ring");
    GameObject* mate = teamMates().front()->gameObject(); // at (0, 4), straight up the pitch
    Vec2 b = screenOf(ballAt());
    struct Aim {
        const char* what;
        Vec2 finger; // reference pixels from the ball
        bool marked;
    };
    const Aim aims[] = {
        {"at him", {0, 150}, true},
        {"a little off", {30, 150}, true},
        {"well off", {150, 150}, false},
        {"away from him", {0, -150}, false},
    };
    d->press({b.x, b.y - 300});
    for (const Aim& a : aims) {
        SCOPED_TRACE(a.what);
        d->move(b + a.finger);
        d->frames(1);
        EXPECT_EQ(marker->marked(), a.marked ? mate : nullptr);
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->activeInHierarchy(), a.marked);
        if (a.marked) {
            EXPECT_EQ(ring->worldPosition(), mate->worldPosition());
        }
    }
    // Kicked, the mark goes.
    d->move(b + Vec2{0, 150});
    d->release(b + Vec2{0, 150});
    d->press({100, 1500});
    d->frames(1);
    EXPECT_FALSE(ring->activeInHierarchy());
}

TEST_F(BallControl, TheDirectionComesFromWhereTheFingerIsAtTheReleaseNotFromThePull) {
    passUpThePitch();
    Vec2 b = screenOf(ballAt());
    // Press right of the ball and pull further right: the ball is aimed left.
    d->press({b.x + 50, b.y});
    d->move({b.x + 500, b.y});
    d->release({b.x + 500, b.y}); // a pull of 450, past maxDistance
    Vec2 v = ball()->direction.xy();
    EXPECT_LT(v.x, 0);
    EXPECT_NEAR(v.y, 0, 1e-4);
    EXPECT_NEAR(v.length(), ball()->maxDistance / 2000.0f * 23, 1e-5);
}

TEST_F(BallControl, APressWhileFlyingStartsNothing) {
    passUpThePitch();
    kickAt({0, 4});
    ASSERT_TRUE(ball()->moving);
    Log::clear();
    Vec2 b = screenOf(ballAt());
    d->press({b.x, b.y + 100});
    d->move({b.x, b.y + 400});
    d->release({b.x, b.y + 400});
    EXPECT_FALSE(ball()->dragging);
    EXPECT_FALSE(ball()->waitForCurveClick);
    EXPECT_FALSE(ball()->arrow->gameObject()->activeSelf());
    EXPECT_TRUE(Log::take().empty()); // no second launch
}

TEST_F(BallControl, TheBallBendsAwayFromTheMarkersSideAndNotAtAllFromTheMiddle) {
    struct Case {
        float curve;
        int side; // sign of the push across an upward aim
    };
    for (Case c : {Case{1, +1}, Case{-1, -1}, Case{0, 0}}) {
        SCOPED_TRACE(c.curve);
        passUpThePitch();
        kickAt({0, 4}, c.curve);
        Vec2 push = ball()->drag;
        EXPECT_NEAR(push.y, 0, 1e-5);
        if (c.side == 0) {
            EXPECT_NEAR(push.x, 0, 1e-5);
            continue;
        }
        EXPECT_EQ(push.x > 0, c.side > 0);
        // The push is the marker's offset in the world, through the turned and scaled pivot.
        float offset = std::abs(ball()->curveArrow->position.y) * ball()->curveArrowPivot->worldScale();
        EXPECT_NEAR(std::abs(push.x), offset / 1.5f, 1e-6);
        EXPECT_GT(offset, 0.8f * 0.058f * ball()->curveArrowPivot->worldScale());
        // It is added once per frame of the flight.
        Vec2 before = ball()->body()->velocity();
        d->frames(1);
        Vec2 after = ball()->body()->velocity();
        EXPECT_GT((after.x - before.x) * c.side, 0);
    }
}

TEST_F(BallControl, ADefenderWinsTheBallThreeTimesInFourAndOtherwiseGlancesItOff) {
    struct Case {
        const char* what;
        double r, r1, r2;
        bool deflected;
        Vec2 velocity; // from (1.5, -2)
    };
    const Case cases[] = {
        {"r 0.25 glances, both signs drawn", 0.25, 0.5, 0.51, true, {1.5f, -2}},
        {"r 0.1 glances the other way", 0.1, 0.9, 0.2, true, {-1.5f, 2}},
        {"r just above 0.25 wins it", 0.2501, 0, 0, false, {-1.5f, 2}},
        {"r 1 wins it", 1, 0, 0, false, {-1.5f, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opponent->difficulty = 30;
        passUpThePitch({{3, 0, 0}});
        kickAt({0, 4}, 1);
        FootballPlayer* def = defender();
        ASSERT_NE(def, nullptr);
        ball()->body()->setVelocity({1.5f, -2});
        auto script = std::make_unique<ScriptedRandom>(true);
        script->push(c.r);
        if (c.deflected) script->push({c.r1, c.r2});
        Random::install(std::move(script));

        def->onCollisionEnter2D(touchOfTheBall());
        EXPECT_EQ(ball()->drag, (Vec2{0, 0})); // the bend ends at any touch
        Vec2 v = ball()->body()->velocity();
        EXPECT_FLOAT_EQ(v.x, c.velocity.x);
        EXPECT_FLOAT_EQ(v.y, c.velocity.y);
        if (c.deflected) {
            EXPECT_TRUE(ball()->inPlay);
            EXPECT_FALSE(def->collider()->enabled()); // out of this event's play
            EXPECT_EQ(def->chaseTarget(), ball());    // and running on
            EXPECT_TRUE(ball()->circleCollider()->enabled());
            EXPECT_FALSE(on(ev->endOverlay));
        } else {
            EXPECT_FALSE(ball()->inPlay);
            EXPECT_FALSE(ball()->circleCollider()->enabled());
            EXPECT_EQ(def->chaseTarget(), nullptr);
            EXPECT_EQ(def->body()->velocity(), (Vec2{0, 0}));
            EXPECT_TRUE(on(ev->missPanel));
            // A team-mate's touch afterwards changes nothing.
            FootballPlayer* mate = teamMates().front();
            mate->onCollisionEnter2D(touchOfTheBall());
            EXPECT_TRUE(on(ev->missPanel));
            EXPECT_FALSE(on(ev->passPanel));
            EXPECT_EQ(ball()->body()->velocity(), v);
        }
        Random::seed(3);
    }
}

TEST_F(BallControl, ATeamMatesTouchStopsTheBallAndCompletesThePass) {
    passUpThePitch({{3, 0, 0}});
    kickAt({0, 4});
    FootballPlayer* mate = teamMates().front();
    Collision2D notTheBall = touchOfTheBall();
    notTheBall.tag = "Untagged";
    mate->onCollisionEnter2D(notTheBall);
    EXPECT_TRUE(ball()->inPlay);

    mate->onCollisionEnter2D(touchOfTheBall());
    EXPECT_EQ(ball()->body()->velocity(), (Vec2{0, 0}));
    EXPECT_FALSE(ball()->circleCollider()->enabled());
    EXPECT_EQ(mate->chaseTarget(), nullptr);
    EXPECT_TRUE(on(ev->passPanel));
    playOut();
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(BallControl, AGlancedBallPassesThroughThePlayerItGlancedOff) {
    opponent->difficulty = 50;
    onlyPassLayout({{0, 0, 0}}, {{0, -4, 0}, {0, 4, 0}});
    auto script = std::make_unique<ScriptedRandom>(false);
    script->push({0, 0, -90, -90}); // layout, the ball's place, two facings
    script->push({0.1, 0.4, 0.4});  // the defender's touch glances it on, up the pitch
    Random::install(std::move(script));
    start(MatchEvent::Type::Pass);
    d->frames(1);
    kickAt({0, 4});
    playOut();
    FootballPlayer* def = defender();
    ASSERT_NE(def, nullptr);
    EXPECT_FALSE(def->collider()->enabled());
    // It went on through him to the team-mate.
    EXPECT_EQ(answers, std::vector<bool>{true});
}

} // namespace
