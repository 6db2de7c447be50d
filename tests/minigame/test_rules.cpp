// The plain rules of the mini-game: the intercept course, the camera fit and the layout record.
#include "minigame/Intercept.h"
#include "minigame/MatchEvent.h"
#include "minigame/ResizeCamera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

float length(Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

TEST(InterceptCourse, MeetsTheTargetOrAnswersZeroWhenItCannot) {
    struct Case {
        const char* what;
        Vec3 target, targetSpeed, interceptor;
        float speed;
        Vec3 course;
    };
    const Case cases[] = {
        // dd 25, dot 0, a -4, disc 100: S1 -0.4 refused, S2 0.4; 0.4 * D, straight at the ball.
        {"ball at rest ahead", {5, 0, 0}, {0, 0, 0}, {0, 0, 0}, 2, {2, 0, 0}},
        {"ball at rest, player elsewhere", {1, 1, 0}, {0, 0, 0}, {1, -3, 0}, 2, {0, 2, 0}},
        // Both roots negative: the ball gets away.
        {"ball running away faster", {5, 0, 0}, {3, 0, 0}, {0, 0, 0}, 2, {0, 0, 0}},
        {"speed 0 against a moving ball", {5, 0, 0}, {0, 1, 0}, {0, 0, 0}, 0, {0, 0, 0}},
        // Roots 0.1 and 0.5: the larger, the meeting after 2 s at x = 4, wins.
        {"ball coming on: the earlier meeting", {10, 0, 0}, {-3, 0, 0}, {0, 0, 0}, 2, {2, 0, 0}},
        // disc = 0.09 is below the 0.1 the rule takes for none.
        {"a too small discriminant", {1, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.3f, {0, 0, 0}},
        {"standing on the ball", {2, 2, 0}, {0, 0, 0}, {2, 2, 0}, 2, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Vec3 got = CalculateInterceptCourse(c.target, c.targetSpeed, c.interceptor, c.speed);
        EXPECT_NEAR(got.x, c.course.x, 1e-5) << c.what;
        EXPECT_NEAR(got.y, c.course.y, 1e-5) << c.what;
        EXPECT_NEAR(got.z, c.course.z, 1e-5) << c.what;
        EXPECT_FALSE(std::isnan(got.x) || std::isnan(got.y)) << c.what;
    }
}

TEST(InterceptCourse, TheCourseHasThePlayersSpeedAndReachesTheBallsPath) {
    const Vec3 target{3, 4, 0}, speed{1.5f, -0.5f, 0}, from{-2, -1, 0};
    const float s = 2.5f;
    Vec3 c = CalculateInterceptCourse(target, speed, from, s);
    ASSERT_NEAR(length(c), s, 1e-4);
    // Running at c, the player is where the ball is at some moment t > 0.
    float t = (target.x - from.x) / (c.x - speed.x);
    ASSERT_GT(t, 0);
    EXPECT_NEAR(from.y + c.y * t, target.y + speed.y * t, 1e-4);
}

TEST(CameraFit, KeepsTheSceneWidthAcrossTheScreen) {
    struct Case {
        float width, screenW, screenH, size;
    };
    const Case cases[] = {
        {10, 1080, 1920, 8.8889f}, // 10 / 1080 * 0.5 * 1920
        {10, 540, 960, 8.8889f},   // the same shape at half size
        {10, 1080, 1080, 5},       // square: the height equals the width
        {100, 1080, 1920, 88.889f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ResizeCamera::orthographicSizeFor(c.width, c.screenW, c.screenH), c.size, 1e-3)
            << c.screenW << "x" << c.screenH;
}

TEST(PositionLayout, HasAGoalieWhenItsPositionIsNotTheOrigin) {
    struct Case {
        Vec3 keeper;
        bool has;
    };
    for (Case c : {Case{{0, 0, 0}, false}, Case{{0, 5.8f, 0}, true}, Case{{0.5f, 0, 0}, true},
                   Case{{0, 0, 3}, false}}) {
        MatchEvent::PositionLayout l(c.keeper, {{1, 2, 0}}, {{0, -3, 0}, {2, 2, 0}});
        EXPECT_EQ(l.hasGoalie, c.has) << c.keeper.x << "," << c.keeper.y << "," << c.keeper.z;
        EXPECT_EQ(l.opponentPositions.size(), 1u);
        EXPECT_EQ(l.teamMatePositions.size(), 2u);
    }
}

} // namespace
