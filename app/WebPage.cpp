#include "WebPage.h"

#include "engine/Audio.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/HostFiles.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/SdlRenderer.h"
#include "engine/UI.h"

#include <SDL.h>
#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

// app/web/library_pitchlife.js
extern "C" {
void pitchlife_mount_save(const char* dir);
int pitchlife_save_loaded();
void pitchlife_persist(const char* path);
void pitchlife_log(int priority, const char* text);
int pitchlife_open_url(const char* url, int sameTab);
int pitchlife_storage_kept();
int pitchlife_download(const char* name, const char* data, int size);
void pitchlife_pick_file();
void pitchlife_show_keyboard(int on);
void pitchlife_frame_presented();
void pitchlife_on_first_gesture();
}

namespace {
constexpr const char* kSaveDir = "/pitchlife";

struct Page {
    Engine* engine = nullptr;
    SdlRenderer* draw = nullptr;
    std::function<void()> start, frame;
    // The start's steps: 0 waiting for the save, 1 the scene and its first layout under way
    // (in tasks of their own), 2 running.
    int stage = 0;
    bool presented = false;
    double lastFrame = 0;
    // Waits for the browser's file picker.
    std::function<void(HostFiles::Picked)> picked;
};
Page& page() {
    static Page p;
    return p;
}

// The first screen's texts are made a few at a time, each few in a task of its own, so the page
// answers between them and the display frame that draws them only draws.
void prepareFirstTexts() {
    auto& p = page();
    if (!p.draw->prepareTexts(p.engine->drawList(), 8)) {
        WebPage::later(prepareFirstTexts);
        return;
    }
    p.stage = 2;
}

// Nothing reads the career before the browser's copy of the save has loaded; from then on the
// first scene is made, laid out and its texts made, each in a task of its own, and the next
// display frame draws it.
void begin() {
    auto& p = page();
    if (p.stage != 0 || !pitchlife_save_loaded()) return;
    p.stage = 1;
    WebPage::later([] {
        page().start();
        WebPage::later([] {
            page().engine->frame({}, 0);
            WebPage::later(prepareFirstTexts);
        });
    });
}

void tick() {
    auto& p = page();
    begin();
    if (p.stage < 2) return;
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
    // The game's own pages open in this tab (they lead back to the game); other addresses in
    // a new one, so the game stays where it was.
    Platform::setURLOpener([](const std::string& url) {
        return pitchlife_open_url(url.c_str(), Platform::isOwnPage(url) ? 1 : 0) != 0;
    });
    // Files in and out through the browser: a download, the file picker; and whether the
    // browser keeps the storage for good (asked once there is a career).
    HostFiles::Handlers files;
    files.browser = true;
    files.kept = [] {
        switch (pitchlife_storage_kept()) {
        case 1:
            return HostFiles::Kept::ForGood;
        case 2:
            return HostFiles::Kept::MayBeCleared;
        default:
            return HostFiles::Kept::Unknown;
        }
    };
    files.give = [](const std::string& name, std::string_view bytes, std::string* why) {
        if (pitchlife_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()))) return name;
        if (why) *why = "this browser would not download it";
        return std::string();
    };
    files.take = [](const std::string&, std::function<void(HostFiles::Picked)> done) {
        // One picker at a time: a second ask answers the first with nothing.
        if (auto old = std::exchange(page().picked, std::move(done))) old({});
        pitchlife_pick_file();
    };
    HostFiles::setHandlers(std::move(files));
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
    emscripten_set_main_loop(tick, 0, 0);
    // The save is usually in by now: no need to wait for a display frame to find that out.
    begin();
}

void WebPage::later(std::function<void()> step) {
    emscripten_async_call(
        [](void* arg) {
            std::unique_ptr<std::function<void()>> f(static_cast<std::function<void()>*>(arg));
            (*f)();
        },
        new std::function<void()>(std::move(step)), 0);
}

void WebPage::openAudioOnFirstGesture() {
    pitchlife_on_first_gesture();
}

void WebPage::showKeyboard(bool on) {
    pitchlife_show_keyboard(on ? 1 : 0);
}

void WebPage::framePresented() {
    if (page().presented) return;
    page().presented = true;
    pitchlife_frame_presented();
    // The renderer is not warmed up here: every draw stays on the one textured program the first
    // frame linked (plain fills through a white texel). Linking the untextured one would cost the
    // page a task of 15-20 ms after its first frame, for a saving a phone's GPU cannot measure.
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

// The browser's file picker answered: the file's bytes, or none (cancelled, unreadable).
extern "C" EMSCRIPTEN_KEEPALIVE void pitchlifeFilePicked(const char* data, int size, int ok) {
    auto done = std::exchange(page().picked, nullptr);
    if (!done) return;
    HostFiles::Picked p;
    if (ok && data && size >= 0)
        p.bytes = std::string(data, static_cast<size_t>(size));
    else if (ok)
        p.why = "The file could not be read.";
    done(std::move(p));
    // Wakes the loop, which sleeps on still screens until something comes.
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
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

// The page's first touch, click or key (app/web/library_pitchlife.js): the sound device opens.
extern "C" EMSCRIPTEN_KEEPALIVE void pitchlifeFirstGesture() {
    // Without a sound device the game plays on in silence.
    if (!Audio::open()) Log::write(std::string("No sound: ") + SDL_GetError());
}
