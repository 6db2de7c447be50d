/*
 * Keeps the device settings in one function-local static, created by whichever caller comes first.
 * The data directory is settled on first use unless it was set earlier. An address passes a
 * filter, is recorded, and then goes to the installed opener or to SDL; for SDL, a shipped page
 * must first be found on disk. The page name check and the window fitting work from their
 * arguments alone.
 */
#include "engine/Platform.h"

#include "engine/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {
struct State {
    std::string dataDir;
    std::string lastURL;
    std::function<void(const std::string&)> fileReplaced;
    std::function<bool(const std::string&)> urlOpener;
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
        // An empty variable counts as unset. The result is stored, so a later change to the
        // environment has no effect.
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
    // Callers append "/name" to the directory, so trailing slashes go; the size check keeps a bare
    // "/" from becoming empty.
    while (d.size() > 1 && d.back() == '/')
        d.pop_back();
    // With an error_code a failed creation does not throw, and the path is stored either way.
    std::error_code ec;
    std::filesystem::create_directories(d, ec);
    state().dataDir = d;
}

bool Platform::isOwnPage(const std::string& url) {
    // A plain file name: no folder, no scheme, nothing that climbs out of the assets.
    return url.size() > 5 && url.size() < 64 && url.compare(url.size() - 5, 5, ".html") == 0 &&
           std::all_of(url.begin(), url.end(),
                       [](char c) {
                           // Leaving out the slash and the colon rules out folders and schemes.
                           // Capitals and underscores are refused too: "privacy.html" passes,
                           // "Privacy.html" does not.
                           return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
                       }) &&
           url.find("..") == std::string::npos;
}

void Platform::setURLOpener(std::function<bool(const std::string& url)> fn) {
    state().urlOpener = std::move(fn);
}

bool Platform::openURL(const std::string& url) {
    const bool own = isOwnPage(url);
    if (!own && url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::write("openURL refused: " + url);
        return false;
    }
    // Recorded before the browser switch is checked, so headless runs can read it back. A refused
    // address leaves the previous one in place.
    state().lastURL = url;
    if (!state().browser) return true;
    if (state().urlOpener) return state().urlOpener(url);
    if (!own) return SDL_OpenURL(url.c_str()) == 0;
    // Beside the installed game first, then the source tree's assets.
    std::vector<std::string> dirs;
    if (char* base = SDL_GetBasePath()) {
        dirs.push_back(std::string(base) + "assets");
        SDL_free(base);
    }
    dirs.insert(dirs.end(), {"assets", "../assets", PITCHLIFE_ASSET_DIR});
    for (const auto& d : dirs) {
        std::error_code ec;
        auto path = std::filesystem::absolute(std::filesystem::path(d) / url, ec);
        if (!ec && std::filesystem::is_regular_file(path, ec))
            return SDL_OpenURL(("file://" + path.generic_string()).c_str()) == 0;
    }
    Log::write("openURL: the game's page " + url + " is not among its assets");
    return false;
}

void Platform::setBrowserEnabled(bool on) {
    state().browser = on;
}

void Platform::setScreenSize(int width, int height) {
    // Both sides change together or not at all, so the stored size stays positive.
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
    // The tighter side decides. For 1080x1920 in a usable 1920x1040 with a frame 40 high, room is
    // min(1.78, 0.52), which gives h = 1000 and w = 562.5, rounded to 563. The upper limit keeps
    // the window from growing past the wanted size; at the lower one it may exceed the usable
    // area.
    const double k = std::clamp(room, 0.25, 1.0);
    // Width from the height, so the shape stays the wanted one to the pixel where it can.
    int h = static_cast<int>(std::lround(wantH * k));
    int w = static_cast<int>(std::lround(static_cast<double>(h) * wantW / wantH));
    return {w, h};
}
