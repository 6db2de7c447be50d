// World placement through turned and scaled parents, the sprites drawn from it, and the
// driver's autopilot.
#include "engine/Camera.h"
#include "engine/Draw.h"
#include "engine/Driver.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Each expected world position is the parent's position plus the child's offset, scaled by the
// parent and then turned counter-clockwise by its degrees. In the last row (0, 1) scaled by 3 is
// (0, 3), and a turn of -90 carries that to (3, 0).
TEST(WorldTransform, ChildrenFollowTheirParentsTurnAndScale) {
    struct Case {
        const char* what;
        Vec2 parentPos;
        float parentRot, parentScale;
        Vec2 childPos;
        Vec2 world;
    };
    const Case cases[] = {
        {"plain offset", {1, 2}, 0, 1, {3, 0}, {4, 2}},
        {"quarter turn carries +x to +y", {0, 0}, 90, 1, {1, 0}, {0, 1}},
        {"half turn and a move", {5, -1}, 180, 1, {0, 2}, {5, -3}},
        {"scale stretches the offset", {1, 1}, 0, 2, {0.5f, -1}, {2, -1}},
        {"turn and scale together", {0, 0}, -90, 3, {0, 1}, {3, 0}},
    };
    for (const Case& c : cases) {
        Scene s("t");
        GameObject* parent = s.add("parent");
        parent->position = c.parentPos;
        parent->rotation = c.parentRot;
        parent->scale = c.parentScale;
        GameObject* child = parent->addChild("child");
        child->position = c.childPos;
        Vec2 w = child->worldPosition();
        // Compared with a tolerance because the sine and cosine of a right angle are not exact in
        // floating point.
        EXPECT_NEAR(w.x, c.world.x, 1e-5) << c.what;
        EXPECT_NEAR(w.y, c.world.y, 1e-5) << c.what;
    }
}

TEST(WorldTransform, ThreeLevelsComposeAndRotationsAndScalesAccumulate) {
    Scene s("t");
    GameObject* a = s.add("a");
    a->position = {10, 0};
    a->rotation = 90;
    GameObject* b = a->addChild("b");
    b->position = {2, 0}; // world (10, 2)
    b->rotation = 90;     // world 180
    b->scale = 0.5f;
    GameObject* c = b->addChild("c");
    c->position = {4, 0}; // 4 * 0.5 along 180 degrees: (8, 2)
    c->rotation = 30;
    c->scale = 2;
    // An object's own rotation and scale act on its children, not on its own place, so c's 30
    // degrees and scale of 2 leave this position alone. They do count in its world values below:
    // 90 + 90 + 30 = 210 degrees, and 1 * 0.5 * 2 = 1.
    Vec2 w = c->worldPosition();
    EXPECT_NEAR(w.x, 8, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    EXPECT_FLOAT_EQ(c->worldRotation(), 210);
    EXPECT_FLOAT_EQ(c->worldScale(), 1);
}

TEST(WorldTransform, AgreesWithWhereThePhysicsPutsTheBody) {
    Scene s("t");
    GameObject* pivot = s.add("pivot");
    pivot->position = {1, 1};
    pivot->rotation = 45;
    pivot->scale = 2;
    GameObject* ball = pivot->addChild("ball");
    ball->position = {1, 0};
    auto* rb = ball->addComponent<Rigidbody2D>();
    ball->addComponent<CircleCollider2D>()->radius = 0.1f;
    s.awakeAll();
    // No frame runs between waking the scene and this read, so the body is compared at its
    // starting place, before any motion. Both sides should be near (2.414, 2.414): the offset (1,
    // 0) doubled, turned 45 degrees and added to (1, 1).
    Vec2 body = rb->position();
    Vec2 w = ball->worldPosition();
    EXPECT_NEAR(w.x, body.x, 1e-5);
    EXPECT_NEAR(w.y, body.y, 1e-5);
}

TEST(WorldTransform, SpritesAreDrawnWhereTheirObjectStandsTurnedToItsWorldRotation) {
    Scene s("t");
    auto* cam = s.add("Camera")->addComponent<Camera>();
    cam->orthographicSize = 9.6f; // 100 reference pixels a unit, centre (540, 960)
    GameObject* pivot = s.add("pivot");
    pivot->rotation = 90;
    pivot->scale = 2;
    GameObject* arrow = pivot->addChild("arrow");
    arrow->position = {1, 0}; // world (0, 2)
    auto* sr = arrow->addComponent<SpriteRenderer>();
    sr->size = {0.5f, 0.25f};
    sr->picture = "arrow";
    GameObject* shirt = s.add("shirt");
    shirt->rotation = 30;
    auto* shirtSprite = shirt->addComponent<SpriteRenderer>();
    shirtSprite->facing = 90; // drawn pointing up
    s.awakeAll();

    DrawList list = buildDrawList(s);
    // Only the two objects with a SpriteRenderer give a command, the arrow first and the shirt
    // second; the checks below index them in that order.
    ASSERT_EQ(list.cmds.size(), 2u);
    const DrawCmd& a = list.cmds[0];
    EXPECT_NEAR(a.rect.center().x, 540, 1e-3);
    // World y grows upwards and screen y downwards, so 2 units up is 960 - 2 * 100 = 760.
    EXPECT_NEAR(a.rect.center().y, 760, 1e-3);
    // The rectangle keeps the sprite's unturned width and height, and the turn travels apart in
    // the angle; a quarter turn therefore does not swap 100 and 50.
    EXPECT_NEAR(a.rect.w, 100, 1e-3); // 0.5 units at scale 2
    EXPECT_NEAR(a.rect.h, 50, 1e-3);
    EXPECT_FLOAT_EQ(a.angle, -90); // counter-clockwise in the world is clockwise on screen
    // Turned to 30 degrees, a picture that points up is drawn 60 degrees clockwise from upright.
    EXPECT_FLOAT_EQ(list.cmds[1].angle, 60);
}

class AutopilotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp puts the generated name over the X characters in
        // place. Each test gets a directory of its own, which TearDown removes.
        char tmpl[] = "/tmp/pl_autopilot_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // The driver is given this scene by name, so it is registered before a test body builds
        // one.
        Engine::registerScene("AutopilotScene", [](Scene& s) { s.add("World"); });
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(AutopilotTest, PlaysTheFramesWithoutScriptedInputAndOnlyThose) {
    Driver d(dir, 1, "AutopilotScene");
    d.start();
    int asked = 0;
    std::vector<bool> downs;
    d.setAutopilot([&](Driver&) {
        ++asked;
        return std::vector<InputEvent>{{InputEvent::PointerDown, {100, 200}, {}}};
    });
    d.frames(3);
    // One call for each of the three frames; the events returned are already in Input when frames
    // returns.
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_EQ(Input::pointerPosition(), (Vec2{100, 200}));

    // The release plays its frame before returning, so the pointer state can be checked at once.
    d.release({5, 6}); // scripted input of its own: the autopilot is not asked
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_FALSE(Input::pointerDown());

    d.setAutopilot(nullptr);
    EXPECT_FALSE(d.hasAutopilot());
    d.frames(2);
    // The count standing still over two more frames shows that clearing the autopilot ends the
    // calls, and that frames still run with none set.
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(Input::pointerDown());
}

} // namespace
