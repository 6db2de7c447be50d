#include "WebPage.h"

#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/SdlRenderer.h"
#include "engine/UI.h"

#include <SDL.h>
#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

// app/web/library_pitchlife.js
extern "C" {
void pitchlife_mount_save(const char* dir);
int pitchlife_save_loaded();
void pitchlife_persist(const char* path);
void pitchlife_log(int priority, const char* text);
void pitchlife_show_keyboard(int on);
void pitchlife_frame_presented();
}

namespace {
constexpr const char* kSaveDir = "/pitchlife";

struct Page {
    Engine* engine = nullptr;
    SdlRenderer* draw = nullptr;
    std::function<void()> start, frame;
    bool started = false, presented = false;
    double lastFrame = 0;
};
Page& page() {
    static Page p;
    return p;
}

void tick() {
    auto& p = page();
    // Nothing reads the career before the browser's copy of the save has loaded.
    if (!pitchlife_save_loaded()) return;
    if (!p.started) {
        p.started = true;
        p.start();
    }
    // The browser calls at its display's rate (60, 90, 120 Hz); the game steps at its own.
    double now = emscripten_get_now();
    double budget = 1000.0 / Platform::targetFrameRate();
    if (p.lastFrame > 0 && now - p.lastFrame < budget * 0.85) return;
    // Nothing moves and nothing is due: no step until input comes or a timer nears, and then
    // the scene clock is moved over the frames slept through (a phone's battery thanks us).
    const int quiet = p.engine->quietFrames();
    const int slept = p.lastFrame > 0 ? static_cast<int>((now - p.lastFrame) / budget) : 0;
    if (quiet > 0) {
        if (slept < quiet && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
        p.engine->skipFrames(std::min(slept - 1, quiet));
    }
    p.lastFrame = now;
    p.frame();
}

void push(const SDL_Event& e) {
    SDL_Event copy = e;
    SDL_PushEvent(&copy);
}
} // namespace

void WebPage::prepare() {
    // Typed text comes only through the page's text area, one path for phone keyboards and
    // desktop keys alike; listening on the whole window, SDL would keep desktop keys from it.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    pitchlife_mount_save(kSaveDir);
    Platform::setDataDir(kSaveDir);
    // Every replaced file is copied to the browser's storage, so a reload finds the same day.
    Platform::onFileReplaced([](const std::string& path) { pitchlife_persist(path.c_str()); });
    // Log lines reach the console at their level, not all as warnings (SDL writes to stderr).
    SDL_LogSetOutputFunction(
        [](void*, int, SDL_LogPriority priority, const char* message) { pitchlife_log(priority, message); },
        nullptr);
}

void WebPage::run(Engine& engine, SdlRenderer& draw, std::function<void()> start,
                  std::function<void()> frame) {
    auto& p = page();
    p.engine = &engine;
    p.draw = &draw;
    p.start = std::move(start);
    p.frame = std::move(frame);
    emscripten_set_main_loop(tick, 0, 1);
}

void WebPage::showKeyboard(bool on) {
    pitchlife_show_keyboard(on ? 1 : 0);
}

void WebPage::framePresented() {
    if (page().presented) return;
    page().presented = true;
    pitchlife_frame_presented();
}

// Called by the page's text area: kind 0 is typed text, 1 a backspace, 2 Enter. They arrive as
// the same SDL events a desktop keyboard gives.
extern "C" EMSCRIPTEN_KEEPALIVE void pitchlifeTextInput(int kind, const char* text) {
    SDL_Event e{};
    if (kind == 1 || kind == 2) {
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = kind == 1 ? SDLK_BACKSPACE : SDLK_RETURN;
        e.key.keysym.scancode = kind == 1 ? SDL_SCANCODE_BACKSPACE : SDL_SCANCODE_RETURN;
        push(e);
        return;
    }
    // A text event holds 31 bytes: longer text goes in pieces cut between characters.
    std::string_view s = text ? text : "";
    const size_t room = sizeof(e.text.text) - 1;
    while (!s.empty()) {
        size_t n = std::min(s.size(), room);
        while (n > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
            --n;
        if (n == 0) n = std::min(s.size(), room);
        e = {};
        e.type = SDL_TEXTINPUT;
        std::memcpy(e.text.text, s.data(), n);
        push(e);
        s.remove_prefix(n);
    }
}

// Whether a touch at this canvas pixel lands on an input field: the page then focuses its
// text area while the touch is still a user gesture (some phones raise the keyboard only then).
extern "C" EMSCRIPTEN_KEEPALIVE int pitchlifeFieldAt(float x, float y) {
    auto& p = page();
    Scene* scene = p.engine ? p.engine->scene() : nullptr;
    if (!scene) return 0;
    Vec2 at = p.draw->toReference({x, y});
    bool hit = false;
    scene->root().visit([&](GameObject& o) {
        if (auto* f = o.getComponent<InputField>();
            f && f->enabled() && UISystem::touchable(o) && Driver::tapRect(o).contains(at))
            hit = true;
    });
    return hit ? 1 : 0;
}

// The page's hook: the object at a path (as the scenario runner names it) as JSON, with its
// rectangle in canvas pixels and the text of its label or field. The caller frees the answer.
extern "C" EMSCRIPTEN_KEEPALIVE char* pitchlifeQuery(const char* path) {
    auto& p = page();
    Scene* scene = p.engine ? p.engine->scene() : nullptr;
    nlohmann::json j = {{"found", false}, {"scene", scene ? scene->name() : std::string()}};
    if (GameObject* o = scene && path ? Driver::findIn(scene, path) : nullptr) {
        Rect r = Driver::tapRect(*o);
        Vec2 a = p.draw->fromReference({r.x, r.y});
        Vec2 b = p.draw->fromReference({r.x + r.w, r.y + r.h});
        j["found"] = true;
        j["visible"] = UISystem::visible(*o);
        j["touchable"] = UISystem::touchable(*o);
        j["x"] = a.x;
        j["y"] = a.y;
        j["w"] = b.x - a.x;
        j["h"] = b.y - a.y;
        if (auto* l = o->getComponent<Label>())
            j["text"] = l->text;
        else if (auto* f = o->getComponent<InputField>())
            j["text"] = f->text;
        if (auto* btn = o->getComponent<Button>()) j["interactable"] = btn->interactable && btn->enabled();
    }
    std::string s = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return strdup(s.c_str());
}
