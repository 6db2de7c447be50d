// Screens come and go through their scene's navigator: queued inside a frame, applied between
// frames in the order asked, and the back key reaches the screen shown last.
#include "engine/Draw.h"
#include "engine/Engine.h"
#include "engine/Screen.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

namespace {
// A screen whose back can be switched off. Returning true from onBack() says the key was used;
// false leaves it to be counted as unhandled. `log` must be set before a back reaches a screen
// with `hasBack` on.
class TestScreen : public ScreenOf<TestScreen> {
public:
    std::vector<std::string>* log = nullptr;
    bool hasBack = true;
    bool onBack() override {
        if (!hasBack) return false;
        log->push_back(gameObject()->name + " back");
        // Back arrives as a frame's input, so this hide is queued and takes effect by the end of
        // that frame.
        Hide();
        return true;
    }
};

struct Screens {
    Engine engine;
    std::vector<std::string> log;
    TestScreen *hub = nullptr, *list = nullptr, *overlay = nullptr;

    // The builder keeps `this` and writes the screen pointers when the scene loads. Each fixture
    // registers "nav" again before loading it, so the builder that runs is the one bound to this
    // object.
    Screens() {
        Engine::registerScene("nav", [this](Scene& s) {
            auto make = [&](const char* name) {
                auto* o = s.add(name);
                auto* l = o->addComponent<Layer>();
                // Screens start neither drawn nor touchable; showing them through the navigator is
                // what turns their layer on.
                l->drawn = l->touchable = false;
                auto* sc = o->addComponent<TestScreen>();
                sc->log = &log;
                return sc;
            };
            hub = make("Hub");
            list = make("List");
            overlay = make("Overlay");
            // The hub stands for the bottom of the stack, where a back has nowhere to go.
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
    // A delay of 0 runs the function in the next frame, which puts these calls inside a frame,
    // where changes have to wait.
    t.engine.scene()->after(0, [&] {
        t.hub->Hide();
        t.list->Show();
        t.list->Hide();
        t.overlay->Show();
        // Looks at the layers, which must be as they were, while isShown() below already counts
        // the queued changes.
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
    // Outside a frame Show() works at once, so the order from the bottom is hub, list, overlay
    // when the back arrives.
    t.list->Show();
    t.overlay->Show();
    EXPECT_EQ(t.nav().top(), t.overlay);
    t.engine.frame({{InputEvent::Back, {}, {}}});
    EXPECT_EQ(t.log, std::vector<std::string>{"Overlay back"});
    EXPECT_EQ(t.nav().top(), t.list);
    t.engine.frame({{InputEvent::Back, {}, {}}});
    EXPECT_EQ(t.nav().top(), t.hub);
    // Both backs so far were used by a screen, so none is left for the device.
    EXPECT_EQ(t.engine.takeUnhandledBacks(), 0);
    t.engine.frame({{InputEvent::Back, {}, {}}});
    EXPECT_EQ(t.nav().top(), t.hub) << "the hub has no back";
    EXPECT_EQ(t.engine.takeUnhandledBacks(), 1) << "the device decides what back on the hub means";
    // Taking the count also clears it, so one key press is not reported twice.
    EXPECT_EQ(t.engine.takeUnhandledBacks(), 0);
}

TEST(Navigator, AScreenShownAgainComesToTheTop) {
    Screens t;
    t.list->Show();
    t.overlay->Show();
    t.list->Show();
    EXPECT_EQ(t.nav().top(), t.list);
    t.list->Hide();
    // The list moved to the top rather than being entered twice: hiding it once uncovers the
    // overlay.
    EXPECT_EQ(t.nav().top(), t.overlay);
}

namespace {
// Two full screens with a button each, the way the game's screens are built.
struct Faded {
    // The two screens share one layout and differ in colour, so a test can tell from the draw list
    // alone how far each has faded.
    Engine engine;
    TestScreen *a = nullptr, *b = nullptr;
    Button* onB = nullptr;
    int bTaps = 0;
    std::vector<std::string> log;

    Faded() {
        Engine::registerScene("fade", [this](Scene& s) {
            auto make = [&](const char* name, Color c) {
                auto* o = s.add(name);
                auto* l = o->addComponent<Layer>();
                l->drawn = l->touchable = false;
                o->addComponent<Image>()->color = c;
                auto* sc = o->addComponent<TestScreen>();
                sc->log = &log;
                auto* btn = o->addChild("go");
                // Both buttons cover the same area, which holds the point (300, 200) that the
                // tests tap. Which one gets the tap therefore depends only on the screens.
                btn->rect = {{0, 0}, {0, 0}, {100, 100}, {500, 300}};
                btn->addComponent<Image>()->raycastTarget = true;
                return std::make_pair(sc, btn->addComponent<Button>());
            };
            auto [sa, ba] = make("A", Color::hex(0x204020));
            auto [sb, bb] = make("B", Color::hex(0x402020));
            a = sa;
            b = sb;
            onB = bb;
            // Hide and show come in one handler, so the navigator gets both in the same frame and
            // the two fades run together.
            ba->addListener([this] {
                a->Hide();
                b->Show();
            });
            bb->addListener([this] { ++bTaps; });
        });
        engine.loadSceneNow("fade");
        a->Show();
        settle();
    }
    // Runs more frames than a fade lasts, then marks the picture as taken, so that drawChanged()
    // later speaks only of what came after.
    void settle() {
        for (int i = 0; i < 10; ++i)
            engine.frame({});
        engine.drawTaken();
    }
    // Press and release go in separate frames. The handler's effect is seen in the second, so a
    // test that looks right after tap() sees the first frame of the fade.
    void tap(Vec2 p) {
        engine.frame({{InputEvent::PointerDown, p, {}}});
        engine.frame({{InputEvent::PointerUp, p, {}}});
    }
    // Reads a screen's fade from its background. The width check keeps out narrower images such as
    // the button, which is 500 wide. A screen that is not found counts as 0.
    float opacityOf(Color screenColour) const {
        for (const DrawCmd& c : engine.drawList().cmds)
            if (c.color == screenColour && c.rect.w == kRefWidth) return c.opacity;
        // A whole opaque screen starts the frame as its clear colour.
        return engine.drawList().clear == screenColour ? 1.0f : 0.0f;
    }
};
} // namespace

TEST(Transitions, AScreenFadesInWithinAFewFramesWhileTheOldOneFadesOut) {
    Faded t;
    t.tap({300, 200}); // A's button: A hides, B shows
    const Color colourA = Color::hex(0x204020), colourB = Color::hex(0x402020);
    float lastB = t.opacityOf(colourB);
    EXPECT_GT(lastB, 0) << "the first frame already shows the new screen";
    // Less than 1 shows that a fade really began; a screen that was simply switched on would be
    // whole at once.
    EXPECT_LT(lastB, 1);
    EXPECT_GT(t.opacityOf(colourA), 0) << "the old screen fades out rather than vanishing";
    // Starts at 1 because the release frame in tap() already showed part of the fade.
    int frames = 1;
    // The bound of 30 frames stops the loop if the fade never ends, and the time check below then
    // fails.
    while (t.opacityOf(colourB) < 1 && frames < 30) {
        t.engine.frame({});
        EXPECT_GE(t.opacityOf(colourB), lastB);
        lastB = t.opacityOf(colourB);
        ++frames;
    }
    EXPECT_LE(frames * Engine::kFrameTime, 0.15f + 1e-4f) << "a fade takes at most 150 ms";
    EXPECT_EQ(t.opacityOf(colourA), 0) << "and then the old screen is gone";
    // Once it is over, an unchanged screen draws nothing.
    t.engine.frame({});
    // The frame before this one lets the end of the fade be drawn. Once that picture is taken, the
    // next frame is compared with it and has nothing new.
    t.engine.drawTaken();
    t.engine.frame({});
    EXPECT_FALSE(t.engine.drawChanged());
}

TEST(Transitions, TwoScreensTradingPlacesCrossFadeAsTwoPictures) {
    Faded t;
    const Color colourA = Color::hex(0x204020), colourB = Color::hex(0x402020);
    // The first round goes from A to B, the second back from B to A. A is the lower screen both
    // times, so only B's opacity changes with the direction.
    for (bool back : {false, true}) {
        t.tap({300, 200}); // A's button, then B's after it is shown again below
        const DrawList& l = t.engine.drawList();
        // B is drawn after A: A is whole under B fading in, or B fading out over A coming back.
        EXPECT_EQ(t.opacityOf(colourA), 1)
            << "the lower screen is drawn whole" << (back ? ", going back" : "");
        const float b = t.opacityOf(colourB);
        EXPECT_GT(b, 0);
        EXPECT_LT(b, 1);
        // The draw list names a range of commands for each screen. The ranges start at 0, meet
        // without a gap and end at the last command, so each command belongs to exactly one
        // screen.
        ASSERT_EQ(l.screens.size(), 2u);
        const FadedScreen &lower = l.screens[0], &upper = l.screens[1];
        EXPECT_EQ(lower.first, 0u);
        EXPECT_EQ(lower.opacity, 1);
        EXPECT_EQ(lower.background, colourA);
        EXPECT_EQ(upper.first, lower.end);
        EXPECT_EQ(upper.end, l.cmds.size());
        EXPECT_EQ(upper.background, colourB);
        EXPECT_EQ(upper.opacity, b);
        EXPECT_TRUE(lower.fading && upper.fading);
        // The fade is also written into the single commands, the button's included, so drawing
        // them one by one uses the same opacity as the screen's entry.
        for (size_t i = upper.first; i < upper.end; ++i)
            EXPECT_EQ(l.cmds[i].opacity, b) << "each command still holds the fade";
        // The first fade has to be over before the next round's tap, or its opacities would mix
        // with those of the new one.
        t.settle();
        if (!back) {
            // B's button hides B and shows A again.
            t.onB->addListener([&t] {
                // B's button had only counted taps until now. The way back is added after the
                // first round only, so the handler is there once when the second round taps it.
                t.b->Hide();
                t.a->Show();
            });
        }
    }
    // Settled, the screen on top may be drawn from its picture, none made for it.
    ASSERT_EQ(t.engine.drawList().screens.size(), 1u);
    EXPECT_FALSE(t.engine.drawList().screens[0].fading);
}

TEST(Transitions, ATapDuringTheFadeLandsOnTheScreenItTouches) {
    Faded t;
    t.tap({300, 200});
    // B is still fading in: a tap on its button goes to it, not to the fading A.
    ASSERT_LT(t.opacityOf(Color::hex(0x402020)), 1);
    t.engine.frame({{InputEvent::PointerDown, {300, 200}, {}}});
    t.engine.frame({{InputEvent::PointerUp, {300, 200}, {}}});
    // Had the tap gone to A's button at the same place, the count would still be 0.
    EXPECT_EQ(t.bTaps, 1);
}

TEST(Transitions, AScreenShownAgainStartsAtTheTopOfItsLists) {
    Faded t;
    GameObject* view = t.b->gameObject()->addChild("view");
    // The view is 400 tall and its content 2000, which leaves 1600 to scroll, so 900 is within
    // reach.
    view->rect = {{0, 0}, {1, 0}, {0, 0}, {0, 400}};
    auto* sv = view->addComponent<ScrollView>();
    GameObject* content = view->addChild("content");
    content->rect = {{0, 0}, {1, 0}, {0, 0}, {0, 2000}};
    t.b->Show();
    t.engine.frame({});
    sv->scrollTo(900);
    // Makes sure the list really moved; otherwise the 0 at the end would prove nothing.
    ASSERT_GT(sv->scrollY, 0);
    t.b->Hide();
    t.b->Show();
    // No frame has run since Show(), so the list is put back to its top by showing the screen, not
    // by a later layout.
    EXPECT_EQ(sv->scrollY, 0);
}

// --- the way: push, pop, replace, root ----------------------------------------------------------

namespace {
// A screen that views a counter: rebuilt between frames whenever the counter moved.
class CountedScreen : public ScreenOf<CountedScreen> {
public:
    // Points to the number this screen views. Without one the stamp stays 0, so it never gives a
    // reason to rebuild.
    const unsigned long long* source = nullptr;
    int builds = 0;
    // An overlay leaves the screen under it drawn; any other pushed screen takes its place in the
    // picture.
    bool overlay = false;
    void generateView() override { ++builds; }
    unsigned long long viewStamp() const override { return source ? *source : 0; }
    bool isOverlay() const override { return overlay; }
};

// Six screens over one shared counter, with the hub as the way's first screen. The tests change
// the way inside frames and then compare the names of the drawn screens.
struct Way {
    Engine engine;
    unsigned long long changes = 1;
    CountedScreen *hub = nullptr, *shop = nullptr, *dialog = nullptr, *match = nullptr, *results = nullptr,
                  *table = nullptr;

    Way() {
        Engine::registerScene("way", [this](Scene& s) {
            // The dialog gets the higher order 50, so it lies above the others, which share 10.
            auto make = [&](const char* name, int order = 10) {
                auto* o = s.add(name);
                auto* l = o->addComponent<Layer>();
                l->drawn = l->touchable = false;
                l->sortOrder = order;
                auto* sc = o->addComponent<CountedScreen>();
                sc->source = &changes;
                return sc;
            };
            hub = make("Hub");
            shop = make("Shop");
            match = make("Match");
            results = make("Results");
            table = make("Table");
            dialog = make("Dialog", 50);
            dialog->overlay = true;
        });
        engine.loadSceneNow("way");
        // Uses root() rather than Show(), so the hub is the way's first entry from the beginning.
        nav().root(*hub);
    }
    Navigator& nav() { return engine.scene()->navigator(); }
    // The screens drawn, by name, in the order they were built.
    std::string drawn() {
        // The names follow this fixed list and not the order of pushing, so the text tells which
        // screens are drawn but not which one is on top.
        std::string out;
        for (CountedScreen* s : {hub, shop, match, results, table, dialog})
            if (s->gameObject()->getComponent<Layer>()->drawn)
                out += (out.empty() ? "" : " ") + s->gameObject()->name;
        return out;
    }
    // Runs `fn` inside a frame, as a button's handler does.
    void inFrame(std::function<void()> fn) {
        // The navigator's changes are queued while `fn` runs and applied before frame() returns,
        // so callers can check the result straight away.
        engine.scene()->after(0, std::move(fn));
        engine.frame({});
    }
    void back() { engine.frame({{InputEvent::Back, {}, {}}}); }
};
} // namespace

TEST(Way, PushCoversAndPopBringsBackWhatWasCovered) {
    struct Case {
        const char* what;
        std::function<void(Way&)> go;
        const char* drawnAfterGo;
        const char* drawnAfterBack;
        int unhandledBacks;
    };
    // Each case runs its steps in one frame and then sends one back. With dialog replaced by
    // match, for example, the way goes from hub, dialog to hub, match, and the back shows the hub.
    const Case cases[] = {
        {"a screen over the hub", [](Way& w) { w.nav().push(*w.shop); }, "Shop", "Hub", 0},
        {"an overlay leaves the hub drawn", [](Way& w) { w.nav().push(*w.dialog); }, "Hub Dialog", "Hub", 0},
        {"an overlay over a pushed screen",
         [](Way& w) {
             w.nav().push(*w.shop);
             w.nav().push(*w.dialog);
         },
         "Shop Dialog", "Shop", 0},
        {"replace keeps what the first covered",
         [](Way& w) {
             w.nav().push(*w.dialog);
             w.nav().replace(*w.dialog, *w.match);
         },
         "Match", "Hub", 0},
        {"the hub is the way's first screen", [](Way&) {}, "Hub", "Hub", 1},
        {"a pushed screen pushed again comes to the top once",
         [](Way& w) {
             w.nav().push(*w.shop);
             w.nav().push(*w.table);
             // The shop returns to its earlier place and the table above it is gone: one back
             // leads to the hub, not to the table.
             w.nav().push(*w.shop);
         },
         "Shop", "Hub", 0},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so neither the way nor the count of unhandled backs carries
        // over.
        Way w;
        w.inFrame([&] { c.go(w); });
        EXPECT_EQ(w.drawn(), c.drawnAfterGo) << c.what;
        w.back();
        EXPECT_EQ(w.drawn(), c.drawnAfterBack) << c.what;
        EXPECT_EQ(w.engine.takeUnhandledBacks(), c.unhandledBacks) << c.what;
    }
}

TEST(Way, AScreenThatHandsOverByHandPassesItsPlaceOn) {
    // The match hides itself for a mini-game, shows itself again, then hands over to the
    // results, which give way to the table: one pop from there is the hub again.
    Way w;
    w.inFrame([&] { w.nav().push(*w.table); });
    // The table's hide and the match's show fall in one frame, and the match takes over the
    // table's place above the hub.
    w.inFrame([&] {
        w.table->Hide();
        w.match->Show();
    });
    // Hidden by hand with nothing shown instead, the match keeps its place on the way. That is why
    // the hub does not come back here, as it would after a pop.
    w.inFrame([&] { w.match->Hide(); });
    EXPECT_EQ(w.drawn(), "") << "nothing comes back while the match is away";
    w.inFrame([&] { w.match->Show(); });
    w.inFrame([&] {
        w.match->Hide();
        w.results->Show();
    });
    EXPECT_EQ(w.drawn(), "Results");
    w.inFrame([&] { w.nav().replace(*w.results, *w.table); });
    EXPECT_EQ(w.drawn(), "Table");
    // The way is hub and table again: passing the place from table to match to results and back
    // added no entries.
    ASSERT_EQ(w.nav().way().size(), 2u);
    // pop() answers at once whether there is something to go back to, though the screens change
    // only at the frame's end.
    w.inFrame([&] { EXPECT_TRUE(w.nav().pop()); });
    EXPECT_EQ(w.drawn(), "Hub");
    EXPECT_FALSE(w.nav().pop()) << "nothing under the first screen";
}

TEST(Way, RootStartsAfreshAndPopOnlyTakesTheTop) {
    Way w;
    w.inFrame([&] {
        w.nav().push(*w.shop);
        w.nav().push(*w.table);
    });
    // Naming a screen makes the pop conditional: it is refused unless that screen is on top, so a
    // late call cannot close another one.
    EXPECT_FALSE(w.nav().pop(w.shop)) << "the shop is not on top";
    w.inFrame([&] { w.nav().root(*w.match); });
    EXPECT_EQ(w.drawn(), "Match");
    // Hub, shop and table all left the way, so a back from the match has nothing beneath it and
    // goes unhandled.
    EXPECT_EQ(w.nav().way().size(), 1u);
    w.back();
    EXPECT_EQ(w.drawn(), "Match");
    EXPECT_EQ(w.engine.takeUnhandledBacks(), 1);
    // Clearing takes every screen of the way, an overlay pushed on it too, but not an overlay
    // that shows itself beside the way (the ads).
    w.inFrame([&] {
        w.nav().push(*w.shop);
        w.nav().push(*w.dialog);
        // The two pushes are still queued when clear() is called, yet it takes them too, because
        // changes are applied in the order asked.
        w.nav().clear();
    });
    EXPECT_EQ(w.drawn(), "");
    EXPECT_TRUE(w.nav().way().empty());
    w.inFrame([&] {
        w.nav().root(*w.hub);
        // Show() on an overlay does not enter it in the way, unlike push(), so the clear() that
        // follows removes only the hub.
        w.dialog->Show();
        w.nav().clear();
    });
    EXPECT_EQ(w.drawn(), "Dialog");
}

TEST(Way, AShownScreenRebuildsWhenWhatItViewsChangesAndOnlyThen) {
    Way w;
    w.engine.frame({});
    // Counted after a full frame, so the builds from loading and first showing are not part of the
    // comparison.
    const int built = w.hub->builds;
    w.engine.frame({});
    EXPECT_EQ(w.hub->builds, built) << "nothing changed, nothing rebuilt";
    // A change under an overlay reaches the screen beneath it the same frame.
    w.inFrame([&] { w.nav().push(*w.dialog); });
    w.inFrame([&] { ++w.changes; });
    // The dialog is an overlay and the hub is still drawn beneath it, so the hub follows the
    // counter.
    EXPECT_EQ(w.hub->builds, built + 1);
    // A covered screen waits until it comes back, then rebuilds once.
    w.inFrame([&] { w.nav().replace(*w.dialog, *w.shop); });
    // A step of 2 while the shop covers the hub: the hub must later rebuild once for the
    // difference, not once for each step.
    w.inFrame([&] { w.changes += 2; });
    EXPECT_EQ(w.hub->builds, built + 1);
    w.inFrame([&] { w.nav().pop(); });
    // The pop brings the hub back, and its stamp no longer matches the one it was built with, so
    // it is rebuilt in the same frame.
    EXPECT_EQ(w.hub->builds, built + 2);
    w.engine.frame({});
    // The rebuild took over the new stamp; otherwise the hub would be built again in each frame.
    EXPECT_EQ(w.hub->builds, built + 2);
}
