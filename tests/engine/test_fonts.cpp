// Letters the shipped font lacks come from a system font found through fontconfig, or are
// refused: never drawn as a box. The test holds on a machine with such a font and without.
#include "engine/Fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
const char* kLi = "\xE6\x9D\x8E"; // 李, not in DejaVu Sans
constexpr uint32_t kLiCode = 0x674E;

std::vector<uint8_t> alphaOf(SDL_Surface* s) {
    std::vector<uint8_t> out;
    if (!s) return out;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* px = static_cast<const uint8_t*>(c->pixels);
    for (int y = 0; y < c->h; ++y)
        for (int x = 0; x < c->w; ++x)
            out.push_back(px[y * c->pitch + x * 4 + 3]);
    SDL_FreeSurface(c);
    return out;
}

struct FontsOpen : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(Fonts::init()); }
    void TearDown() override { Fonts::useSystemFallback(true); }
};
} // namespace

TEST_F(FontsOpen, TheShippedFontDrawsLatinTextAsBefore) {
    EXPECT_TRUE(Fonts::canDraw('A'));
    EXPECT_TRUE(Fonts::canDraw(0xEB)); // ë
    EXPECT_EQ(Fonts::firstUndrawable("Zo\xC3\xAB \xC3\x9Cnal"), "");
    int w = 0, h = 0, tw = 0, th = 0;
    ASSERT_TRUE(Fonts::sizeText("Sam Striker", 40, false, &w, &h));
    TTF_SizeUTF8(Fonts::get(40, false), "Sam Striker", &tw, &th);
    EXPECT_EQ(w, tw);
}

TEST_F(FontsOpen, AMissingLetterComesFromAFallbackOrIsRefused) {
    Fonts::useSystemFallback(false);
    EXPECT_FALSE(Fonts::canDraw(kLiCode)) << "without a fallback the letter cannot be drawn";
    EXPECT_EQ(Fonts::firstUndrawable(std::string("Li ") + kLi), kLi);

    Fonts::useSystemFallback(true);
    if (!Fonts::canDraw(kLiCode)) {
        // This machine has no font with the letter: nothing to draw it with, so it is refused.
        EXPECT_EQ(Fonts::firstUndrawable(kLi), kLi);
        return;
    }
    // Drawn by the fallback, the letter is not the shipped font's box.
    TTF_Font* shipped = Fonts::get(48, false);
    SDL_Surface* box = TTF_RenderUTF8_Blended(shipped, kLi, {255, 255, 255, 255});
    SDL_Surface* drawn = Fonts::renderText(kLi, 48, false, {255, 255, 255, 255});
    ASSERT_NE(drawn, nullptr);
    EXPECT_NE(alphaOf(box), alphaOf(drawn));
    SDL_FreeSurface(box);
    SDL_FreeSurface(drawn);
    EXPECT_EQ(Fonts::firstUndrawable(std::string("Li ") + kLi), "");
}

// A letter no font has (a saved name from another device) is drawn as the replacement mark,
// not as the shipped font's box, in the size measured and in the pixels.
TEST_F(FontsOpen, ALetterNoFontHasIsDrawnAsTheReplacementMark) {
    Fonts::useSystemFallback(false);
    ASSERT_FALSE(Fonts::canDraw(kLiCode));
    const std::string name = std::string("Li ") + kLi;
    const std::string mark = Fonts::canDraw(0xFFFD) ? "Li \xEF\xBF\xBD" : "Li ?";
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* drawn = Fonts::renderText(name, 48, false, white);
    SDL_Surface* replaced = Fonts::renderText(mark, 48, false, white);
    SDL_Surface* box = TTF_RenderUTF8_Blended(Fonts::get(48, false), name.c_str(), white);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(alphaOf(drawn), alphaOf(replaced));
    EXPECT_NE(alphaOf(drawn), alphaOf(box));
    SDL_FreeSurface(drawn);
    SDL_FreeSurface(replaced);
    SDL_FreeSurface(box);
    int w = 0, h = 0, mw = 0, mh = 0;
    ASSERT_TRUE(Fonts::sizeText(name, 48, false, &w, &h));
    ASSERT_TRUE(Fonts::sizeText(mark, 48, false, &mw, &mh));
    EXPECT_EQ(w, mw);
    // Line breaks stay line breaks.
    EXPECT_EQ(Fonts::measure("A\nB", false, 48, false).lines, 2);
}

// The font files are read once and every size opens from those bytes: a text drawn at many
// sizes of both faces, then again after the fonts were closed and opened anew, is the same.
TEST_F(FontsOpen, EverySizeOfBothFacesDrawsTheSameAfterAReopen) {
    auto draw = [] {
        std::vector<std::vector<uint8_t>> out;
        for (bool bold : {false, true})
            for (int px : {20, 40, 46, 64, 120}) {
                SDL_Surface* s = Fonts::renderText("Sam Striker 1-0", px, bold, {255, 255, 255, 255});
                EXPECT_NE(s, nullptr) << px << (bold ? " bold" : "");
                out.push_back(alphaOf(s));
                SDL_FreeSurface(s);
            }
        return out;
    };
    const auto first = draw();
    for (const auto& a : first)
        EXPECT_TRUE(std::any_of(a.begin(), a.end(), [](uint8_t v) { return v > 128; }));
    Fonts::close();
    ASSERT_TRUE(Fonts::init());
    EXPECT_EQ(draw(), first);
}
