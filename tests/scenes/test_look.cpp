// Every text of every screen of every registered scene reads: at least 4.5:1 against what is
// drawn behind it (3:1 for bold text of 48 px and more), at least 40 px after any shrinking to
// fit its box, and every control's shape at least 3:1 against what it stands on. The colours
// are those of the frame as drawn (the theme's, after a button's pressed or disabled look),
// so the rule holds for screens that are still to come: the walk shows each layer of each
// scene in turn, then every switched-off part of it (panels, marks, notes) one at a time.
#include "core/Game.h"
#include "engine/Draw.h"
#include "engine/Driver.h"
#include "engine/Fonts.h"
#include "engine/Log.h"
#include "engine/Picture.h"
#include "engine/Screen.h"
#include "matchday/LowEnergyScreen.h"
#include "scenes/Scenes.h"
#include "scenes/ScreenStates.h"
#include "screens/ShopScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

double channel(float c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(Color c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double contrast(Color a, Color b) {
    double la = luminance(a), lb = luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}
Color over(Color top, Color under) {
    float a = top.a;
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}
std::string hex(Color c) {
    char buf[8];
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", b(c.r), b(c.g), b(c.b));
    return buf;
}

// A picture stands for its mean colour (weighted by its alpha).
Color fillColour(const DrawCmd& c) {
    Color col = c.color;
    if (const Picture* p = c.picture.empty() ? nullptr : Pictures::find(c.picture); p && !p->pixels.empty()) {
        double r = 0, g = 0, b = 0, a = 0;
        for (uint32_t px : p->pixels) {
            double al = (px & 0xFF) / 255.0;
            r += ((px >> 24) & 0xFF) / 255.0 * al;
            g += ((px >> 16) & 0xFF) / 255.0 * al;
            b += ((px >> 8) & 0xFF) / 255.0 * al;
            a += al;
        }
        if (a > 0) col = {float(r / a * col.r), float(g / a * col.g), float(b / a * col.b), col.a};
    }
    return col;
}

using screenstates::covers;
using screenstates::overlaps;

// What may stand behind a rectangle drawn at position `upTo` of the list: every mix of the fills
// before it that reach into it (a fill that only covers part of it adds a case).
std::vector<Color> backgrounds(const DrawList& dl, size_t upTo, const Rect& r) {
    std::vector<Color> out{dl.clear};
    for (size_t i = 0; i < upTo; ++i) {
        const DrawCmd& f = dl.cmds[i];
        if (f.kind != DrawCmd::Fill || !overlaps(f.rect.intersect(f.clip), r)) continue;
        Color c = fillColour(f);
        c.a *= f.opacity;
        std::vector<Color> next;
        if (!covers(f.rect.intersect(f.clip), r)) next = out;
        for (const Color& under : out) {
            Color mixed = over(c, under);
            if (std::find(next.begin(), next.end(), mixed) == next.end()) next.push_back(mixed);
        }
        out = std::move(next);
        if (out.size() > 16) out.erase(out.begin(), out.end() - 16);
    }
    return out;
}

struct Walk {
    std::vector<std::string> failures;
    int texts = 0, states = 0;
    std::string where;

    void fail(const std::string& what) {
        if (std::find(failures.begin(), failures.end(), what) == failures.end()) failures.push_back(what);
    }

    void checkTexts(const DrawList& dl) {
        for (size_t i = 0; i < dl.cmds.size(); ++i) {
            const DrawCmd& t = dl.cmds[i];
            if (t.kind != DrawCmd::Text || t.text.empty()) continue;
            ++texts;
            const std::string text = "\"" + t.text + "\"";
            if (t.fontSize < kMinTextSize)
                fail(where + ": " + text + " is " + std::to_string(int(t.fontSize)) + " px");
            // Where the glyphs stand: the text's own extent inside its box.
            const int px = static_cast<int>(std::lround(t.fontSize));
            Fonts::Extent e =
                Fonts::measure(t.text, t.rich, px, t.bold, t.wrap ? static_cast<int>(t.rect.w) : 0);
            if (e.w <= 0) continue;
            float k = std::min(1.0f, t.rect.w / e.w);
            if (t.wrap) k = std::min(k, t.rect.h / e.h);
            // 2% for the font's hinting at other window sizes.
            if (t.fontSize * k < kMinTextSize * 0.98f)
                fail(where + ": " + text + " fits its box only at " + std::to_string(int(t.fontSize * k)) +
                     " px");
            if (!t.wrap && e.h > t.rect.h * 1.08f)
                fail(where + ": " + text + " is taller than its box (" + std::to_string(e.h) + " > " +
                     std::to_string(int(t.rect.h)) + ")");
            const float w = std::min(t.rect.w, e.w * k), h = std::min(t.rect.h, e.h * k);
            const float x = t.align == TextAlign::Left    ? t.rect.x
                            : t.align == TextAlign::Right ? t.rect.x + t.rect.w - w
                                                          : t.rect.x + (t.rect.w - w) / 2;
            const Rect glyphs{x, t.rect.y + (t.rect.h - h) / 2, w, h};
            const double need = t.bold && t.fontSize >= 48 ? 3.0 : 4.5;
            std::vector<Color> inks;
            if (t.rich)
                for (const auto& run : Label::parseMarkup(t.text, t.color))
                    inks.push_back(run.color);
            else
                inks.push_back(t.color);
            for (const Color& back : backgrounds(dl, i, glyphs.intersect(t.clip)))
                for (Color ink : inks) {
                    ink.a *= t.opacity;
                    const double ratio = contrast(over(ink, back), back);
                    if (ratio < need) {
                        std::ostringstream m;
                        m.precision(3);
                        m << where << ": " << text << " #" << hex(ink) << " on #" << hex(back) << " is "
                          << ratio << ":1, needs " << need;
                        fail(m.str());
                    }
                }
        }
    }

    // A control's shape: the fill of its own image against what is behind it.
    void checkControls(GameObject& layerRoot, const DrawList& dl) {
        layerRoot.visit([&](GameObject& o) {
            auto* b = o.getComponent<Button>();
            auto* field = o.getComponent<InputField>();
            auto* img = o.getComponent<Image>();
            const bool control = (b && b->enabled()) || (field && field->enabled());
            if (!control || !img || !UISystem::visible(o)) return;
            const Rect r = UISystem::rectOf(o);
            for (size_t i = 0; i < dl.cmds.size(); ++i) {
                const DrawCmd& f = dl.cmds[i];
                if (f.kind != DrawCmd::Fill || std::abs(f.rect.x - r.x) > 0.5f ||
                    std::abs(f.rect.y - r.y) > 0.5f || std::abs(f.rect.w - r.w) > 0.5f ||
                    std::abs(f.rect.h - r.h) > 0.5f)
                    continue;
                const Color shape = fillColour(f);
                for (const Color& back : backgrounds(dl, i, r.intersect(f.clip))) {
                    const double ratio = contrast(over(shape, back), back);
                    if (ratio < 3.0) {
                        std::ostringstream m;
                        m.precision(3);
                        m << where << ": control " << Driver::pathOf(o) << " #" << hex(shape) << " on #"
                          << hex(back) << " is " << ratio << ":1, needs 3";
                        fail(m.str());
                    }
                }
                break;
            }
        });
    }

    void check(Scene& scene, GameObject& layerRoot, const std::string& state) {
        ++states;
        where = scene.name() + "/" + layerRoot.name + (state.empty() ? "" : " (" + state + ")");
        UISystem::layout(scene);
        DrawList dl = buildDrawList(scene, true);
        checkTexts(dl);
        checkControls(layerRoot, dl);
        // The same with every button that has an unpressable look switched to it, as a shop row
        // without the money shows it.
        std::vector<Button*> live;
        layerRoot.visit([&](GameObject& o) {
            auto* img = o.getComponent<Image>();
            if (auto* b = o.getComponent<Button>(); b && b->interactable && img && img->disabledColor.a > 0)
                live.push_back(b);
        });
        for (Button* b : live)
            b->interactable = false;
        where += " [buttons disabled]";
        dl = buildDrawList(scene, true);
        checkTexts(dl);
        checkControls(layerRoot, dl);
        for (Button* b : live)
            b->interactable = true;
    }

    void scene(Scene& scene) {
        screenstates::walk(scene, true,
                           [&](GameObject& root, const std::string& state) { check(scene, root, state); });
    }
};

class Look : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/pl_look_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        Log::setEcho(false);
        registerGameScenes();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The main scene as a long career has it: long names, every screen filled.
    void fillCareer(Driver& d) {
        Game* game = Game::game();
        if (!game || !d.visible("NewGameScreen")) return;
        ASSERT_TRUE(d.type("NewGameScreen/nameInput", "Alexander Maximilianson"));
        ASSERT_TRUE(d.tap("startNewGame"));
        ASSERT_TRUE(d.tap("teamEntryHolder/*[0]"));
        ASSERT_TRUE(d.tap("confirmSelection"));
        // The longest club names of the pool, on the user's club and its opponents.
        for (auto& league : game->leagues)
            for (auto& t : league->teams)
                t->teamName = "Crystalbarrow";
        game->player->money = 9999;
        game->player->energy = 20;
        game->player->contract.perGoal = 3;
        for (auto& top : d.scene()->root().children())
            if (auto* s = top->getComponent<Screen>()) s->Show();
        if (auto* low = LowEnergyScreen::ui()) low->Show(true);
        if (auto* shop = d.find("ShopScreen")) {
            // A purchase note and rows that cannot be afforded.
            auto* s = shop->getComponent<ShopScreen>();
            game->player->money = 130;
            if (s && !s->offeredItems().empty()) s->buyItem(s->offeredItems().front());
        }
        d.frames(1);
    }

    std::string dir;
};

TEST_F(Look, EveryTextReadsAndEveryControlStandsOut) {
    Walk walk;
    const std::vector<std::string> walked = screenstates::eachScene(dir, [&](Driver& d) {
        fillCareer(d);
        walk.scene(*d.scene());
    });
    EXPECT_GE(walked.size(), 2u);
    std::cout << "walked " << walked.size() << " scenes, " << walk.states << " states, " << walk.texts
              << " texts\n";
    std::string all;
    for (const auto& f : walk.failures)
        all += "  " + f + "\n";
    EXPECT_TRUE(walk.failures.empty()) << walk.failures.size() << " problems:\n" << all;
}

// The checks above stand on the contrast formula; it must give the known ratios.
TEST(LookContrast, KnownRatios) {
    EXPECT_NEAR(contrast(Color::white(), Color::black()), 21.0, 1e-6);
    EXPECT_NEAR(contrast(Color::hex(0x767676), Color::white()), 4.54, 0.01);
    EXPECT_NEAR(contrast(Color::hex(0x2E7D32), Color::hex(0x3F6E44)), 1.16, 0.01);
}

} // namespace
