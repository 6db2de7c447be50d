// The bend a shot takes, and the dotted preview of it while the curve is chosen.
#include "MiniGameFixture.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

class Curve : public MiniGameFixture {
protected:
    // A shot from (0, -3) with nobody able to move: the opponent has no pace and the keeper
    // stands off to the side, so the flight is the ball's own.
    void freeShot(int level) {
        opponent->difficulty = 0;
        setLevel(level);
        onlyShootLayout({-4, 5.9f, 0}, {}, {{0, -3, 0}});
        start(MatchEvent::Type::Shoot);
        d->frames(1);
        ASSERT_EQ(ballAt(), (Vec2{0, -3}));
    }
    // A full pull straight down from below the ball: aims straight up; the marker starts to
    // swing.
    void aimUp() {
        Vec2 b = screenOf(ballAt());
        Vec2 from{b.x, b.y + 100};
        d->press(from);
        d->move({from.x, from.y + float(ball()->maxDistance) + 20});
        d->release({from.x, from.y + float(ball()->maxDistance) + 20});
        ASSERT_TRUE(ball()->waitForCurveClick);
    }
    std::vector<Vec2> dots() const {
        std::vector<Vec2> out;
        for (const auto& dot : ball()->curvePreview->children())
            if (dot->activeSelf()) out.push_back(dot->worldPosition());
        return out;
    }
    // How far `p` lies from the polyline through `from` and `path`.
    static float offPath(Vec2 p, Vec2 from, const std::vector<Vec2>& path) {
        float best = std::numeric_limits<float>::max();
        Vec2 a = from;
        for (Vec2 b : path) {
            Vec2 ab = b - a;
            float len2 = ab.x * ab.x + ab.y * ab.y;
            float t = len2 > 0 ? std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / len2, 0.0f, 1.0f) : 0;
            best = std::min(best, Vec2::distance(p, a + ab * t));
            a = b;
        }
        return best;
    }
};

TEST_F(Curve, AFullPowerShotAtFullCurveBendsClearlyOverFiveHundredPixelsAtEveryLevel) {
    // Measured on the real flight: the sideways drift once the ball has gone 500 reference px
    // up the pitch, for a starting footballer and two stronger ones. A faster ball must not
    // lose its bend; it covers the distance in fewer frames, so it keeps a little less of it
    // (79 px at level 35 against 84 at 23) but never the fraction an unscaled push would
    // leave it (34 px).
    const float pxPerUnit = kRefWidth / 10.0f;
    struct Case {
        int level;
        float curve;
        float least, most; // reference px of drift to the right
    };
    const Case cases[] = {
        {23, 1, 80, 200}, {23, -1, -200, -80}, {23, 0, -2, 2}, //
        {35, 1, 75, 200}, {35, -1, -200, -75}, {35, 0, -2, 2}, //
        {50, 1, 75, 200}, {50, -1, -200, -75}, {50, 0, -2, 2}, //
    };
    for (Case c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " curve " << c.curve);
        freeShot(c.level);
        kickAt(ballAt() + Vec2{0, 4}, c.curve);
        float startY = -3;
        for (int f = 0; f < 120 && ballAt().y - startY < 500 / pxPerUnit; ++f)
            d->frames(1);
        ASSERT_GE(ballAt().y - startY, 500 / pxPerUnit);
        float drift = ballAt().x * pxPerUnit;
        EXPECT_GE(drift, c.least);
        EXPECT_LE(drift, c.most);
        playOut();
    }
}

TEST_F(Curve, TheFlightModelFollowsTheRealFlightFrameByFrame) {
    // What the preview is drawn from: stepping the launch velocity with the fixed push and the
    // ball's damping gives the positions the physics gives, from the launch frame on; and the
    // push fixed at the launch is the one asked of the marker's place and the kick's speed (what
    // the preview and the bot use), also for a fast kick whose push is scaled up.
    for (int level : {35, 50})
        for (int swing : {0, 8, 20, 40}) {
            SCOPED_TRACE(testing::Message() << "level " << level << " swing " << swing);
            freeShot(level);
            aimUp();
            d->frames(swing);
            Vec2 from = ballAt(), v0 = ball()->direction.xy();
            d->press(screenOf(from)); // the launch
            Vec2 asked = ball()->pushFor(ball()->curveArrow->worldPosition(), Vec2::distance({}, v0));
            EXPECT_LT(Vec2::distance(asked, ball()->drag), 1e-5f);
            std::vector<Vec2> model =
                Ball::flightPath(from, v0, ball()->drag, ball()->body()->linearDamping, 100, 25);
            ASSERT_EQ(model.size(), 25u);
            for (size_t f = 0; f < model.size(); ++f) {
                ASSERT_LT(Vec2::distance(ballAt(), model[f]), 0.01f) << "frame " << f;
                f == 0 ? d->release(screenOf(from)) : d->frames(1);
            }
            playOut();
        }
}

TEST_F(Curve, ThePreviewShowsThePathOfTheCurrentCurveOnlyWhileItIsChosen) {
    freeShot(23);
    ASSERT_TRUE(ball()->curvePreview);
    EXPECT_FALSE(on(ball()->curvePreview)) << "resting";
    Vec2 b = screenOf(ballAt());
    d->press({b.x, b.y + 100});
    d->move({b.x, b.y + 100 + float(ball()->maxDistance) + 20});
    EXPECT_FALSE(on(ball()->curvePreview)) << "aiming";
    d->release({b.x, b.y + 100 + float(ball()->maxDistance) + 20});
    ASSERT_TRUE(ball()->waitForCurveClick);

    // Through the marker's swing: the dots follow the flight the marker's place would give,
    // spread evenly from the ball, and lean away from the marker's side.
    float spacing = ball()->previewSpacing;
    float widest = 0;
    for (int f = 0; f < 60; ++f) {
        d->frames(1);
        ASSERT_TRUE(on(ball()->curvePreview)) << "frame " << f;
        Vec2 from = ballAt();
        Vec2 push = ball()->pushFor(ball()->curveArrow->worldPosition());
        std::vector<Vec2> path =
            Ball::flightPath(from, ball()->direction.xy(), push, ball()->body()->linearDamping, 100, 90);
        std::vector<Vec2> shown = dots();
        ASSERT_EQ(shown.size(), ball()->curvePreview->children().size());
        Vec2 prev = from;
        for (Vec2 p : shown) {
            EXPECT_LT(offPath(p, from, path), 0.01f);
            EXPECT_NEAR(Vec2::distance(prev, p), spacing, 0.02f);
            prev = p;
        }
        float lean = shown.back().x - from.x;
        if (std::abs(push.x) > 1e-4f) {
            EXPECT_EQ(lean > 0, push.x > 0) << "frame " << f;
        }
        widest = std::max(widest, std::abs(lean));
    }
    // At the ends of the swing the last dot stands well off the straight line.
    EXPECT_GT(widest * kRefWidth / 10.0f, 30);

    d->press(b);
    d->frames(1);
    d->release(b);
    EXPECT_TRUE(ball()->moving);
    EXPECT_FALSE(on(ball()->curvePreview)) << "flying";
}

TEST_F(Curve, AWeakKickShowsOnlyTheDotsItsFlightReaches) {
    // Power 1 of a hundred: the ball crawls, and the path is cut before all dots are placed;
    // none is left standing at the ball.
    freeShot(1);
    aimUp();
    d->frames(1);
    std::vector<Vec2> shown = dots();
    EXPECT_LT(shown.size(), ball()->curvePreview->children().size());
    for (Vec2 p : shown)
        EXPECT_GT(Vec2::distance(p, ballAt()), 0.5f * ball()->previewSpacing);
}

} // namespace
