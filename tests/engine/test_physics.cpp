/*
 * These tests place balls and boxes in a scene, advance it by fixed steps and compare positions
 * and contact records with values worked out by hand. With no gravity, a free body moves by
 * velocity times frames / 30, which gives most of the expected numbers. Positions pass both ways:
 * the step writes body movement back to the objects, and positions set by game code move the
 * bodies. Recorder components note each contact or trigger entry, then run an optional handler
 * that may destroy, spawn or disable things.
 */
#include "engine/Physics.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Thirty frames make one second, so a speed of 3 covers 0.1 per frame and 1 unit in ten frames.
constexpr float kDt = 1.0f / 30.0f;

// Writes down what the physics told its object, and may act on it.
struct Recorder : ComponentOf<Recorder> {
    std::vector<std::string> heard; // "hit Name Tag" or "enter Name Tag"
    // Both handlers are empty unless a test sets them. They run after the line is recorded, so the
    // record is complete even if the handler destroys an object.
    std::function<void(const Collision2D&)> onHit;
    std::function<void(Collider2D&)> onEnter;
    void onCollisionEnter2D(const Collision2D& c) override {
        heard.push_back("hit " + c.gameObject->name + " " + c.tag);
        if (onHit) onHit(c);
    }
    void onTriggerEnter2D(Collider2D& other) override {
        heard.push_back("enter " + other.gameObject()->name + " " + other.gameObject()->tag);
        if (onEnter) onEnter(other);
    }
};

// GoogleTest builds a new fixture for each test, so no bodies carry over from one test to the
// next.
struct PhysicsTest : ::testing::Test {
    Scene scene{"physics"};

    GameObject* ball(Vec2 at, Vec2 velocity, float radius = 0.5f) {
        GameObject* o = scene.add("Ball");
        o->tag = "Ball";
        o->position = at;
        o->addComponent<Rigidbody2D>()->setVelocity(velocity);
        o->addComponent<CircleCollider2D>()->radius = radius;
        o->addComponent<Recorder>();
        return o;
    }
    // A post is a 1 x 1 box without a Rigidbody2D, so it stands still while balls come to it. Its
    // tag differs from its name, which lets the records show that each was read from the right
    // field.
    GameObject* post(const std::string& name, Vec2 at, bool trigger = false) {
        GameObject* o = scene.add(name);
        o->tag = name + "Tag";
        o->position = at;
        auto* box = o->addComponent<BoxCollider2D>();
        box->width = box->height = 1;
        box->isTrigger = trigger;
        o->addComponent<Recorder>();
        return o;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            scene.step(kDt);
    }
    static std::vector<std::string>& heard(GameObject* o) { return o->getComponent<Recorder>()->heard; }
};

TEST_F(PhysicsTest, BodiesKeepTheirVelocityWithoutGravity) {
    GameObject* still = ball({-5, 0}, {0, 0});
    GameObject* moving = ball({5, 0}, {1.5f, -3});
    run(30);
    EXPECT_FLOAT_EQ(still->position.x, -5);
    EXPECT_FLOAT_EQ(still->position.y, 0);
    EXPECT_NEAR(moving->position.x, 6.5f, 1e-3);
    EXPECT_NEAR(moving->position.y, -3, 1e-3);
    auto* rb = moving->getComponent<Rigidbody2D>();
    EXPECT_NEAR(rb->velocity().x, 1.5f, 1e-5);
    EXPECT_NEAR(rb->velocity().y, -3, 1e-5);

    // A velocity written later wins; a position written by game code teleports the body.
    rb->setVelocity({0, 2});
    moving->position = {0, 10, 0};
    // Half a second at speed 2 adds 1 to the new height of 10, so the teleport kept the velocity.
    run(15);
    EXPECT_NEAR(moving->position.x, 0, 1e-4);
    EXPECT_NEAR(moving->position.y, 11, 1e-3);
    EXPECT_NEAR(rb->position().y, 11, 1e-3);
}

TEST_F(PhysicsTest, BodyUnderAMovedParentWritesBackLocally) {
    GameObject* holder = scene.add("Holder");
    holder->position = {10, 0};
    GameObject* o = holder->addChild("Child");
    o->position = {1, 0};
    auto* rb = o->addComponent<Rigidbody2D>();
    o->addComponent<CircleCollider2D>();
    rb->setVelocity({0, 3});
    run(10);
    // The body lives in world coordinates, 10 + 1 = 11, while the object's own position stays
    // local.
    EXPECT_NEAR(rb->position().x, 11, 1e-4);
    EXPECT_NEAR(rb->position().y, 1, 1e-3);
    EXPECT_NEAR(o->position.x, 1, 1e-4); // still relative to its parent
    // Only the parent moves here, yet the next step must carry the child's body along to 0 + 1 =
    // 1.
    holder->position = {0, 0, 0};
    run(1);
    EXPECT_NEAR(rb->position().x, 1, 1e-4);
}

TEST_F(PhysicsTest, ContactArrivesAfterTheStepAndItsHandlerMayChangeTheWorld) {
    GameObject* b = ball({0, 0}, {6, 0});
    GameObject* wall = post("Wall", {2, 0});
    int spawned = 0;
    wall->getComponent<Recorder>()->onHit = [&](const Collision2D& c) {
        // The step is over: positions are written back and Box2D is unlocked.
        EXPECT_EQ(c.gameObject, b);
        EXPECT_FLOAT_EQ(b->position.x, b->getComponent<Rigidbody2D>()->position().x);
        EXPECT_GT(c.point.x, 1.0f);
        EXPECT_LT(c.point.x, 2.0f);
        c.gameObject->destroy();
        GameObject* fresh = scene.add("Fresh");
        // Placed well away from the wall, so the new ball cannot add a second hit to its record.
        fresh->position = {0, 5};
        fresh->addComponent<Rigidbody2D>();
        fresh->addComponent<CircleCollider2D>();
        ++spawned;
    };
    // The ball's front edge starts at 0.5 and the wall's near face is at 1.5. At 0.2 per frame
    // they meet after about five frames, and the rest of the run would reveal a repeated hit.
    run(20);
    EXPECT_EQ(spawned, 1);
    EXPECT_EQ(heard(wall), std::vector<std::string>{"hit Ball Ball"});
    EXPECT_EQ(scene.find("Ball"), nullptr);
    EXPECT_EQ(scene.physics().bodyCount(), 2); // the wall and the fresh ball
}

TEST_F(PhysicsTest, BothSidesHearTheContactWithTheOtherSidesTag) {
    GameObject* b = ball({0, 0}, {6, 0});
    GameObject* wall = post("Wall", {2, 0});
    run(20);
    EXPECT_EQ(heard(wall), std::vector<std::string>{"hit Ball Ball"});
    EXPECT_EQ(heard(b), std::vector<std::string>{"hit Wall WallTag"});
}

TEST_F(PhysicsTest, TriggerReportsEntryOnceAndLetsTheBallThrough) {
    GameObject* b = ball({0, 0}, {6, 0});
    GameObject* goal = post("Goal", {2, 0}, /*trigger=*/true);
    run(30);
    // The ball overlaps the box for about ten frames, from centre 1 to centre 3, yet only the
    // entry is reported.
    EXPECT_EQ(heard(goal), std::vector<std::string>{"enter Ball Ball"});
    EXPECT_EQ(heard(b), std::vector<std::string>{"enter Goal GoalTag"});
    EXPECT_NEAR(b->position.x, 6, 1e-3); // not stopped
}

TEST_F(PhysicsTest, SwitchedOffCollidersMeetNothing) {
    struct Case {
        const char* what;
        std::function<void(GameObject* ball, GameObject* wall)> switchOff;
    };
    const Case cases[] = {
        {"ball collider disabled",
         [](GameObject* b, GameObject*) { b->getComponent<Collider2D>()->setEnabled(false); }},
        {"wall collider disabled",
         [](GameObject*, GameObject* w) { w->getComponent<Collider2D>()->setEnabled(false); }},
        {"wall object inactive", [](GameObject*, GameObject* w) { w->setActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own scene instead of the fixture's, so a switched-off wall cannot
        // affect the next case.
        Scene s("off");
        GameObject* b = s.add("Ball");
        b->addComponent<Rigidbody2D>()->setVelocity({6, 0});
        b->addComponent<CircleCollider2D>();
        auto* ballRec = b->addComponent<Recorder>();
        GameObject* w = s.add("Wall");
        w->position = {2, 0};
        w->addComponent<BoxCollider2D>();
        auto* wallRec = w->addComponent<Recorder>();
        // Waking first means the colliders are already set up when they are switched off, so the
        // switch must act on existing shapes.
        s.awakeAll();
        c.switchOff(b, w);
        for (int i = 0; i < 30; ++i)
            s.step(kDt);
        EXPECT_TRUE(ballRec->heard.empty());
        EXPECT_TRUE(wallRec->heard.empty());
        // The full 6 units in one second, straight through the wall's place at x = 2, show that
        // nothing slowed the ball.
        EXPECT_NEAR(b->position.x, 6, 1e-3);
    }
}

TEST_F(PhysicsTest, ColliderSwitchedOffInItsHandlerLetsTheBallPassAfterwards) {
    // A defender's deflection: it stops touching the ball for the rest of the event.
    GameObject* b = ball({0, 0}, {6, 0});
    GameObject* defender = post("Defender", {2, 0});
    defender->getComponent<Recorder>()->onHit = [&](const Collision2D&) {
        defender->getComponent<Collider2D>()->setEnabled(false);
        // The contact has already been resolved when the handler runs, so the ball gets its speed
        // back explicitly to carry on.
        b->getComponent<Rigidbody2D>()->setVelocity({6, 0});
    };
    run(30);
    EXPECT_EQ(heard(defender).size(), 1u);
    // Past x = 3 the ball's rear edge is beyond the box's far face at 2.5, so the collider can be
    // switched on again without an overlap.
    EXPECT_GT(b->position.x, 3); // went through

    // Switched on again while overlapping nothing, it stops the next ball.
    defender->getComponent<Collider2D>()->setEnabled(true);
    GameObject* second = ball({-2, 0}, {6, 0});
    // Both balls are created with the name "Ball"; renaming this one tells its hit apart from the
    // first.
    second->name = "Second";
    run(20);
    EXPECT_EQ(heard(defender).back(), "hit Second Ball");
}

TEST_F(PhysicsTest, TemplateCopyGetsItsOwnBody) {
    GameObject* tmpl = ball({0, 0}, {0, 0});
    scene.awakeAll();
    ASSERT_EQ(scene.physics().bodyCount(), 1);

    GameObject* copy = tmpl->instantiate(&scene.root());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(scene.physics().bodyCount(), 2);
    // The copy starts on the same spot as the template, so it is moved aside before any step lets
    // the two circles collide.
    copy->position = {5, 0, 0};
    copy->getComponent<Rigidbody2D>()->setVelocity({0, 3});
    run(10);
    // The template stays put, so the velocity given to the copy went to a separate body.
    EXPECT_FLOAT_EQ(tmpl->position.y, 0);
    EXPECT_NEAR(copy->position.y, 1, 1e-3);

    // Destroying the copy leaves the template's body working.
    copy->destroy();
    run(1);
    EXPECT_EQ(scene.physics().bodyCount(), 1);
    tmpl->getComponent<Rigidbody2D>()->setVelocity({3, 0});
    run(10);
    EXPECT_NEAR(tmpl->position.x, 1, 1e-3);
}

TEST_F(PhysicsTest, InactiveObjectsBodyStandsStillAndCatchesUpWhenBack) {
    GameObject* b = ball({0, 0}, {3, 0});
    run(10);
    b->setActive(false);
    run(10);
    EXPECT_NEAR(b->position.x, 1, 1e-3);
    b->position = {-4, 0, 0}; // placed while off, as a set-up does
    b->setActive(true);
    run(10);
    // From -4, ten frames at speed 3 add 1. The position written while inactive was taken over,
    // and the velocity from before survived.
    EXPECT_NEAR(b->position.x, -3, 1e-3);
}

TEST(PhysicsLifetime, BodiesGoWithTheirObjectsAndTheScene) {
    Scene s("life");
    GameObject* a = s.add("A");
    a->addComponent<CircleCollider2D>();
    a->addComponent<Rigidbody2D>(); // after the collider: the body still turns dynamic
    // A collider without a Rigidbody2D has a body too, hence the count of 2 below.
    s.add("B")->addComponent<BoxCollider2D>();
    s.awakeAll();
    ASSERT_EQ(s.physics().bodyCount(), 2);
    a->getComponent<Rigidbody2D>()->setVelocity({3, 0});
    s.step(kDt);
    EXPECT_GT(a->position.x, 0);
    // The collider finds its rigidbody although it was added first.
    EXPECT_EQ(a->getComponent<Collider2D>()->attachedRigidbody(), a->getComponent<Rigidbody2D>());
    a->destroy();
    s.step(kDt);
    EXPECT_EQ(s.physics().bodyCount(), 1);
    // The scene ends with a body left; nothing touches a dead world.
}

} // namespace
