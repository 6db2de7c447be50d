// Screens come and go through their scene's navigator: queued inside a frame, applied between
// frames in the order asked, and the back key reaches the screen shown last.
#include "engine/Engine.h"
#include "engine/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
class TestScreen : public ScreenOf<TestScreen> {
public:
    std::vector<std::string>* log = nullptr;
    bool hasBack = true;
    bool onBack() override {
        if (!hasBack) return false;
        log->push_back(gameObject()->name + " back");
        Hide();
        return true;
    }
};

struct Screens {
    Engine engine;
    std::vector<std::string> log;
    TestScreen *hub = nullptr, *list = nullptr, *overlay = nullptr;

    Screens() {
        Engine::registerScene("nav", [this](Scene& s) {
            auto make = [&](const char* name) {
                auto* o = s.add(name);
                auto* l = o->addComponent<Layer>();
                l->drawn = l->touchable = false;
                auto* sc = o->addComponent<TestScreen>();
                sc->log = &log;
                return sc;
            };
            hub = make("Hub");
            list = make("List");
            overlay = make("Overlay");
            hub->hasBack = false;
        });
        engine.loadSceneNow("nav");
        hub->Show(); // between frames: at once
    }
    Navigator& nav() { return engine.scene()->navigator(); }
    bool drawn(TestScreen* s) { return s->gameObject()->getComponent<Layer>()->drawn; }
};
} // namespace

TEST(Navigator, ChangesInsideAFrameWaitForItsEndAndKeepTheirOrder) {
    Screens t;
    ASSERT_TRUE(t.drawn(t.hub));
    bool seenDuring = true;
    t.engine.scene()->after(0, [&] {
        t.hub->Hide();
        t.list->Show();
        t.list->Hide();
        t.overlay->Show();
        seenDuring = t.drawn(t.hub) && !t.drawn(t.overlay);
        EXPECT_FALSE(t.hub->isShown()) << "isShown answers what the frame will end with";
        EXPECT_TRUE(t.overlay->isShown());
    });
    t.engine.frame({});
    EXPECT_TRUE(seenDuring) << "nothing switched while the frame ran";
    EXPECT_FALSE(t.drawn(t.hub));
    EXPECT_FALSE(t.drawn(t.list)) << "shown then hidden in one frame ends hidden";
    EXPECT_TRUE(t.drawn(t.overlay));
}

TEST(Navigator, BackReachesTheScreenShownLastAndStopsAtOneWithoutBack) {
    Screens t;
    t.list->Show();
    t.overlay->Show();
    EXPECT_EQ(t.nav().top(), t.overlay);
    t.engine.frame({{InputEvent::Back, {}, {}}});
    EXPECT_EQ(t.log, std::vector<std::string>{"Overlay back"});
    EXPECT_EQ(t.nav().top(), t.list);
    t.engine.frame({{InputEvent::Back, {}, {}}});
    EXPECT_EQ(t.nav().top(), t.hub);
    EXPECT_EQ(t.engine.takeUnhandledBacks(), 0);
    t.engine.frame({{InputEvent::Back, {}, {}}});
    EXPECT_EQ(t.nav().top(), t.hub) << "the hub has no back";
    EXPECT_EQ(t.engine.takeUnhandledBacks(), 1) << "the device decides what back on the hub means";
    EXPECT_EQ(t.engine.takeUnhandledBacks(), 0);
}

TEST(Navigator, AScreenShownAgainComesToTheTop) {
    Screens t;
    t.list->Show();
    t.overlay->Show();
    t.list->Show();
    EXPECT_EQ(t.nav().top(), t.list);
    t.list->Hide();
    EXPECT_EQ(t.nav().top(), t.overlay);
}
