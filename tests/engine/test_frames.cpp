// What a frame costs and shows: a scene loaded at a frame's end starts and draws in it, lookups
// by component type, frames the window may sleep through, and what an opaque screen hides.
#include "engine/Animator.h"
#include "engine/Draw.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/UI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {
// Matches the whole text of a command, so a label that is drawn with other words does not count.
bool draws(const DrawList& l, const std::string& text) {
    return std::any_of(l.cmds.begin(), l.cmds.end(), [&](const DrawCmd& c) { return c.text == text; });
}

class Handover : public ComponentOf<Handover> {
public:
    // The load is asked for while the frame is running, from the first start() of the scene that
    // is being left.
    void start() override { loadScene("opened"); }
};

// A screen that fills its label and shows itself when it starts, as the game's controller does.
class Opener : public ComponentOf<Opener> {
public:
    // Both are set by the scene's builder before start() runs, which uses them without a check.
    Ref<Label> label;
    Ref<Layer> layer;
    void start() override {
        label->text = "Welcome";
        layer->drawn = true;
    }
};

// Separates having an update() from needing frames: with `running` off it still has work to do in
// a frame but no longer keeps the window awake.
class Ticker : public ComponentOf<Ticker> {
public:
    bool running = true;
    int ticks = 0;
    void update(float) override { ++ticks; }
    bool wantsFrames() const override { return running; }
};
} // namespace

TEST(SceneLoad, ASceneLoadedAtAFramesEndStartsAndIsDrawnInThatFrame) {
    Engine::registerScene("handover", [](Scene& s) { s.add("loading")->addComponent<Handover>(); });
    Engine::registerScene("opened", [](Scene& s) {
        auto* screen = s.add("Screen");
        auto* layer = screen->addComponent<Layer>();
        // The layer starts hidden and the label empty, so "Welcome" can reach the draw list only
        // if Opener::start() ran before the frame was drawn.
        layer->drawn = false;
        auto* label = screen->addChild("title")->addComponent<Label>();
        auto* opener = screen->addComponent<Opener>();
        opener->label = label;
        opener->layer = layer;
    });
    Engine e;
    e.loadSceneNow("handover");
    e.frame({});
    ASSERT_EQ(e.scene()->name(), "opened");
    EXPECT_TRUE(draws(e.drawList(), "Welcome")) << "the first frame of the new scene shows its screen";
}

namespace {
// Three ways to derive: through ComponentOf with the base named, directly from a component class,
// and from an abstract class that does not use ComponentOf itself. A lookup has to work through
// each of them.
class Fancy : public ComponentOf<Fancy, Image> {};
class Plain : public Image {}; // derived without ComponentOf
class Interface : public Component {
public:
    virtual int answer() const = 0;
};
class Implementation : public ComponentOf<Implementation, Interface> {
public:
    int answer() const override { return 42; }
};
} // namespace

TEST(ComponentLookup, FindsAComponentByItsClassOrAnyClassAboveIt) {
    GameObject fancy("fancy"), plain("plain"), impl("impl"), label("label");
    auto* f = fancy.addComponent<Fancy>();
    auto* p = plain.addComponent<Plain>();
    auto* i = impl.addComponent<Implementation>();
    label.addComponent<Label>();
    auto* second = label.addComponent<Label>();

    EXPECT_EQ(fancy.getComponent<Fancy>(), f);
    // The lookup goes up the class chain, never sideways or down: a Fancy is found as an Image,
    // but a plain Image's child class is not found as Fancy.
    EXPECT_EQ(fancy.getComponent<Image>(), f);
    EXPECT_EQ(fancy.getComponent<Component>(), f);
    EXPECT_EQ(fancy.getComponent<Label>(), nullptr);
    EXPECT_EQ(plain.getComponent<Image>(), p);
    EXPECT_EQ(plain.getComponent<Plain>(), p);
    EXPECT_EQ(plain.getComponent<Fancy>(), nullptr);
    ASSERT_EQ(impl.getComponent<Interface>(), i);
    EXPECT_EQ(impl.getComponent<Interface>()->answer(), 42);
    EXPECT_EQ(impl.getComponent<Image>(), nullptr);
    // Two components of one class may sit on one object; the lookup then gives the one added
    // earlier.
    EXPECT_NE(label.getComponent<Label>(), second) << "the first of two";
}

namespace {
// Finds the label anew through the running scene. The path must match the names the "idle" builder
// gives, as a missing object is not checked for.
Label* screenText(Engine& e) {
    return e.scene()->root().findPath("Screen/text")->getComponent<Label>();
}
} // namespace

TEST(IdleFrames, TheWindowMaySleepOnlyWhileNothingRunsOrIsDue) {
    Ticker* ticker = nullptr;
    Animator* anim = nullptr;
    // The builder fills the two pointers by reference when loadSceneNow() runs it, so they are
    // usable only after that call.
    Engine::registerScene("idle", [&](Scene& s) {
        auto* screen = s.add("Screen");
        screen->addComponent<Layer>();
        screen->addChild("text")->addComponent<Label>()->text = "same";
        ticker = s.add("ticker")->addComponent<Ticker>();
        anim = s.add("anim")->addComponent<Animator>();
        AnimationClip clip;
        clip.name = "pulse";
        clip.track("", AnimationClip::Property::Scale, {{0, 1}, {1, 2}});
        anim->addClip(clip);
    });
    Engine e;
    e.loadSceneNow("idle");
    e.frame({});
    // The first frame draws a new picture, which alone would keep the window awake. The second
    // draws the same one, leaving the ticker as the reason for the 0.
    e.frame({});
    EXPECT_EQ(e.quietFrames(), 0) << "a component that updates and wants frames";
    // No frame runs between this and the check: quietFrames() asks the components at the time of
    // the call.
    ticker->running = false;
    EXPECT_EQ(e.quietFrames(), Engine::kQuietForever);
    // A frame with input, or one that drew something new (a fade runs on the clock alone),
    // may be followed by more: the window stays awake for the next.
    e.frame({{InputEvent::PointerUp, {5, 5}, {}}});
    EXPECT_EQ(e.quietFrames(), 0) << "input came";
    e.frame({});
    EXPECT_EQ(e.quietFrames(), Engine::kQuietForever);
    screenText(e)->text = "changed";
    e.frame({});
    EXPECT_EQ(e.quietFrames(), 0) << "the frame looked different";
    e.frame({});
    EXPECT_EQ(e.quietFrames(), Engine::kQuietForever);
    anim->play("pulse");
    EXPECT_EQ(e.quietFrames(), 0) << "an animation plays";
    anim->stop();
    // Deactivated before `running` goes back on, so the ticker would want frames if its inactive
    // object were counted.
    ticker->gameObject()->setActive(false);
    ticker->running = true;
    EXPECT_EQ(e.quietFrames(), Engine::kQuietForever) << "an inactive component does not count";

    // A timer a second away: the window may sleep until shortly before it, and it still fires
    // in the frame it would have fired in had every frame run.
    int firedAt = -1;
    Scene* s = e.scene();
    s->after(1.0f, [&] { firedAt = s->frameCount(); });
    int start = s->frameCount();
    int quiet = e.quietFrames();
    EXPECT_GT(quiet, 20);
    EXPECT_LT(quiet, 30);
    // Asks for far more frames than the timer allows. The skip has to stop short of it, so the
    // timer has not fired yet and the frames left over are run one by one below.
    e.skipFrames(1000);
    EXPECT_EQ(firedAt, -1);
    // The limit of 60 frames ends the loop if the timer is lost, so the test fails instead of
    // hanging.
    while (firedAt < 0 && s->frameCount() < start + 60)
        e.frame({});
    // Skipped frames count as frames: the timer sees the same frame number, start + 29, as if none
    // had been skipped.
    EXPECT_EQ(firedAt, start + 29);
}

TEST(Drawing, WhatAnOpaqueScreenCoversIsNotDrawn) {
    Image* cover = nullptr;
    Engine::registerScene("covered", [&](Scene& s) {
        auto* below = s.add("Below");
        below->addComponent<Layer>();
        below->addChild("text")->addComponent<Label>()->text = "under";
        auto* above = s.add("Above");
        // The higher order puts this layer over "Below", whose label is the thing to be hidden.
        above->addComponent<Layer>()->sortOrder = 5;
        cover = above->addComponent<Image>();
        cover->color = Color::hex(0x123456);
        above->addChild("text")->addComponent<Label>()->text = "over";
    });
    Engine e;
    e.loadSceneNow("covered");
    e.frame({});
    EXPECT_FALSE(draws(e.drawList(), "under"));
    EXPECT_TRUE(draws(e.drawList(), "over"));
    EXPECT_EQ(e.drawList().clear, Color::hex(0x123456)) << "the cover's colour starts the frame";
    // Only the "over" label is left as a command: the cover itself has become the clear colour and
    // the label under it is dropped.
    EXPECT_EQ(e.drawList().cmds.size(), 1u);
    cover->color.a = 0.5f;
    e.frame({});
    EXPECT_TRUE(draws(e.drawList(), "under")) << "a see-through cover hides nothing";
    EXPECT_TRUE(draws(e.drawList(), "over"));
}

namespace {
class ListScreen : public ScreenOf<ListScreen> {
public:
    Ref<GameObject> holder;
    // Adds the rows all at the same place, 100 tall. Their final positions come from the
    // VerticalList on the holder, so they are right only after a layout pass.
    void generateView() override {
        for (int i = 0; i < 3; ++i) {
            auto* row = holder->addChild("row");
            row->rect = {{0, 0}, {1, 0}, {0, 0}, {0, 100}};
            row->addComponent<Label>()->text = "row " + std::to_string(i);
        }
    }
};
class ShowOnTap : public ComponentOf<ShowOnTap> {
public:
    Ref<ListScreen> screen;
    bool go = false;
    void update(float) override {
        // Show() is called from inside a frame, so the rows do not exist until the navigator
        // applies the change. The flag is cleared to show the screen once.
        if (go) screen->Show();
        go = false;
    }
};
} // namespace

TEST(Layout, AScreenShownInAFrameIsArrangedBeforeItIsDrawn) {
    ShowOnTap* trigger = nullptr;
    Engine::registerScene("lists", [&](Scene& s) {
        auto* o = s.add("ListScreen");
        auto* layer = o->addComponent<Layer>();
        layer->drawn = layer->touchable = false;
        auto* screen = o->addComponent<ListScreen>();
        auto* holder = o->addChild("holder");
        holder->rect = {{0, 0}, {1, 0}, {0, 200}, {0, 200}};
        holder->addComponent<VerticalList>()->spacing = 10;
        screen->holder = holder;
        trigger = s.add("trigger")->addComponent<ShowOnTap>();
        trigger->screen = screen;
    });
    Engine e;
    e.loadSceneNow("lists");
    e.frame({});
    trigger->go = true;
    e.frame({});
    std::vector<float> ys;
    for (auto& c : e.drawList().cmds)
        ys.push_back(c.rect.y);
    // The holder starts at 200, and each row adds its height of 100 and the spacing of 10: 200,
    // 310, 420. Rows drawn before being arranged would share one y.
    EXPECT_EQ(ys, (std::vector<float>{200, 310, 420}));
}
