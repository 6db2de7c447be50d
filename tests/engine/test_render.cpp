// The window backend on SDL's software renderer: panels drawn from nine slices, the frame's
// background, and text textures kept across screens.
#include "engine/Draw.h"
#include "engine/SdlRenderer.h"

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
