#pragma once
#include "engine/Draw.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

// Draws draw lists with an SDL_Renderer: the window's, or a software renderer on a surface
// for screenshots. Reference pixels map onto the largest 9:16 area of the output, centred,
// with bars where the output is wider or taller. Text textures are cached until their text,
// size or colour changes; pictures until they are registered anew.
class SdlRenderer : public RenderBackend {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void render(const DrawList& list) override;
    // Output pixel <-> reference pixel, for the window's pointer events (as of the last render).
    Vec2 toReference(Vec2 outputPixel) const;
    Vec2 fromReference(Vec2 referencePixel) const;
    int cachedTexts() const { return static_cast<int>(texts_.size()); }
    int textRenders() const { return textRenders_; }

    // Opens the game's font; answers false (and logs) when it is missing.
    static bool initFonts();
    // Closes the fonts (at the end of the program).
    static void closeFonts();

    // Draws one list on a software renderer and writes it as a PNG.
    static bool savePng(const DrawList& list, const std::string& path, int width, int height,
                        std::string* error);

private:
    struct Viewport {
        float scale = 1, ox = 0, oy = 0;
    };
    struct TextTexture {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };

    void fill(const DrawCmd& c);
    void text(const DrawCmd& c);
    SDL_Texture* picture(const std::string& name, int* w, int* h);
    TextTexture* textTexture(const DrawCmd& c, int px, int wrapWidth);
    SDL_Rect toOutput(const Rect& r) const;
    void roundedRect(SDL_FRect r, float radius, SDL_Color col, bool circle);
    void evictOldTexts();

    SDL_Renderer* r_;
    Viewport vp_;
    uint64_t frame_ = 0;
    int textRenders_ = 0;
    std::unordered_map<std::string, TextTexture> texts_;
    std::map<std::string, std::pair<SDL_Texture*, uint64_t>> pictures_;
};
