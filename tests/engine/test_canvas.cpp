// The canvas takes the window's shape: 1080 wide, from 9:16 to 9:21 tall; a wider or a still
// taller window shows it whole with black bars. A strip drawn at the canvas's foot lands at the
// foot of the picture, so nothing at the bottom of a tall phone is cut off or floats.
#include "engine/Draw.h"
#include "engine/Platform.h"
#include "engine/SdlRenderer.h"
#include "engine/UI.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

namespace {

struct Window {
    int w, h;
    float canvas;     // the canvas height it gives
    int barX, barY;   // a pixel of the picture that must be a black bar, or -1
    int footX, footY; // a pixel inside the strip at the canvas's foot
};

class Canvas : public ::testing::TestWithParam<Window> {
protected:
    void TearDown() override {
        Platform::setScreenSize(static_cast<int>(kRefWidth), static_cast<int>(kRefHeight));
    }
};

uint32_t pixel(SDL_Surface* s, int x, int y) {
    uint32_t p = 0;
    std::memcpy(&p, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
    return p;
}

TEST_P(Canvas, FillsTheWindowWithinItsShapesAndLetterboxesBeyond) {
    const Window& win = GetParam();
    Platform::setScreenSize(win.w, win.h);
    ASSERT_FLOAT_EQ(canvasHeight(), win.canvas);

    DrawList list;
    list.clear = Color::hex(0x2E7D32);
    DrawCmd foot;
    foot.rect = {0, canvasHeight() - 40, kRefWidth, 40};
    foot.clip = {0, 0, kRefWidth, canvasHeight()};
    foot.color = Color::hex(0xFFC83D);
    list.cmds.push_back(foot);
    // A quarter of the window, as the runner's shots are drawn.
    SDL_Surface* s = SdlRenderer::renderToSurface(list, win.w / 4, win.h / 4, nullptr);
    ASSERT_NE(s, nullptr);
    const uint32_t black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
    const uint32_t gold = SDL_MapRGBA(s->format, 0xFF, 0xC8, 0x3D, 255);
    const uint32_t pitch = SDL_MapRGBA(s->format, 0x2E, 0x7D, 0x32, 255);
    EXPECT_EQ(pixel(s, win.footX / 4, win.footY / 4), gold) << "the canvas's foot";
    EXPECT_EQ(pixel(s, s->w / 2, s->h / 2), pitch) << "the middle of the picture";
    if (win.barX >= 0)
        EXPECT_EQ(pixel(s, win.barX / 4, win.barY / 4), black) << "a bar";
    else
        EXPECT_EQ(pixel(s, 0, 0), pitch) << "no bar at the top left";
    SDL_FreeSurface(s);
}

// Window pixels; the strip is 40 canvas pixels tall at the foot.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Canvas,
    ::testing::Values(Window{1080, 1920, 1920, -1, -1, 540, 1900},  // 9:16
                      Window{1080, 2400, 2400, -1, -1, 540, 2380},  // 9:20
                      Window{1440, 3360, 2520, -1, -1, 720, 3340},  // 9:21, the tallest canvas
                      Window{1080, 3000, 2520, 540, 8, 540, 2740},  // taller still: bars above and below
                      Window{1536, 2048, 1920, 8, 1024, 768, 2030}, // 3:4: bars at the sides
                      Window{720, 1600, 2400, -1, -1, 360, 1590})); // a 20:9 phone at 720 wide

} // namespace
