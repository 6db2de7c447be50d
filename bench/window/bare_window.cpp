// The reference tools/bench.sh measures the game against: a bare SDL2 window of the game's size
// that clears and presents at 30 frames per second, with the same renderer choice as the game.
// With --texture it also draws one small blended texture a frame: the least a window that
// shows any picture or text pays (a GL driver that compiles its shaders does it then).
#include <SDL.h>

#include <cstring>

int main(int argc, char** argv) {
    bool texture = argc > 1 && std::strcmp(argv[1], "--texture") == 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                                          960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_Texture* tex = nullptr;
    if (texture) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA8888);
        if (!s) return 1;
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 200));
        tex = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (!tex) return 1;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    bool running = true;
    while (running) {
        Uint32 start = SDL_GetTicks();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        SDL_SetRenderDrawColor(renderer, 0x2E, 0x7D, 0x32, 255);
        SDL_RenderClear(renderer);
        if (tex) {
            SDL_Rect at{238, 448, 64, 64};
            SDL_RenderCopy(renderer, tex, nullptr, &at);
        }
        SDL_RenderPresent(renderer);
        Uint32 spent = SDL_GetTicks() - start;
        if (spent < 33) SDL_Delay(33 - spent);
    }
    if (tex) SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
