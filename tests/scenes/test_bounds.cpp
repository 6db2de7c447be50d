// Every screen of every registered scene stands inside the phone at every shape the canvas
// takes: each object lies inside its parent and the canvas and has room to show, and no two
// controls (buttons, fields, lists) overlap unless a panel drawn over one covers the other.
// The walk shows each layer alone, then every switched-off part of it (panels, notes, marks),
// so screens still to come are held to it too.
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Screen.h"
#include "engine/UI.h"
#include "scenes/Scenes.h"
#include "scenes/ScreenStates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using screenstates::covers;
using screenstates::overlaps;

std::string str(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
    return s.str();
}

bool isAncestor(const GameObject* a, const GameObject* of) {
    for (const GameObject* p = of->parent(); p; p = p->parent())
        if (p == a) return true;
    return false;
}

struct Control {
    GameObject* object;
    Rect rect;
};

struct Walk {
    Rect canvas;
    std::string where;
    std::vector<std::string> failures;
    int states = 0;

    void fail(const std::string& what) {
        if (std::find(failures.begin(), failures.end(), what) == failures.end()) failures.push_back(what);
    }

    static bool draws(const GameObject& o) {
        return o.getComponent<Image>() || o.getComponent<Label>() || o.getComponent<Button>() ||
               o.getComponent<InputField>();
    }
    static bool isControl(const GameObject& o) {
        auto* b = o.getComponent<Button>();
        auto* f = o.getComponent<InputField>();
        return (b && b->enabled()) || (f && f->enabled()) || o.getComponent<ScrollView>();
    }

    // Down the tree from `o`, whose rectangle is `r`. Inside a scrolling list only the
    // horizontal extent counts: the rows run on below the view and are clipped by it.
    void down(GameObject& o, const Rect& r, bool scrolled, std::vector<Control>& controls) {
        for (auto& chp : o.children()) {
            GameObject& ch = *chp;
            if (!ch.activeSelf() || ch.getComponent<Layer>() || screenstates::isTemplate(ch)) continue;
            const Rect c = UISystem::rectIn(ch, r);
            const std::string path = Driver::pathOf(ch);
            if (draws(ch) && (c.w < 1 || c.h < 1)) fail(where + ": " + path + " has no room " + str(c));
            const bool across = c.x >= r.x - 0.5f && c.x + c.w <= r.x + r.w + 0.5f;
            if (scrolled ? !across : !covers(r, c))
                fail(where + ": " + path + " " + str(c) + " pokes out of its parent " + str(r));
            else if (!scrolled && !covers(canvas, c))
                fail(where + ": " + path + " " + str(c) + " is off the screen");
            if (!scrolled && isControl(ch)) controls.push_back({&ch, c});
            down(ch, c, scrolled || ch.getComponent<ScrollView>(), controls);
        }
    }

    // Whether a touch-blocking object above `later` (a panel's cover, a sheet's card) and not
    // above `earlier` covers where the two meet: the later one's panel stands over the other.
    static bool separated(const Control& earlier, const Control& later, const Rect& meet) {
        for (const GameObject* p = later.object->parent(); p && !isAncestor(p, earlier.object);
             p = p->parent()) {
            auto* img = p->getComponent<Image>();
            if (img && img->raycastTarget && covers(UISystem::rectOf(*p), meet)) return true;
        }
        return false;
    }

    void check(GameObject& layerRoot, const std::string& state) {
        ++states;
        where = Driver::pathOf(layerRoot) + (state.empty() ? "" : " (" + state + ")");
        if (layerRoot.scene()) UISystem::layout(*layerRoot.scene());
        std::vector<Control> controls;
        down(layerRoot, canvas, false, controls);
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const Control &a = controls[i], &b = controls[j];
                if (isAncestor(a.object, b.object) || !overlaps(a.rect, b.rect)) continue;
                if (separated(a, b, a.rect.intersect(b.rect))) continue;
                fail(where + ": " + Driver::pathOf(*a.object) + " " + str(a.rect) + " overlaps " +
                     Driver::pathOf(*b.object) + " " + str(b.rect));
            }
    }
};

struct Shape {
    const char* name;
    int width, height;
    float canvasHeight;
};

class Bounds : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/pl_bounds_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        Log::setEcho(false);
        registerGameScenes();
        Platform::setScreenSize(GetParam().width, GetParam().height);
    }
    void TearDown() override {
        Platform::setScreenSize(static_cast<int>(kRefWidth), static_cast<int>(kRefHeight));
        std::filesystem::remove_all(dir);
    }

    // A signed career with every screen shown once, so the lists hold rows.
    static void signAndShowAll(Driver& d) {
        if (!d.visible("NewGameScreen")) return;
        EXPECT_TRUE(d.type("NewGameScreen/nameInput", "Sam Striker"));
        EXPECT_TRUE(d.tap("startNewGame"));
        EXPECT_TRUE(d.tap("teamEntryHolder/*[0]"));
        EXPECT_TRUE(d.tap("confirmSelection"));
        for (auto& top : d.scene()->root().children())
            if (auto* s = top->getComponent<Screen>()) s->Show();
        d.frames(1);
    }

    std::string dir;
};

TEST_P(Bounds, EveryObjectInsideItsParentAndNoControlsOverlap) {
    ASSERT_FLOAT_EQ(canvasHeight(), GetParam().canvasHeight);
    Walk walk;
    walk.canvas = {0, 0, kRefWidth, canvasHeight()};
    screenstates::eachScene(dir, [&](Driver& d) {
        signAndShowAll(d);
        screenstates::walk(*d.scene(), false,
                           [&](GameObject& root, const std::string& state) { walk.check(root, state); });
    });
    std::string all;
    for (const auto& f : walk.failures)
        all += "  " + f + "\n";
    EXPECT_TRUE(walk.failures.empty())
        << GetParam().name << ", " << walk.failures.size() << " problems in " << walk.states << " states:\n"
        << all;
}

// The phone shapes the canvas grows through: 9:16 and 9:20, and 9:21 where it stops growing;
// a window wider than 9:16 keeps the 9:16 canvas (letterboxed at its sides).
INSTANTIATE_TEST_SUITE_P(Shapes, Bounds,
                         ::testing::Values(Shape{"9:16", 1080, 1920, 1920}, Shape{"9:20", 1080, 2400, 2400},
                                           Shape{"9:21", 1440, 3360, 2520}, Shape{"3:4", 1536, 2048, 1920}),
                         [](const auto& shape) {
                             std::string n = shape.param.name;
                             std::replace(n.begin(), n.end(), ':', 'x');
                             return "ratio" + n;
                         });

} // namespace
