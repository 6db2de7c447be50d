// The window backend on SDL's software renderer: panels drawn from cached corners, the frame's
// background, and text textures kept across screens.
#include "engine/Draw.h"
#include "engine/SdlRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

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

TEST(RoundedPanels, CachedCornersDrawThePixelsOfTheFan) {
    // At 1080 x 1920 a reference pixel is an output pixel. Panels of the layouts, odd sizes and
    // places, one at the screen's edge, a disc, and radii cut to half the shorter side.
    struct Case {
        SDL_Rect box;
        float radius;
    };
    const Case cases[] = {{{48, 40, 984, 330}, 28},  {{48, 1390, 222, 150}, 24}, {{0, 0, 61, 45}, 12},
                          {{500, 700, 60, 60}, 30},  {{333, 777, 101, 257}, 20}, {{20, 1500, 40, 30}, 32},
                          {{700, 1800, 301, 77}, 16}};
    const SDL_Color colours[] = {{0x1B, 0x4D, 0x20, 255}, {0xFF, 0xC8, 0x3D, 255}, {0x3F, 0x6E, 0x44, 255}};
    Canvas cached(1080, 1920), fanned(1080, 1920);
    DrawList list;
    list.clear = Color::hex(0x2E7D32);
    SDL_SetRenderDrawColor(fanned.renderer, 0x2E, 0x7D, 0x32, 255);
    SDL_RenderClear(fanned.renderer);
    SDL_SetRenderDrawBlendMode(fanned.renderer, SDL_BLENDMODE_BLEND);
    int i = 0;
    for (const Case& c : cases) {
        SDL_Color col = colours[i++ % 3];
        DrawCmd cmd;
        cmd.rect = {float(c.box.x), float(c.box.y), float(c.box.w), float(c.box.h)};
        cmd.color = {col.r / 255.0f, col.g / 255.0f, col.b / 255.0f, 1};
        cmd.radius = c.radius;
        list.cmds.push_back(cmd);
        fanPanel(fanned.renderer, c.box, c.radius, col);
    }
    SdlRenderer r(cached.renderer);
    r.render(list);
    EXPECT_LT(r.fans(), int(std::size(cases)) / 2) << "most panels come from the cached corners";
    EXPECT_EQ(cached.pixels(), fanned.pixels());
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
