#pragma once
#include "engine/Draw.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Draws draw lists with an SDL_Renderer: the window's, or a software renderer on a surface
// for screenshots. The canvas (1080 wide, 9:16 to 9:21, canvasHeight()) maps onto the largest
// area of its shape in the output, centred, with bars where the output is wider or taller. Text
// textures stay cached across frames and screens (the least recently used go once they pass a
// memory budget); pictures until they are registered anew; the nine-slice texture of rounded
// panels once per radius.
class SdlRenderer : public RenderBackend {
public:
    // `batched` draws as on an accelerated renderer (panels in runs, texts on pages) whatever the
    // renderer is, so the software renderer can check that path's pixels.
    explicit SdlRenderer(SDL_Renderer* renderer, bool batched = false);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void render(const DrawList& list) override;
    // Makes the texts of a frame not yet drawn, for the render that draws it to find them made,
    // until budgetMs have passed (one text at least); answers whether all of them are made. The
    // web page's start makes its first screen's texts so, in short tasks before its first display
    // frame.
    bool prepareTexts(const DrawList& list, double budgetMs);
    // Output pixel <-> reference pixel, for the window's pointer events (as of the last render).
    Vec2 toReference(Vec2 outputPixel) const;
    Vec2 fromReference(Vec2 referencePixel) const;
    int cachedTexts() const { return static_cast<int>(texts_.size()); }
    int textRenders() const { return textRenders_; }
    // Draw calls that drew texts since the start: one a run of texts on a page.
    int textDraws() const { return textDraws_; }
    // Draw calls that drew panels, bars and cards since the start: on an accelerated renderer a
    // few per run of them, on the software renderer one per slice.
    int panelDraws() const { return panelDraws_; }
    // Pictures of whole screens drawn for cross-fades since the start (a fade reuses them while
    // the screens stay the same), and how many are kept now.
    int screenDraws() const { return screenDraws_; }
    int keptScreens() const { return static_cast<int>(screens_.size()); }
    // Pictures of scroll views' whole content drawn since the start (a drag shows the one kept
    // while the content stays the same), and how many are kept now.
    int listDraws() const { return listDraws_; }
    int keptLists() const { return static_cast<int>(lists_.size()); }
    // Drops the screen and list pictures (after the renderer lost what was drawn into textures).
    void forgetPictures();
    // A GL driver builds each program at its first draw, and that draw waits for it. Until this
    // is called, plain fills are drawn through a white texel, so the first frame needs only the
    // textured program; called once that frame is on the screen, it draws a plain fill and a
    // texture out of sight (into a small texture) so the rest is built then, and plain fills go
    // back to the cheaper untextured program.
    void warmUp();
    bool warmedUp() const { return warm_; }

    // Opens the game's font, one face per file, once; answers false (and logs) when it is
    // missing.
    static bool initFonts();
    // Closes the fonts (at the end of the program).
    static void closeFonts();

    // Draws one list on a software renderer into a new RGBA surface (the caller frees it); null
    // with the reason in `error` when SDL cannot make one. PngShot.h writes it out.
    static SDL_Surface* renderToSurface(const DrawList& list, int width, int height, std::string* error);

    // The texts of a screen made before there is a renderer to draw them (on another thread,
    // while the window and the GL driver start), for an output of the size given; the first
    // frame then only puts them on its pages.
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct TextsAhead {
        std::unordered_map<std::string, std::unique_ptr<SDL_Surface, SurfaceFree>> made;
    };
    static TextsAhead makeTextsAhead(const DrawList& list, int outputW, int outputH);
    // The next frame takes its texts from these where they match (the rest are dropped after it).
    void takeTextsAhead(TextsAhead texts) { ahead_ = std::move(texts); }
    int textsTakenAhead() const { return takenAhead_; }

    // Text textures are dropped, least recently used first, beyond this many bytes of pixels.
    static constexpr size_t kTextBudget = 24u << 20;

private:
    struct Viewport {
        float scale = 1, ox = 0, oy = 0;
    };
    struct TextTexture {
        SDL_Texture* tex = nullptr; // its own, or its page's
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
        int page = -1; // on a shared page at `at`, or -1
        SDL_Rect at{};
    };
    // Small texts share pages, so a run of them is one draw on an accelerated renderer.
    struct TextPage {
        SDL_Texture* tex = nullptr;
        int x = 0, y = 0, shelf = 0; // where the next text goes, and the current shelf's height
        int texts = 0;
    };
    static constexpr int kPageW = 1024, kPageH = 512;
    // A white rounded square per corner radius, drawn as nine slices tinted by the vertices.
    struct NineSlice {
        SDL_Texture* tex = nullptr;
        int corner = 0; // side of one corner's slice, in texture pixels
        int side = 0;   // of the whole texture
    };
    // One quad of a panel, cut to its clip: a corner from its texture's texels, or a plain fill
    // (an edge, the middle, a plain rectangle).
    struct PanelQuad {
        SDL_FRect to;
        SDL_FRect texels;                  // corners only
        const NineSlice* slices = nullptr; // corners only
        SDL_Color color;
    };
    // Panels waiting to be drawn. On an accelerated renderer they never overlap one another and
    // their fills are all opaque or all see-through, so the fills go in one untextured draw and
    // the corners in one draw per texture, in any order.
    struct PanelBatch {
        std::vector<PanelQuad> quads;
        std::vector<SDL_Rect> areas;
        bool opaque = false;
        std::vector<SDL_Vertex> v; // scratch for a draw
        std::vector<int> idx;
    };

    void fill(const DrawCmd& c, SDL_Rect clip);
    void text(const DrawCmd& c, TextTexture* t, const SDL_Rect& clip);
    // Puts a made text on a shared page; false when it does not fit one.
    bool placeOnPage(SDL_Surface* surf, TextTexture& t);
    void flushTexts();
    SDL_Texture* picture(const std::string& name, int* w, int* h);
    static Viewport viewportFor(int outputW, int outputH);
    void findTexts(const DrawList& list, std::vector<TextTexture*>& textures);
    static std::string textKey(const DrawCmd& c, int px, int wrapWidth);
    // The text's pixels in a surface one clear column and row larger; null when no font has it.
    static SDL_Surface* rasterText(const DrawCmd& c, int px, int wrapWidth);
    TextTexture* makeText(const DrawCmd& c, int px, int wrapWidth, const std::string& key);
    // Keeps a made text (and frees the surface), on a page where it fits.
    TextTexture* keepText(SDL_Surface* surf, const std::string& key);
    // A text command's size in output pixels, wrap width and cache key; false when it draws
    // nothing (too small or no room).
    struct TextAsk {
        int px = 0, wrap = 0;
        std::string key;
    };
    static bool ask(const DrawCmd& c, const Viewport& vp, TextAsk& t);
    static SDL_Rect toOutput(const Rect& r, const Viewport& vp);
    SDL_Rect toOutput(const Rect& r) const { return toOutput(r, vp_); }
    void roundedRect(const SDL_Rect& r, float radius, SDL_Color col, bool circle, const SDL_Rect& clip);
    void flushPanels();
    // One quad of a panel, `from` in texels of `n` (none: a plain fill), cut to the clip.
    void quad(SDL_FRect to, SDL_FRect from, const NineSlice* n, bool stretchX, bool stretchY, SDL_Color col,
              const SDL_Rect& clip);
    void drawQuads(SDL_Texture* tex, float side, bool corners);
    // One white texel: plain fills are drawn through it on an accelerated renderer, so that the
    // whole frame uses the one textured program a GL driver builds at its first draw.
    SDL_Texture* white();
    void plainRect(const SDL_Rect& r, SDL_Color col);
    const NineSlice* slices(float radius);
    void evictOldTexts();
    // Draws commands [from, to) of the list as they are.
    void drawCmds(const DrawList& list, size_t from, size_t to, const std::vector<TextTexture*>& textures);
    // Draws a fading screen from its picture, drawn first if no kept one shows the same.
    void drawScreen(const DrawList& list, const FadedScreen& s, const std::vector<TextTexture*>& textures,
                    const SDL_Rect& view);
    // The solid areas of the frame's opaque fills: what they cover of an earlier command is
    // never seen, so it is not drawn.
    void findOccluders(const DrawList& list);
    // Pushes a plain quad less the parts later opaque fills cover (occluders from `k` on).
    void pushVisible(const PanelQuad& q, size_t k);
    bool hidden(const SDL_FRect& r) const;

    SDL_Renderer* r_;
    Viewport vp_;
    uint64_t frame_ = 0;
    int textRenders_ = 0;
    int panelDraws_ = 0;
    size_t textBytes_ = 0;
    std::unordered_map<std::string, TextTexture> texts_;
    std::map<std::string, std::pair<SDL_Texture*, uint64_t>> pictures_;
    std::map<long, NineSlice> slices_; // by radius in 1/16 output pixels
    float slicesScale_ = 0;
    SDL_Texture* white_ = nullptr;
    TextsAhead ahead_;
    int takenAhead_ = 0;
    bool warm_ = false;
    PanelBatch batch_;
    std::vector<TextPage> pages_;
    int textPage_ = -1; // the page the waiting text quads are on
    std::vector<SDL_Vertex> textV_;
    std::vector<int> textIdx_;
    int textDraws_ = 0;
    struct Occluder {
        size_t cmd;
        SDL_FRect area;
    };
    std::vector<Occluder> occluders_; // in command order
    size_t occludersEnd_ = 0;         // commands from here on hide nothing (a screen's picture)
    // A screen drawn whole into a texture of the output's size, at full opacity.
    struct ScreenPicture {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        Color background;
        std::vector<DrawCmd> cmds;
        uint64_t lastUsed = 0; // frame
        Uint64 usedAt = 0;     // SDL ticks
    };
    std::vector<ScreenPicture> screens_;
    int screenDraws_ = 0;
    // A scroll view's whole content over its background, the view's width and as tall as all
    // the scroll shows, at full opacity.
    struct ListPicture {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        float scale = 0;
        Color background;
        std::vector<DrawCmd> whole;
        uint64_t lastUsed = 0;
        Uint64 usedAt = 0;
    };
    std::vector<ListPicture> lists_;
    int listDraws_ = 0;
    // Shows the scrolled content from its picture, drawn first when no kept one shows the same;
    // false when it is to be drawn command by command (faded, too tall, its texts not all made
    // within this frame's share, or no picture to be had).
    bool drawScrolled(const ScrolledContent& s);
    // Makes the commands' texts not yet made until budgetMs have passed (one text at least);
    // true when none is missing.
    bool makeMissingTexts(const std::vector<DrawCmd>& cmds, double budgetMs);
    bool targets_ = false; // the renderer draws into textures
    size_t cmd_ = 0;       // the command being drawn
    bool software_ = false;
};
