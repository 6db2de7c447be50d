// The object model and the frame: lifecycle order, template copies, deferred destroy,
// timed sequences and weak links.
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/UI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// These tests build small scenes by hand, step them frame by frame and compare what happened with
// an exact expected order. Tracer components append a line to this shared list from their
// lifecycle callbacks, so one vector comparison checks both which callbacks ran and in what
// sequence. The list outlives each test, so a test that reads it clears it first, often again
// after set-up to drop the awake lines. Later tests cover template copies, weak links, the single
// shared instance, and scene loading and focus through Engine.
std::vector<std::string> trace;

class Tracer : public ComponentOf<Tracer> {
public:
    std::string id;
    void onApplicationFocus(bool focused) override { trace.push_back(id + (focused ? ".front" : ".behind")); }
    void awake() override { trace.push_back(id + ".awake"); }
    void start() override { trace.push_back(id + ".start"); }
    void update(float) override { trace.push_back(id + ".update"); }
    void onDestroy() override { trace.push_back(id + ".destroy"); }
};

// The id is assigned after addComponent returns, so call this before the scene wakes its objects;
// otherwise the awake line would be written with an empty id.
Tracer* tracer(GameObject* o, std::string id) {
    auto* t = o->addComponent<Tracer>();
    t->id = std::move(id);
    return t;
}
} // namespace

TEST(Frame, LifecycleRunsAwakeThenStartThenUpdateAndDestroysAtTheEnd) {
    trace.clear();
    Scene s("t");
    tracer(s.add("a"), "a");
    auto* b = s.add("b");
    tracer(b, "b");
    s.awakeAll();
    EXPECT_EQ(trace, (std::vector<std::string>{"a.awake", "b.awake"}));
    trace.clear();
    Ref<GameObject> alive = b;
    s.after(0, [&] {
        trace.push_back("timer");
        b->destroy();
        // Still there until the frame ends, though lookups no longer find it.
        trace.push_back(alive ? "b.present" : "b.gone");
    });
    // One step covers the whole sequence: starts, updates, due timers, then the deferred destroy.
    // The zero-delay timer therefore runs after both updates of this same frame.
    s.step(1 / 30.f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "timer",
                                               "b.present", "b.destroy"}));
    EXPECT_EQ(s.find("b"), nullptr);
}

TEST(Frame, InactiveObjectsAndDisabledComponentsDoNotUpdate) {
    trace.clear();
    Scene s("t");
    auto* parent = s.add("p");
    tracer(parent->addChild("child"), "child");
    auto* off = tracer(s.add("off"), "off");
    off->setEnabled(false);
    s.awakeAll();
    // Only the parent is switched off; the child has to fall silent through it.
    parent->setActive(false);
    trace.clear();
    s.step(1 / 30.f);
    EXPECT_TRUE(trace.empty());
    parent->setActive(true);
    s.step(1 / 30.f);
    // The start held back while the parent was inactive comes just before the first update. The
    // disabled tracer still adds nothing.
    EXPECT_EQ(trace, (std::vector<std::string>{"child.start", "child.update"}));
}

TEST(Frame, TimedSequenceFiresOnceAtItsFrame) {
    Scene s("t");
    s.awakeAll();
    int fired = 0, firedAt = -1;
    s.after(1.0f, [&] {
        ++fired;
        firedAt = s.frameCount();
    });
    // Ninety steps make three seconds, so a timer that repeated would push the count above one.
    for (int i = 0; i < 90; ++i)
        s.step(1 / 30.f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(firedAt, 29); // the 30th frame, counted from 0
}

TEST(Templates, CopyKeepsNamesComponentsAndChildrenButNotRuntimeHandlers) {
    trace.clear();
    Scene s("t");
    auto* screen = s.add("Screen");
    screen->addComponent<Layer>();
    auto* tpl = screen->addChild("Row");
    tpl->rect.offsetMax = {100, 120};
    tpl->addComponent<Image>()->color = Color::hex(0x112233);
    auto* btn = tpl->addComponent<Button>();
    int clicks = 0;
    // This handler is attached at run time and captures a local, so it belongs to the template's
    // button alone; the click on the copy must leave the count at 0.
    btn->addListener([&] { ++clicks; });
    auto* lab = tpl->addChild("PosText")->addComponent<Label>();
    lab->text = "1";
    tracer(tpl, "row");
    tpl->setActive(false);
    auto* holder = screen->addChild("holder");
    s.awakeAll();
    trace.clear();

    GameObject* copy = tpl->instantiate(holder);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Row");
    EXPECT_EQ(copy->parent(), holder);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->getComponent<Image>()->color, Color::hex(0x112233));
    ASSERT_NE(copy->find("PosText"), nullptr);
    EXPECT_EQ(copy->find("PosText")->getComponent<Label>()->text, "1");
    EXPECT_NE(copy->find("PosText"), tpl->find("PosText"));
    EXPECT_EQ(copy->rect.offsetMax, (Vec2{100, 120}));
    // The copy wakes inside instantiate even though it is inactive, and its id is already copied
    // by then. No step follows, so there is no start line.
    EXPECT_EQ(trace, std::vector<std::string>{"row.awake"});
    copy->getComponent<Button>()->click();
    EXPECT_EQ(clicks, 0);
}

TEST(Refs, ReadEmptyOnceTheObjectIsDestroyed) {
    Scene s("t");
    auto* a = s.add("a");
    auto* img = a->addComponent<Image>();
    s.awakeAll();
    Ref<GameObject> ro = a;
    Ref<Image> ri = img;
    a->destroy();
    EXPECT_TRUE(ro);
    s.step(1 / 30.f);
    EXPECT_FALSE(ro);
    // A link to a component empties together with the object that owns it.
    EXPECT_FALSE(ri);
}

namespace {
// The first instance to wake keeps the shared slot; a later claim costs the claimant its whole
// game object.
class Single : public ComponentOf<Single> {
public:
    void awake() override { SharedInstance<Single>::claim(this); }
};
} // namespace

TEST(SharedInstances, SecondCopyDestroysItsOwnObject) {
    Scene s("t");
    auto* first = s.add("first")->addComponent<Single>();
    s.add("second")->addComponent<Single>();
    s.awakeAll();
    s.step(1 / 30.f);
    EXPECT_EQ(SharedInstance<Single>::get(), first);
    EXPECT_EQ(s.find("second"), nullptr);
    first->gameObject()->destroy();
    s.step(1 / 30.f);
    // Destroying the holder empties the slot, so get() gives null instead of a dangling pointer.
    EXPECT_EQ(SharedInstance<Single>::get(), nullptr);
}

TEST(Engine, LoadsARegisteredSceneAtTheEndOfTheFrame) {
    Engine::registerScene("one", [](Scene& s) { s.add("inOne"); });
    Engine::registerScene("two", [](Scene& s) { s.add("inTwo"); });
    Engine e;
    e.loadScene("one");
    ASSERT_NE(e.scene(), nullptr);
    EXPECT_EQ(e.scene()->name(), "one");
    // With a scene already running, the load waits for the end of the frame; the first load above
    // took effect at once.
    e.loadScene("two");
    EXPECT_EQ(e.scene()->name(), "one");
    e.frame({});
    EXPECT_EQ(e.scene()->name(), "two");
    EXPECT_NE(e.scene()->find("inTwo"), nullptr);
}

TEST(Engine, FocusChangesReachTheActiveComponentsOfTheScene) {
    Engine::registerScene("focus", [](Scene& s) {
        tracer(s.add("on"), "on");
        GameObject* off = s.add("off");
        tracer(off, "off");
        off->setActive(false);
    });
    Engine e;
    e.loadScene("focus");
    trace.clear();
    e.frame({{InputEvent::FocusLost, {}, {}}});
    e.frame({{InputEvent::FocusGained, {}, {}}});
    std::vector<std::string> focus;
    // The two frames also write start and update lines, so only the focus lines are kept for the
    // comparison.
    for (const auto& t : trace)
        if (t.find(".front") != std::string::npos || t.find(".behind") != std::string::npos)
            focus.push_back(t);
    EXPECT_EQ(focus, (std::vector<std::string>{"on.behind", "on.front"}));
}
