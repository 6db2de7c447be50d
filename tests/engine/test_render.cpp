// The window backend on SDL's software renderer: panels drawn from nine slices, the frame's
// background, and text textures kept across screens.
#include "engine/Draw.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/UI.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {
struct Canvas {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    Canvas(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~Canvas() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::vector<uint32_t> pixels() {
        SDL_RenderFlush(renderer);
        std::vector<uint32_t> out(static_cast<size_t>(surface->w) * surface->h);
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(&out[static_cast<size_t>(y) * surface->w],
                        static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch, surface->w * 4);
        return out;
    }
    uint32_t at(int x, int y) { return pixels()[static_cast<size_t>(y) * surface->w + x]; }
    uint32_t rgb(uint8_t r, uint8_t g, uint8_t b) const { return SDL_MapRGBA(surface->format, r, g, b, 255); }
};

// What a rounded panel has always looked like: a fan from its centre through quarter arcs of
// eight segments, drawn straight onto the output.
void fanPanel(SDL_Renderer* r, SDL_Rect box, float radius, SDL_Color c) {
    SDL_FRect f{float(box.x), float(box.y), float(box.w), float(box.h)};
    radius = std::min({radius, f.w / 2, f.h / 2});
    std::vector<SDL_Vertex> v{{{f.x + f.w / 2, f.y + f.h / 2}, c, {0, 0}}};
    const float cx[4] = {f.x + f.w - radius, f.x + radius, f.x + radius, f.x + f.w - radius};
    const float cy[4] = {f.y + radius, f.y + radius, f.y + f.h - radius, f.y + f.h - radius};
    for (int q = 0; q < 4; ++q)
        for (int s = 0; s <= 8; ++s) {
            float a = (q * 90.0f + s * 90.0f / 8) * 3.14159265f / 180.0f;
            v.push_back({{cx[q] + std::cos(a) * radius, cy[q] - std::sin(a) * radius}, c, {0, 0}});
        }
    std::vector<int> idx;
    int n = int(v.size()) - 1;
    for (int i = 1; i <= n; ++i)
        idx.insert(idx.end(), {0, i, i == n ? 1 : i + 1});
    SDL_RenderGeometry(r, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

DrawCmd text(const std::string& s, float y) {
    DrawCmd c;
    c.kind = DrawCmd::Text;
    c.rect = {40, y, 1000, 60};
    c.text = s;
    c.fontSize = 46;
    return c;
}
} // namespace

TEST(RoundedPanels, NineSlicesDrawTheFansShape) {
    // At 1080 x 1920 a reference pixel is an output pixel. Panels of the layouts, odd sizes and
    // places, one at the screen's edge, a disc, and radii cut to half the shorter side, opaque
    // and see-through, some overlapping, bars filled in part, panels cut by a scrolling list's
    // clip. Away from the arcs every pixel is the fan's (within the rounding of a blend); on the
    // arcs, the smoothed edge may differ.
    struct Case {
        SDL_Rect box;
        float radius;
        float fill = 1;
        SDL_Rect clip{0, 0, 1080, 1920};
    };
    const Case cases[] = {{{48, 40, 984, 330}, 28},
                          {{48, 1390, 222, 150}, 24},
                          {{0, 0, 61, 45}, 12},
                          {{500, 700, 60, 60}, 30},
                          {{333, 777, 101, 257}, 20},
                          {{20, 1500, 40, 30}, 32},
                          {{700, 1800, 301, 77}, 16},
                          {{60, 100, 400, 120}, 28},
                          {{80, 120, 300, 60}, 28},
                          {{100, 1600, 400, 28}, 14, 0.37f},
                          {{100, 1640, 400, 28}, 14, 0.02f},
                          {{560, 1600, 500, 120}, 20, 1, {0, 1630, 1080, 50}},
                          {{560, 1700, 300, 90}, 20, 0.5f, {600, 0, 1080, 1760}}};
    const SDL_Color colours[] = {
        {0x1B, 0x4D, 0x20, 255}, {0xFF, 0xC8, 0x3D, 140}, {0x3F, 0x6E, 0x44, 255}, {0xFF, 0xFF, 0xFF, 31}};
    Canvas sliced(1080, 1920), fanned(1080, 1920);
    DrawList list;
    list.clear = Color::hex(0x2E7D32);
    SDL_SetRenderDrawColor(fanned.renderer, 0x2E, 0x7D, 0x32, 255);
    SDL_RenderClear(fanned.renderer);
    SDL_SetRenderDrawBlendMode(fanned.renderer, SDL_BLENDMODE_BLEND);
    int i = 0;
    // Where the arcs run: the corner squares of every panel.
    std::vector<SDL_Rect> arcs;
    for (const Case& c : cases) {
        SDL_Color col = colours[i++ % std::size(colours)];
        DrawCmd cmd;
        cmd.rect = {float(c.box.x), float(c.box.y), float(c.box.w), float(c.box.h)};
        cmd.color = {col.r / 255.0f, col.g / 255.0f, col.b / 255.0f, col.a / 255.0f};
        cmd.radius = c.radius;
        cmd.fill = c.fill;
        cmd.clip = {float(c.clip.x), float(c.clip.y), float(c.clip.w), float(c.clip.h)};
        list.cmds.push_back(cmd);
        SDL_Rect cut{c.box.x, c.box.y, int(std::lround(c.box.w * c.fill)), c.box.h}, clip;
        SDL_IntersectRect(&cut, &c.clip, &clip);
        SDL_RenderSetClipRect(fanned.renderer, &clip);
        fanPanel(fanned.renderer, c.box, c.radius, col);
        int k = int(std::ceil(std::min({c.radius, c.box.w / 2.0f, c.box.h / 2.0f}))) + 1;
        for (int cx : {c.box.x - 1, c.box.x + c.box.w - k + 1})
            for (int cy : {c.box.y - 1, c.box.y + c.box.h - k + 1})
                arcs.push_back({cx, cy, k, k});
    }
    SdlRenderer r(sliced.renderer);
    r.render(list);

    auto a = sliced.pixels(), b = fanned.pixels();
    int offArc = 0, onArc = 0;
    for (int y = 0; y < 1920; ++y)
        for (int x = 0; x < 1080; ++x) {
            uint32_t p = a[size_t(y) * 1080 + x], q = b[size_t(y) * 1080 + x];
            int worst = 0;
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
            if (worst <= 2) continue;
            SDL_Point at{x, y};
            bool arc = std::any_of(arcs.begin(), arcs.end(),
                                   [&](const SDL_Rect& s) { return SDL_PointInRect(&at, &s); });
            (arc ? onArc : offArc)++;
            if (!arc && offArc <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " differs from the fan by " << worst;
        }
    EXPECT_EQ(offArc, 0);
    EXPECT_GT(onArc, 0) << "the arcs are smoothed";
}

TEST(Background, StartsTheFrameWithBlackBarsBesideTheScreen) {
    DrawList list;
    list.clear = Color::hex(0x2E7D32);
    Canvas tall(540, 960), wide(700, 960);
    SdlRenderer(tall.renderer).render(list);
    SdlRenderer(wide.renderer).render(list);
    EXPECT_EQ(tall.at(0, 0), tall.rgb(0x2E, 0x7D, 0x32));
    EXPECT_EQ(tall.at(539, 959), tall.rgb(0x2E, 0x7D, 0x32));
    EXPECT_EQ(wide.at(10, 500), wide.rgb(0, 0, 0)) << "the bar left of the 540-wide screen";
    EXPECT_EQ(wide.at(350, 500), wide.rgb(0x2E, 0x7D, 0x32));
}

TEST(TextCache, AScreensTextsOutliveManyOtherScreens) {
    ASSERT_TRUE(SdlRenderer::initFonts());
    Canvas c(540, 960);
    SdlRenderer r(c.renderer);
    DrawList home;
    for (int i = 0; i < 10; ++i)
        home.cmds.push_back(text("home " + std::to_string(i), 40.f + i * 80));
    r.render(home);
    // More screens than the cache ever held texts of, each drawn once.
    for (int screen = 0; screen < 60; ++screen) {
        DrawList other;
        for (int i = 0; i < 10; ++i)
            other.cmds.push_back(
                text("screen " + std::to_string(screen) + " line " + std::to_string(i), 40.f + i * 80));
        r.render(other);
    }
    int made = r.textRenders();
    EXPECT_EQ(made, 610);
    r.render(home);
    EXPECT_EQ(r.textRenders(), made) << "back home, every text is still made";
}

namespace {
DrawCmd panel(Rect r, Color c, float radius = 0, Rect clip = {0, 0, kRefWidth, kRefHeight}) {
    DrawCmd d;
    d.rect = r;
    d.clip = clip;
    d.color = c;
    d.radius = radius;
    return d;
}
} // namespace

// What a later opaque panel covers is left out; everything else of the earlier ones still shows.
TEST(Overdraw, OnlyWhatAnOpaquePanelCoversIsLeftOut) {
    const Color red = Color::hex(0xC03030), blue = Color::hex(0x3030C0);
    const Color seeThrough{0.2f, 0.2f, 0.8f, 0.5f};
    struct Case {
        const char* what;
        DrawCmd over;
        Vec2 probe;    // output pixel, 540 x 960 for the 1080 x 1920 canvas
        bool redShows; // fully (the cover is elsewhere) or through a see-through cover
    } cases[] = {
        {"inside an opaque card", panel({200, 200, 600, 600}, blue, 24), {250, 250}, false},
        {"beside it", panel({200, 200, 600, 600}, blue, 24), {90, 250}, true},
        {"under its rounded corner", panel({200, 200, 600, 600}, blue, 60), {101, 101}, true},
        {"under a see-through card", panel({200, 200, 600, 600}, seeThrough, 24), {250, 250}, true},
        {"outside the cover's clip",
         panel({200, 200, 600, 600}, blue, 0, {0, 0, 1080, 400}),
         {250, 250},
         true},
        {"inside it", panel({200, 200, 600, 600}, blue, 0, {0, 0, 1080, 400}), {250, 150}, false},
    };
    for (const Case& k : cases) {
        Canvas c(540, 960);
        DrawList list;
        list.clear = Color::black();
        list.cmds.push_back(panel({100, 100, 800, 800}, red, 12));
        list.cmds.push_back(k.over);
        SdlRenderer(c.renderer).render(list);
        const uint32_t px = c.at(static_cast<int>(k.probe.x), static_cast<int>(k.probe.y));
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(px, c.surface->format, &r, &g, &b);
        EXPECT_EQ(r > 0x40, k.redShows) << k.what << ": red " << int(r);
    }
}

namespace {
// Two opaque screens in a cross-fade: the lower one drawn whole, the upper one at `opacity`.
DrawList swap(float opacity, bool pictures) {
    DrawList list;
    list.clear = Color::hex(0x0B3D1E);
    list.cmds.push_back(panel({48, 100, 984, 400}, Color::hex(0x1565C0), 28));
    list.cmds.push_back(text("lower screen", 200));
    DrawCmd bg = panel({0, 0, kRefWidth, kRefHeight}, Color::hex(0x263238));
    list.cmds.push_back(bg);
    list.cmds.push_back(panel({48, 600, 984, 400}, Color::hex(0xFBC02D), 28));
    list.cmds.push_back(text("upper screen", 700));
    for (size_t i = 2; i < list.cmds.size(); ++i)
        list.cmds[i].opacity = opacity;
    if (pictures) {
        list.screens.push_back({0, 2, 1, list.clear, true});
        list.screens.push_back({2, list.cmds.size(), opacity, bg.color, true});
    }
    return list;
}

int maxDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                                           static_cast<int>((b[i] >> shift) & 0xFF)));
    return most;
}
} // namespace

// A screen drawn once into a picture: at full opacity it looks as drawn command by command;
// faded, it is the blend of the two screens as each stands alone (a fade command by command
// let the upper screen's own background show through its panels). The picture serves the next
// frames of the fade and the screen on top after it.
TEST(ScreenPictures, AFadeDrawsEachScreenOnceAndBlendsTheTwoScreens) {
    ASSERT_TRUE(SdlRenderer::initFonts());
    std::vector<uint32_t> lower, upper;
    {
        Canvas c(540, 960);
        DrawList alone = swap(1, false);
        alone.cmds.resize(2);
        SdlRenderer(c.renderer).render(alone);
        lower = c.pixels();
        DrawList top = swap(1, false);
        SdlRenderer(c.renderer).render(top);
        upper = c.pixels();
    }
    Canvas direct(540, 960), whole(540, 960), half(540, 960);
    SdlRenderer(direct.renderer).render(swap(1, false));
    SdlRenderer once(whole.renderer);
    once.render(swap(1, true));
    EXPECT_EQ(once.screenDraws(), 2);
    EXPECT_LE(maxDifference(direct.pixels(), whole.pixels()), 3);
    SdlRenderer(half.renderer).render(swap(0.5f, true));
    std::vector<uint32_t> blend(lower.size());
    for (size_t i = 0; i < blend.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            blend[i] |=
                static_cast<uint32_t>((((lower[i] >> shift) & 0xFF) + ((upper[i] >> shift) & 0xFF) + 1) / 2)
                << shift;
    EXPECT_LE(maxDifference(half.pixels(), blend), 4) << "alpha 128 of 255 and the rounding of each blend";

    Canvas c(540, 960);
    SdlRenderer r(c.renderer);
    for (float opacity : {0.25f, 0.5f, 0.75f})
        r.render(swap(opacity, true));
    EXPECT_EQ(r.screenDraws(), 2) << "the fade's later frames reuse both pictures";
    // The fade is over: the upper screen alone, its background the frame's colour.
    DrawList top = swap(1, false);
    top.clear = top.cmds[2].color;
    top.cmds.erase(top.cmds.begin(), top.cmds.begin() + 3);
    top.screens.push_back({0, top.cmds.size(), 1, top.clear, false});
    r.render(top);
    EXPECT_EQ(r.screenDraws(), 2) << "the screen on top is drawn from its picture";
    top.cmds.back().text = "changed";
    r.render(top);
    EXPECT_EQ(r.screenDraws(), 2) << "a changed screen outside a fade is drawn as it is, no picture made";
    const std::vector<uint32_t> drawn = c.pixels();
    Canvas plain(540, 960);
    top.screens.clear();
    SdlRenderer(plain.renderer).render(top);
    EXPECT_EQ(maxDifference(drawn, plain.pixels()), 0);
    // A renderer that lost its textures' contents draws the pictures again.
    EXPECT_EQ(r.keptScreens(), 2);
    r.forgetPictures();
    EXPECT_EQ(r.keptScreens(), 0);
    r.render(swap(0.5f, true));
    EXPECT_EQ(r.screenDraws(), 4);
}

// A text is made once: moving it (a list dragged), fading it or cutting it to a clip draws the
// same texture; only a new text, size or colour makes another.
TEST(TextCache, ATextMovedFadedOrClippedIsNotMadeAgain) {
    ASSERT_TRUE(SdlRenderer::initFonts());
    Canvas c(540, 960);
    SdlRenderer r(c.renderer);
    auto list = [](float dy, float opacity, Rect clip, const std::string& last) {
        DrawList l;
        for (int i = 0; i < 8; ++i) {
            DrawCmd t = text(i == 7 ? last : "row " + std::to_string(i), 100.f + i * 120 + dy);
            t.opacity = opacity;
            t.clip = clip;
            l.cmds.push_back(t);
        }
        return l;
    };
    const Rect screen{0, 0, kRefWidth, kRefHeight};
    r.render(list(0, 1, screen, "row 7"));
    const int made = r.textRenders();
    EXPECT_EQ(made, 8);
    for (int frame = 1; frame <= 20; ++frame)
        r.render(list(-7.5f * frame, 1, {0, 200, kRefWidth, 1200}, "row 7"));
    for (float opacity : {0.25f, 0.5f, 0.75f})
        r.render(list(0, opacity, screen, "row 7"));
    EXPECT_EQ(r.textRenders(), made) << "dragged, clipped and faded, every text is the one made";
    r.render(list(0, 1, screen, "row 7 changed"));
    EXPECT_EQ(r.textRenders(), made + 1) << "a changed text is made, once";
}

// Until the renderer is warmed up, plain fills are drawn through a white texel so that a GL
// driver's first frame needs only its textured program. They must look as the untextured fills
// do, and the warm-up (drawn into a texture of its own) must leave the frames after it alone:
// wider than 9:16, so the screen's background is a fill beside black bars.
TEST(PlainFills, ThroughTheWhiteTexelTheyLookAsUntexturedOnesAndTheWarmUpShowsNothing) {
    DrawList list;
    list.clear = Color::hex(0x0B3D1E);
    list.cmds.push_back(panel({0, 0, kRefWidth, 700}, Color::hex(0x263238)));
    list.cmds.push_back(panel({48, 100, 984, 400}, Color::hex(0x1565C0), 28));
    list.cmds.push_back(panel({100, 800, 880, 300}, Color{0.9f, 0.7f, 0.1f, 0.5f}, 40));
    list.cmds.push_back(panel({300, 1300, 480, 200}, Color{1, 1, 1, 0.25f}, 0));
    auto draw = [&list](bool warmFirst) {
        Canvas c(600, 960);
        SdlRenderer r(c.renderer, true);
        if (warmFirst) r.warmUp();
        EXPECT_EQ(r.warmedUp(), warmFirst);
        r.render(list);
        return c.pixels();
    };
    const std::vector<uint32_t> texel = draw(false), plain = draw(true);
    EXPECT_LE(maxDifference(texel, plain), 2);
    // Both show the screen: its background beside the bars, the panels on it.
    Canvas probe(600, 960);
    const uint32_t background = probe.rgb(0x0B, 0x3D, 0x1E), bar = probe.rgb(0, 0, 0);
    for (const auto* px : {&texel, &plain}) {
        EXPECT_EQ((*px)[5 + 600 * 900], bar);
        EXPECT_EQ((*px)[300 + 600 * 900], background);
        EXPECT_NE((*px)[300 + 600 * 150], background);
    }
}

// Texts made ahead for an output of the window's size (on another thread, before the renderer
// exists) serve the first frame as if it had made them; made for another size, they are not
// used, and the frame makes its own.
TEST(TextsAhead, TheFirstFrameTakesThemWhenTheSizeMatchesAndLooksTheSame) {
    ASSERT_TRUE(SdlRenderer::initFonts());
    DrawList list;
    list.clear = Color::hex(0x0B3D1E);
    for (int i = 0; i < 6; ++i)
        list.cmds.push_back(text("line " + std::to_string(i) + " of the first screen", 100.f + i * 120));
    list.cmds.push_back(text("line 0 of the first screen", 900)); // the same text twice
    DrawCmd wrapped = text("a longer paragraph that wraps onto a second line in its box", 1100);
    wrapped.wrap = true;
    wrapped.rect.w = 500;
    wrapped.rect.h = 200;
    list.cmds.push_back(wrapped);

    // The first frame on a 540 x 960 output, with texts made ahead for `aheadW` x `aheadH`
    // (none for 0), then a second frame.
    struct Drawn {
        std::vector<uint32_t> pixels;
        int taken, made, madeAfter;
    };
    auto draw = [&list](int aheadW, int aheadH) {
        Canvas c(540, 960);
        SdlRenderer r(c.renderer);
        if (aheadW > 0) r.takeTextsAhead(SdlRenderer::makeTextsAhead(list, aheadW, aheadH));
        r.render(list);
        Drawn d{c.pixels(), r.textsTakenAhead(), r.textRenders(), 0};
        r.render(list);
        d.madeAfter = r.textRenders();
        return d;
    };
    const Drawn own = draw(0, 0), ahead = draw(540, 960), otherSize = draw(1080, 1920);
    EXPECT_EQ(own.made, 7);
    EXPECT_EQ(ahead.taken, 7);
    EXPECT_EQ(ahead.made, 0);
    EXPECT_EQ(ahead.madeAfter, 0) << "kept like any other text";
    EXPECT_EQ(ahead.pixels, own.pixels);
    EXPECT_EQ(otherSize.taken, 0);
    EXPECT_EQ(otherSize.made, 7);
    EXPECT_EQ(otherSize.pixels, own.pixels);
}

// The web page makes its first screen's texts ahead, a budget of time at a time: each call makes
// one text at least (so it always gets on), a call with time to spare makes the rest, and the
// render after it finds every text made and draws what a render without it draws.
TEST(TextCache, TextsMadeAheadAreTheOnesTheRenderDraws) {
    ASSERT_TRUE(SdlRenderer::initFonts());
    DrawList list;
    list.clear = Color::hex(0x0B3D1E);
    for (int i = 0; i < 5; ++i)
        list.cmds.push_back(text("line " + std::to_string(i), 100.f + i * 150));
    list.cmds.push_back(text("line 0", 900)); // the same text twice is made once
    Canvas plain(540, 960);
    SdlRenderer direct(plain.renderer);
    direct.render(list);

    Canvas c(540, 960);
    SdlRenderer r(c.renderer);
    EXPECT_FALSE(r.prepareTexts(list, 0));
    EXPECT_EQ(r.textRenders(), 1) << "no time left: one text, then the call gives way";
    EXPECT_TRUE(r.prepareTexts(list, 1e6));
    EXPECT_EQ(r.textRenders(), 5);
    EXPECT_TRUE(r.prepareTexts(list, 0)) << "nothing left to make";
    r.render(list);
    EXPECT_EQ(r.textRenders(), 5) << "the render made no text again";
    EXPECT_EQ(maxDifference(c.pixels(), plain.pixels()), 0);
}

namespace {
// A screen with a header and a scroll view of sixteen cards, each a rounded panel with two
// texts, over the screen's plain background; an `under` that shows puts a panel of that colour
// and radius behind the list.
void registerCardList(Color under, float underRadius) {
    Engine::registerScene("cards", [under, underRadius](Scene& s) {
        auto* screen = s.add("Screen");
        screen->addComponent<Layer>();
        screen->addComponent<Image>()->color = Color::hex(0x0F3A1A);
        auto* header = screen->addChild("header");
        header->rect = {{0, 0}, {1, 0}, {0, 0}, {0, 200}};
        header->addComponent<Label>()->text = "CONTRACT OFFERS";
        if (under.a > 0) {
            auto* back = screen->addChild("under");
            back->rect = {{0, 0}, {1, 1}, {0, 220}, {0, 0}};
            auto* img = back->addComponent<Image>();
            img->color = under;
            img->cornerRadius = underRadius;
        }
        auto* view = screen->addChild("view");
        view->rect = {{0, 0}, {1, 1}, {48, 240}, {-48, 0}};
        view->addComponent<ScrollView>();
        auto* holder = view->addChild("holder");
        holder->rect = {{0, 0}, {1, 0}, {0, 0}, {0, 0}};
        holder->addComponent<VerticalList>()->spacing = 20;
        for (int i = 0; i < 16; ++i) {
            auto* card = holder->addChild("card");
            card->rect = {{0, 0}, {1, 0}, {0, 0}, {0, 216}};
            auto* face = card->addComponent<Image>();
            face->color = Color::hex(0x1F5A2C);
            face->cornerRadius = 20;
            auto* name = card->addChild("name");
            name->rect = {{0, 0}, {1, 0.5f}, {30, 0}, {-30, 0}};
            name->addComponent<Label>()->text = "Club " + std::to_string(i + 1);
            auto* pay = card->addChild("pay");
            pay->rect = {{0, 0.5f}, {1, 1}, {30, 0}, {-30, 0}};
            pay->addComponent<Label>()->text = "$" + std::to_string(7 + i) + " per game";
        }
    });
}
} // namespace

// A dragged list is drawn once, whole, into a picture, and each frame shows the rows of it its
// scroll brings into view: it looks as drawn command by command. Its content changing draws
// the picture again; a list under something other than one plain colour, or fading, is drawn
// command by command.
TEST(ListPictures, ADragShowsOnePictureThatLooksAsDrawnCommandByCommand) {
    ASSERT_TRUE(SdlRenderer::initFonts());
    Platform::setScreenSize(540, 960);
    registerCardList({0, 0, 0, 0}, 0);
    Engine e;
    e.loadSceneNow("cards");
    e.frame({});
    auto* sv = e.scene()->find("view")->getComponent<ScrollView>();
    ASSERT_GT(sv->maxScroll(), 600);
    Canvas c(540, 960);
    SdlRenderer r(c.renderer);
    std::vector<DrawCmd> whole;
    // Scrolls of whole output pixels (two reference pixels each at this size) and the end.
    for (float scroll : {0.0f, 238.0f, 600.0f, 100000.0f}) {
        sv->scrollTo(scroll);
        e.frame({});
        const DrawList list = buildDrawList(*e.scene());
        ASSERT_EQ(list.scrolled.size(), 1u);
        const ScrolledContent& s = list.scrolled[0];
        EXPECT_EQ(s.background, Color::hex(0x0F3A1A)) << "the screen's background, under the view";
        if (whole.empty()) whole = s.whole;
        EXPECT_EQ(s.whole, whole) << "all of the content as at no scroll, whatever the scroll";
        EXPECT_LT(s.end - s.first, s.whole.size()) << "only what shows is drawn command by command";
        r.render(list);
        Canvas direct(540, 960);
        DrawList plain = list;
        plain.scrolled.clear();
        SdlRenderer(direct.renderer).render(plain);
        EXPECT_LE(maxDifference(c.pixels(), direct.pixels()), 3) << "scrolled to " << sv->scrollY;
    }
    EXPECT_EQ(r.listDraws(), 1) << "the drag reuses the one picture";

    e.scene()->find("card")->getComponent<Image>()->color = Color::hex(0x2E7D32);
    e.frame({});
    r.render(buildDrawList(*e.scene()));
    EXPECT_EQ(r.listDraws(), 2) << "a card changed: the picture is drawn again";
    DrawList fading = buildDrawList(*e.scene());
    for (DrawCmd& cmd : fading.cmds)
        cmd.opacity = 0.5f;
    for (DrawCmd& cmd : fading.scrolled[0].whole)
        cmd.opacity = 0.5f;
    r.render(fading);
    EXPECT_EQ(r.listDraws(), 2) << "a fading list is drawn command by command";
    EXPECT_GT(r.keptLists(), 0);
    r.forgetPictures();
    EXPECT_EQ(r.keptLists(), 0);

    // What lies under the view decides: a plain panel holding it all is its background; a
    // rounded one whose corners show in the view, or a see-through one, is not one colour.
    const struct {
        Color under;
        float radius;
        bool listed;
    } unders[] = {{Color::hex(0x123456), 0, true},
                  {Color::hex(0x123456), 12, true},
                  {Color::hex(0x123456), 400, false},
                  {{0.1f, 0.2f, 0.3f, 0.5f}, 0, false}};
    for (const auto& u : unders) {
        registerCardList(u.under, u.radius);
        Engine other;
        other.loadSceneNow("cards");
        other.frame({});
        const DrawList list = buildDrawList(*other.scene());
        ASSERT_EQ(list.scrolled.size(), u.listed ? 1u : 0u)
            << "radius " << u.radius << " alpha " << u.under.a;
        if (u.listed) {
            EXPECT_EQ(list.scrolled[0].background, u.under);
        }
    }
}
