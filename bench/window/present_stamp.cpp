// Preloaded (LD_PRELOAD) into a program started by stamp-launch. When the first SDL_RenderPresent
// of a drawn frame (more than one colour) returns, the frame is on the screen: it writes
// "MILLISECONDS BLANK COLOURS RENDERER" to $STAMP_OUT and ends the process. MILLISECONDS runs
// from the launch to that return (the drawing a renderer defers into the present, and the
// driver's shader compiles, count); BLANK counts the single-colour frames presented before it.
// With $STAMP_BMP set, the drawn frame is also written there as a BMP; $STAMP_FRAME=N waits for
// the Nth drawn frame instead (a screen settled after its fade, to look at).
#include <SDL.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {
int blankFrames = 0;
int drawnFrames = 0;

double msSinceLaunch() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    long long now = static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    const char* t0 = std::getenv("STAMP_T0_NS");
    return t0 ? (now - std::atoll(t0)) / 1e6 : -1;
}
} // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    std::vector<Uint32> px(static_cast<size_t>(w) * h);
    if (px.empty() ||
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0)
        px.assign(1, 0);
    bool blank = std::all_of(px.begin(), px.end(), [&](Uint32 p) { return p == px[0]; });
    if (blank && std::getenv("STAMP_ANY") == nullptr) {
        ++blankFrames;
        if (real) real(renderer);
        return;
    }
    if (const char* n = std::getenv("STAMP_FRAME"); n && ++drawnFrames < std::atoi(n)) {
        if (real) real(renderer);
        return;
    }
    // The pixels were read back before the present (the back buffer is undefined after it),
    // which waits for the drawing, as the present itself would.
    if (real) real(renderer);
    double ms = msSinceLaunch();
    if (const char* bmp = std::getenv("STAMP_BMP"))
        if (SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888)) {
            SDL_SaveBMP(s, bmp);
            SDL_FreeSurface(s);
        }
    std::sort(px.begin(), px.end());
    size_t colours = static_cast<size_t>(std::unique(px.begin(), px.end()) - px.begin());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    if (const char* out = std::getenv("STAMP_OUT"))
        if (FILE* f = std::fopen(out, "w")) {
            std::fprintf(f, "%.2f %d %zu %s\n", ms, blankFrames, colours, info.name ? info.name : "?");
            std::fclose(f);
        }
    _exit(0);
}
