// pitchlife: the game in a portrait window.  pitchlife [--data-dir DIR]
#include "engine/Draw.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/SdlRenderer.h"
#include "scenes/Scenes.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--data-dir" && i + 1 < argc) {
            Platform::setDataDir(argv[++i]);
        } else {
            std::cerr << "usage: pitchlife [--data-dir DIR]\n";
            return 2;
        }
    }
    // Touches arrive as touches; the mouse stands in for a finger on the desktop.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "SDL_Init failed: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Pitchlife", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                                          960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::cerr << "cannot open a window: " << SDL_GetError() << "\n";
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::cerr << "cannot create a renderer: " << SDL_GetError() << "\n";
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    Log::write("Save path: " + Platform::dataDir());
    Random::seedFromClock();
    registerGameScenes();
    {
        SdlRenderer draw(renderer);
        Engine engine;
        engine.loadSceneNow(kStartupScene);
        bool running = true, exposed = true, texting = false, phoneBack = false;
        std::vector<InputEvent> events;
        while (running) {
            Uint32 frameStart = SDL_GetTicks();
            events.clear();
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button != SDL_BUTTON_LEFT) break;
                    events.push_back(
                        {e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown : InputEvent::PointerUp,
                         draw.toReference({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}),
                         {}});
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.state & SDL_BUTTON_LMASK)
                        events.push_back({InputEvent::PointerMove,
                                          draw.toReference({static_cast<float>(e.motion.x),
                                                            static_cast<float>(e.motion.y)}),
                                          {}});
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION: {
                    // Touch coordinates are fractions of the window.
                    int w = 0, h = 0;
                    SDL_GetRendererOutputSize(renderer, &w, &h);
                    Vec2 p = draw.toReference({e.tfinger.x * w, e.tfinger.y * h});
                    auto kind = e.type == SDL_FINGERDOWN ? InputEvent::PointerDown
                                : e.type == SDL_FINGERUP ? InputEvent::PointerUp
                                                         : InputEvent::PointerMove;
                    events.push_back({kind, p, {}});
                    break;
                }
                case SDL_TEXTINPUT:
                    events.push_back({InputEvent::Text, {}, e.text.text});
                    break;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_BACKSPACE) events.push_back({InputEvent::Backspace, {}, {}});
                    if (e.key.keysym.sym == SDLK_RETURN) events.push_back({InputEvent::Enter, {}, {}});
                    if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                        events.push_back({InputEvent::Back, {}, {}});
                        phoneBack = phoneBack || e.key.keysym.sym == SDLK_AC_BACK;
                    }
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                        e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                        exposed = true;
                    break;
                default:
                    break;
                }
            }
            engine.frame(events);
            // The phone's back key on the hub sends the app to the background, as apps do there.
            if (engine.takeUnhandledBacks() > 0 && phoneBack) SDL_MinimizeWindow(window);
            phoneBack = false;
            if (Input::wantsText() != texting) {
                texting = Input::wantsText();
                texting ? SDL_StartTextInput() : SDL_StopTextInput();
            }
            // An unchanged frame is not drawn again.
            if (engine.drawChanged() || exposed) {
                draw.render(engine.drawList());
                SDL_RenderPresent(renderer);
                engine.drawTaken();
                exposed = false;
            }
            Uint32 spent = SDL_GetTicks() - frameStart;
            Uint32 budget = 1000 / static_cast<Uint32>(Platform::targetFrameRate());
            if (spent < budget) SDL_Delay(budget - spent);
            // Nothing moves and nothing is due: sleep until the next event (or until shortly
            // before the next timer) instead of stepping an unchanged world.
            if (int quiet = engine.quietFrames(); quiet > 0 && running) {
                Uint32 from = SDL_GetTicks();
                SDL_WaitEventTimeout(nullptr,
                                     quiet == Engine::kQuietForever ? -1 : quiet * static_cast<int>(budget));
                engine.skipFrames(
                    static_cast<int>(std::min<Uint32>(quiet, (SDL_GetTicks() - from) / budget)));
            }
        }
    }
    SdlRenderer::closeFonts();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
