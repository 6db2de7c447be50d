#include "engine/Platform.h"

#include "engine/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {
struct State {
    std::string dataDir;
    std::string lastURL;
    std::function<void(const std::string&)> fileReplaced;
    int fps = 30;
    bool portrait = true;
    bool browser = true;
    int width = 1080, height = 1920;
};
State& state() {
    static State s;
    return s;
}
} // namespace

const std::string& Platform::dataDir() {
    auto& s = state();
    if (s.dataDir.empty()) {
        if (const char* env = std::getenv("PITCHLIFE_DATA_DIR"); env && *env) {
            setDataDir(env);
        } else if (char* pref = SDL_GetPrefPath("pitchlife", "pitchlife")) {
            std::string p = pref;
            SDL_free(pref);
            setDataDir(p);
        } else {
            setDataDir(".");
        }
    }
    return s.dataDir;
}

void Platform::setDataDir(const std::string& dir) {
    std::string d = dir;
    while (d.size() > 1 && d.back() == '/')
        d.pop_back();
    std::error_code ec;
    std::filesystem::create_directories(d, ec);
    state().dataDir = d;
}

bool Platform::openURL(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::write("openURL refused: " + url);
        return false;
    }
    state().lastURL = url;
    if (!state().browser) return true;
    return SDL_OpenURL(url.c_str()) == 0;
}

void Platform::setBrowserEnabled(bool on) {
    state().browser = on;
}

void Platform::setScreenSize(int width, int height) {
    if (width > 0 && height > 0) {
        state().width = width;
        state().height = height;
    }
}
int Platform::screenWidth() {
    return state().width;
}
int Platform::screenHeight() {
    return state().height;
}

const std::string& Platform::lastOpenedURL() {
    return state().lastURL;
}

void Platform::onFileReplaced(std::function<void(const std::string& path)> fn) {
    state().fileReplaced = std::move(fn);
}

void Platform::fileReplaced(const std::string& path) {
    if (auto& fn = state().fileReplaced) fn(path);
}

void Platform::setTargetFrameRate(int fps) {
    state().fps = fps > 0 ? fps : 30;
}
int Platform::targetFrameRate() {
    return state().fps;
}
void Platform::setPortrait(bool p) {
    state().portrait = p;
}
bool Platform::portrait() {
    return state().portrait;
}

Platform::Size Platform::fitWindow(int wantW, int wantH, int usableW, int usableH, int frameW, int frameH) {
    if (wantW <= 0 || wantH <= 0) return {wantW, wantH};
    const double room = std::min(static_cast<double>(usableW - frameW) / wantW,
                                 static_cast<double>(usableH - frameH) / wantH);
    const double k = std::clamp(room, 0.25, 1.0);
    // Width from the height, so the shape stays the wanted one to the pixel where it can.
    int h = static_cast<int>(std::lround(wantH * k));
    int w = static_cast<int>(std::lround(static_cast<double>(h) * wantW / wantH));
    return {w, h};
}
