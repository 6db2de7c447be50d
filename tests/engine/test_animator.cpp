/*
 * Checks that an animator drives objects below its own by name, following keyed tracks over time.
 * Playing a clip applies its first keys at once, and each scene step then moves it on until the
 * last key or, for a loop, back round to the start. The tests advance the scene in fixed steps, so
 * no real time is involved.
 */
#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/UI.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using P = AnimationClip::Property;

// A panel whose badge grows and fades in, then swaps its picture.
AnimationClip goalClip(bool loop) {
    AnimationClip c;
    c.name = "GoalAnimation";
    c.loop = loop;
    c.track("Badge", P::Scale, {{0, 1}, {1, 2}});
    c.track("Badge", P::Alpha, {{0, 0}, {0.5f, 1}});
    // Scale and alpha blend between keys, but a picture holds until its next key: still "ball" at
    // 0.5 s, "star" from 0.8 s. The last key, at 1 s, sets the clip's length.
    c.track("Badge", P::Picture, {{0, "ball"}, {0.8f, "star"}});
    return c;
}

struct AnimatorTest : ::testing::Test {
    Scene scene{"anim"};
    GameObject* panel = scene.add("Panel");
    GameObject* badge = panel->addChild("Badge");
    Animator* anim = panel->addComponent<Animator>();
    Image* img = badge->addComponent<Image>();

    void run(float seconds) {
        // Rounding keeps a float product just under a whole number from losing a step: 1.2 s is 36
        // steps.
        for (long i = 0; i < std::lround(seconds * 30); ++i)
            scene.step(1 / 30.f);
    }
};

TEST_F(AnimatorTest, PlaysANamedClipFromItsBeginningToItsLastKey) {
    anim->addClip(goalClip(false));
    scene.awakeAll();
    EXPECT_FALSE(anim->play("NoSuchClip"));
    EXPECT_FALSE(anim->isPlaying());

    ASSERT_TRUE(anim->play("GoalAnimation"));
    EXPECT_FLOAT_EQ(badge->scale, 1); // the first keys apply at once
    EXPECT_EQ(img->picture, "ball");
    run(0.5f);
    EXPECT_NEAR(badge->scale, 1.5f, 1e-3);
    EXPECT_NEAR(img->color.a, 1, 1e-3);
    EXPECT_EQ(img->picture, "ball");
    run(1);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(badge->scale, 2); // ends on its last keys
    EXPECT_EQ(img->picture, "star");

    // Playing again starts over.
    anim->play("GoalAnimation");
    EXPECT_TRUE(anim->isPlaying("GoalAnimation"));
    EXPECT_FLOAT_EQ(badge->scale, 1);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsAndLoopingClipWraps) {
    anim->addClip(goalClip(true));
    scene.awakeAll();
    anim->play("GoalAnimation");
    anim->setEnabled(false);
    run(0.5f);
    EXPECT_FLOAT_EQ(badge->scale, 1);
    anim->setEnabled(true);
    // Time spent disabled does not count, so the clip runs 1.2 s from its start and wraps to 0.2
    // s, where the scale is 1.2.
    run(1.2f);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_NEAR(badge->scale, 1.2f, 1e-3);
}

TEST_F(AnimatorTest, CopyDrivesItsOwnObjects) {
    anim->addClip(goalClip(false));
    scene.awakeAll();
    anim->play("GoalAnimation"); // the original has found its badge
    GameObject* copy = panel->instantiate(&scene.root());
    auto* copyAnim = copy->getComponent<Animator>();
    run(0.5f);
    // The copy starts half a second after the original, so it must be halfway when the original
    // ends. Sharing the original's badge would break both checks.
    copyAnim->play("GoalAnimation");
    run(0.5f);
    EXPECT_NEAR(copy->find("Badge")->scale, 1.5f, 1e-3);
    EXPECT_FLOAT_EQ(badge->scale, 2);
}

} // namespace
