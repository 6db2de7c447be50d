// pitchlife: the game in a portrait window.  pitchlife [--data-dir DIR] [--window WxH]
// The window opens at 540 x 960, shrunk to fit the display it opens on; --window asks for a
// size of its own (the game letterboxes any shape to 9:16).
// Built for the web, the same program runs in the page's canvas (app/WebPage.cpp).
#include "engine/Audio.h"
#include "engine/Draw.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/SdlRenderer.h"
#include "save/SaveLoad.h"
#include "scenes/Scenes.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif
#ifdef PITCHLIFE_GL_DRIVER
#include <dlfcn.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifdef __EMSCRIPTEN__
#include "WebPage.h"
#endif

namespace {
// The game places some things (a banner view) in device pixels.
void tellScreenSize(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0) Platform::setScreenSize(w, h);
}

// What the window keeps from one frame to the next.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> draw;
    std::unique_ptr<Engine> engine;
    bool running = true, exposed = true, texting = false, phoneBack = false;
    std::vector<InputEvent> events;
};

// One frame: the device's events, the game's frame, text entry, drawing. The desktop loop
// and the browser's loop both run it.
void runFrame(Window& w) {
    SdlRenderer& draw = *w.draw;
    auto& events = w.events;
    events.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // Told as a focus loss first: the save in flight reaches the disk before the end.
            events.push_back({InputEvent::FocusLost, {}, {}});
            w.running = false;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            // A phone may end a paused app without another word.
            events.push_back({InputEvent::FocusLost, {}, {}});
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
                events.push_back(
                    {InputEvent::PointerMove,
                     draw.toReference({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}),
                     {}});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Touch coordinates are fractions of the window.
            int ow = 0, oh = 0;
            SDL_GetRendererOutputSize(w.renderer, &ow, &oh);
            Vec2 p = draw.toReference({e.tfinger.x * ow, e.tfinger.y * oh});
            auto kind = e.type == SDL_FINGERDOWN ? InputEvent::PointerDown
                        : e.type == SDL_FINGERUP ? InputEvent::PointerUp
                                                 : InputEvent::PointerMove;
            events.push_back({kind, p, {}});
            break;
        }
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // Pictures drawn into textures are gone with the device's memory.
            draw.forgetPictures();
            w.exposed = true;
            break;
        case SDL_TEXTINPUT:
            events.push_back({InputEvent::Text, {}, e.text.text});
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_BACKSPACE) events.push_back({InputEvent::Backspace, {}, {}});
            if (e.key.keysym.sym == SDLK_RETURN) events.push_back({InputEvent::Enter, {}, {}});
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                events.push_back({InputEvent::Back, {}, {}});
                w.phoneBack = w.phoneBack || e.key.keysym.sym == SDLK_AC_BACK;
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                w.exposed = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) tellScreenSize(w.renderer);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                events.push_back({InputEvent::FocusGained, {}, {}});
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                events.push_back({InputEvent::FocusLost, {}, {}});
            break;
        default:
            break;
        }
    }
    w.engine->frame(events);
    // The phone's back key on the hub sends the app to the background, as apps do there.
    if (w.engine->takeUnhandledBacks() > 0 && w.phoneBack) SDL_MinimizeWindow(w.window);
    w.phoneBack = false;
    if (Input::wantsText() != w.texting) {
        w.texting = Input::wantsText();
        w.texting ? SDL_StartTextInput() : SDL_StopTextInput();
#ifdef __EMSCRIPTEN__
        WebPage::showKeyboard(w.texting);
#endif
    }
    // An unchanged frame is not drawn again.
    if (w.engine->drawChanged() || w.exposed) {
        draw.render(w.engine->drawList());
        SDL_RenderPresent(w.renderer);
        w.engine->drawTaken();
        w.exposed = false;
#ifdef __EMSCRIPTEN__
        WebPage::framePresented();
#endif
    }
}

// Runs where the system sends the event (on a phone, its own thread, possibly just before it
// ends the process): the saves already made reach the disk before it returns.
int waitForSavesOnPause(void*, SDL_Event* e) {
    if (e->type == SDL_APP_WILLENTERBACKGROUND || e->type == SDL_APP_DIDENTERBACKGROUND ||
        e->type == SDL_APP_TERMINATING)
        SaveWriter::waitForRunning();
    return 1;
}

bool parseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    try {
        size_t a = 0, b = 0;
        w = std::stoi(s.substr(0, x), &a);
        h = std::stoi(s.substr(x + 1), &b);
        return a == x && b == s.size() - x - 1 && w >= 90 && h >= 160 && w <= 8192 && h <= 8192;
    } catch (const std::exception&) {
        return false;
    }
}

#ifndef __EMSCRIPTEN__
// A video driver that shows nothing, chosen by SDL because there is no display (a driver the
// run asked for by SDL_VIDEODRIVER is taken as meant).
bool drawsNowhere(const char* driver) {
    if (!driver) return true;
    const std::string d = driver;
    if (d != "offscreen" && d != "dummy") return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !asked || SDL_strcasecmp(asked, driver) != 0;
}
#endif

// The designed size, shrunk to the usable area of the display the window opens on (less a
// title bar), keeping 9:16: a 540 x 960 window is taller than a 1280 x 720 screen.
Platform::Size defaultWindow(int display) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return {540, 960};
    // The frame is not known before the window is on screen; allow for a title bar.
    return Platform::fitWindow(540, 960, usable.w, usable.h, 0, 32);
}
// What of the game's start needs no window. On the desktop it is made beside the window and
// the GL driver's start, which keep the main thread a good 100 ms.
struct Ahead {
    std::unique_ptr<Engine> engine;
    SdlRenderer::TextsAhead texts;
};
void prepareGame() {
    Log::write("Save path: " + Platform::dataDir());
    // Nothing reads the game's log back: a few lines for a crash report, not a whole career's.
    Log::setCaptureLimit(256);
    // The disk's flush is not the frame's to wait for.
    SaveLoad::setBackgroundWrites(true);
    Random::seedFromClock();
    registerGameScenes();
}
int startGame(SDL_Window* window, SDL_Renderer* renderer, Ahead ahead);
#ifndef __EMSCRIPTEN__
// A start that fails after the thread began still waits for it.
struct JoinOnExit {
    std::thread t;
    ~JoinOnExit() {
        if (t.joinable()) t.join();
    }
};
#endif
#ifdef PITCHLIFE_GL_DRIVER
// The GL driver (with LLVM behind it) is the start's biggest library: mapping and relocating it
// is a good share of the renderer's creation. Loaded here on another core, as the driver's own
// loader would load it, while SDL connects to the display, the renderer finds it in memory.
// A machine whose GL is not this driver only holds it unused. A run that chooses other drivers
// (LIBGL_DRIVERS_PATH), no GL renderer or no display loads nothing ahead.
void preloadGlDriver() {
    if (SDL_getenv("LIBGL_DRIVERS_PATH")) return;
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_RENDER_DRIVER"})
        if (const char* v = SDL_getenv(name);
            v && (!SDL_strcasecmp(v, "dummy") || !SDL_strcasecmp(v, "offscreen") ||
                  !SDL_strcasecmp(v, "software")))
            return;
    std::thread([] { dlopen(PITCHLIFE_GL_DRIVER, RTLD_NOW | RTLD_GLOBAL); }).detach();
}
#endif
} // namespace

int main(int argc, char** argv) {
    int askedW = 0, askedH = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--data-dir" && i + 1 < argc) {
            Platform::setDataDir(argv[++i]);
        } else if (a == "--window" && i + 1 < argc && parseSize(argv[i + 1], askedW, askedH)) {
            ++i;
        } else {
            std::cerr << "usage: pitchlife [--data-dir DIR] [--window WxH]\n";
            return 2;
        }
    }
#ifdef PITCHLIFE_GL_DRIVER
    preloadGlDriver();
#endif
    // Touches arrive as touches; the mouse stands in for a finger on the desktop.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
#ifdef __EMSCRIPTEN__
    WebPage::prepare();
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "pitchlife: cannot start SDL's video: " << SDL_GetError() << "\n"
                  << "The game needs a display; pitchlife-script runs it without one.\n";
        return 1;
    }
#ifndef __EMSCRIPTEN__
    // With no display SDL falls back to a driver that draws nowhere, and the game would run
    // unseen; only a run that asks for such a driver gets it.
    if (drawsNowhere(SDL_GetCurrentVideoDriver())) {
        std::cerr << "pitchlife: no display to open a window on (SDL found only its \""
                  << SDL_GetCurrentVideoDriver() << "\" video driver).\n"
                  << "Start the game from a desktop session; pitchlife-script runs it without one.\n";
        SDL_Quit();
        return 1;
    }
#endif
    // Centred on the first display, so that is the one to fit.
    const Platform::Size size = askedW ? Platform::Size{askedW, askedH} : defaultWindow(0);
#ifndef __EMSCRIPTEN__
    // The layout's canvas follows the screen's shape: the window's, until the renderer tells
    // its real size.
    Platform::setScreenSize(size.w, size.h);
    prepareGame();
    // The first screen, laid out, and its texts, while this thread opens the window and the GL
    // driver. Nothing else touches the fonts, the scenes or the log until the thread is joined.
    Ahead ahead;
    JoinOnExit early{std::thread([&ahead, size] {
        SdlRenderer::initFonts();
        ahead.engine = std::make_unique<Engine>();
        ahead.engine->loadSceneNow(kStartupScene);
        ahead.engine->frame({}, 0);
        ahead.texts = SdlRenderer::makeTextsAhead(ahead.engine->drawList(), size.w, size.h);
    })};
#endif
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
    // The canvas gets its WebGL context as the renderer wants it at once (OpenGL ES 2, no depth
    // buffer for a 2D game), rather than SDL making the window a second time for it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    windowFlags |= SDL_WINDOW_OPENGL;
#endif
    SDL_Window* window = SDL_CreateWindow("Pitchlife", SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                                          SDL_WINDOWPOS_CENTERED_DISPLAY(0), size.w, size.h, windowFlags);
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
#ifdef __EMSCRIPTEN__
    // The page paints and answers between the renderer and the rest of the start.
    WebPage::later([window, renderer] { startGame(window, renderer, {}); });
    return 0;
#else
    early.t.join();
    return startGame(window, renderer, std::move(ahead));
#endif
}

namespace {
int startGame(SDL_Window* window, SDL_Renderer* renderer, Ahead ahead) {
    tellScreenSize(renderer);
#ifdef __EMSCRIPTEN__
    // The page's sound opens at the first touch (nothing plays before one anyway), not during
    // the start.
    WebPage::openAudioOnFirstGesture();
    prepareGame();
#endif
    SDL_AddEventWatch(waitForSavesOnPause, nullptr);

    // The browser owns the loop there and never returns from it, so the window lives on the heap.
    auto w = std::make_unique<Window>();
    w->window = window;
    w->renderer = renderer;
    w->draw = std::make_unique<SdlRenderer>(renderer);
    w->draw->takeTextsAhead(std::move(ahead.texts));
    w->engine = ahead.engine ? std::move(ahead.engine) : std::make_unique<Engine>();
#ifdef __EMSCRIPTEN__
    Window* page = w.release();
    WebPage::run(
        *page->engine, *page->draw, [page] { page->engine->loadSceneNow(kStartupScene); },
        [page] { runFrame(*page); });
    return 0;
#else
    // Without a sound device the game plays on in silence.
    auto openSound = [] {
        if (!Audio::open()) Log::write(std::string("No sound: ") + SDL_GetError());
    };
    if (!w->engine->scene()) w->engine->loadSceneNow(kStartupScene);
    bool first = true;
    while (w->running) {
        Uint32 frameStart = SDL_GetTicks();
        runFrame(*w);
        // The sound system starts once the first frame is on the screen: finding a driver
        // (and a sound server) takes a thread and some milliseconds the first frame need not
        // share, and its clips are made in the frames after it anyway. So does the rest of the
        // GL driver's set-up the first screen did not use.
        if (first) {
            w->draw->warmUp();
            openSound();
#ifdef __GLIBC__
            // The start's short-lived pieces (the texts made ahead, the file reads) leave holes
            // in the heap: given back now rather than kept for the whole game.
            malloc_trim(0);
#endif
        }
        first = false;
        Uint32 spent = SDL_GetTicks() - frameStart;
        Uint32 budget = 1000 / static_cast<Uint32>(Platform::targetFrameRate());
        if (spent < budget) SDL_Delay(budget - spent);
        // Nothing moves and nothing is due: sleep until the next event (or until shortly
        // before the next timer) instead of stepping an unchanged world.
        if (int quiet = w->engine->quietFrames(); quiet > 0 && w->running) {
            Uint32 from = SDL_GetTicks();
            SDL_WaitEventTimeout(nullptr,
                                 quiet == Engine::kQuietForever ? -1 : quiet * static_cast<int>(budget));
            w->engine->skipFrames(
                static_cast<int>(std::min<Uint32>(quiet, (SDL_GetTicks() - from) / budget)));
        }
    }
    w.reset();
    Audio::close();
    SdlRenderer::closeFonts();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
#endif
}
} // namespace
