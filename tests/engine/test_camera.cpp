/*
 * Checks the camera and the angle helpers against numbers worked out by hand. The camera tests
 * build a small scene, wake it and compare screen pixels with world points in both directions,
 * then change which cameras are usable and ask for the main one. The rotation tests need no scene:
 * they call free functions that work in degrees, with y growing upwards.
 */
#include "engine/Camera.h"
#include "engine/Rotation.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

namespace {

TEST(Camera, ScreenAndWorldPointsMapBothWays) {
    Scene s("cam");
    GameObject* o = s.add("Main Camera");
    o->position = {3, -2, 0};
    auto* cam = o->addComponent<Camera>();
    cam->orthographicSize = 8; // 16 units over 1920 pixels: 120 pixels a unit
    s.awakeAll();

    struct Case {
        Vec2 screen, world;
    };
    // Pixel (660, 840) is 120 right of and 120 above the centre, so one unit each way: (3, -2)
    // becomes (4, -1).
    const Case cases[] = {
        {{540, 960}, {3, -2}}, // the centre is the camera's position
        {{0, 0}, {-1.5f, 6}},  // top left: y grows up in the world
        {{1080, 1920}, {7.5f, -10}},
        {{660, 840}, {4, -1}},
    };
    for (const Case& c : cases) {
        Vec2 w = cam->screenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        Vec2 back = cam->worldToScreen(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3);
    }
}

TEST(Camera, MainIsTheFirstEnabledCameraStillAlive) {
    Scene s("cams");
    auto* first = s.add("A")->addComponent<Camera>();
    auto* second = s.add("B")->addComponent<Camera>();
    s.awakeAll();
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The second camera stays inactive, so once the first is destroyed no other camera can be the
    // answer.
    first->setEnabled(true);
    first->gameObject()->destroy();
    s.step(1 / 30.f);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Rotation, SlerpTakesTheShortArcEvenlyInClampedT) {
    struct Case {
        float from, to, t, want;
    };
    // Each result is `from` plus a part of the shortest difference: 10 to 350 is -20, and half of
    // that from 10 gives 0.
    const Case cases[] = {
        {0, 90, 0.5f, 45},      {10, 350, 0.5f, 0}, // across 0, not the long way round
        {170, -170, 0.5f, 180}, {-170, 170, 0.25f, -175},
        {0, 720 + 30, 1, 30},   {0, 90, 2, 90}, // t is clamped
        {0, 90, -1, 0},         {45, 45, 0.7f, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " at " << c.t);
        EXPECT_NEAR(slerpAngle(c.from, c.to, c.t), c.want, 1e-3);
    }
}

TEST(Rotation, AnglesAndTurnsAgree) {
    EXPECT_NEAR(angleTowards({1, 1}, {1, 3}), 90, 1e-4);
    EXPECT_NEAR(angleTowards({0, 0}, {-1, 0}), 180, 1e-4);
    EXPECT_NEAR(angleTowards({0, 0}, {1, -1}), -45, 1e-4);
    Vec2 r = rotate({2, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-5);
    EXPECT_NEAR(r.y, 2, 1e-5);
    // The angle drops the length, so (3, 4) comes back as the unit vector (3/5, 4/5).
    Vec2 d = vectorFromAngle(angleOf({3, 4}));
    EXPECT_NEAR(d.x, 0.6f, 1e-5);
    EXPECT_NEAR(d.y, 0.8f, 1e-5);
}

} // namespace
