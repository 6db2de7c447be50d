// pitchlife-script: runs the real game headless, one command per line (`help` lists them).
//   pitchlife-script [--data-dir DIR] [--seed N] [--shots DIR] [--scene NAME] [--window WxH]
//                    [--consent ask|yes|no] [--ads local|none] FILE|-
// --window gives the phone's screen in pixels (1080x1920 unless told): the canvas takes its
// shape as in the game, and shots are 540 pixels wide in that shape.
// Exits 0 when every line passed, 1 with the line number and the reason at the first line
// that failed, 2 on bad arguments or an unreadable file.
#include "engine/Audio.h"
#include "engine/Driver.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/PngShot.h"
#include "engine/Prefs.h"
#include "engine/SdlRenderer.h"
#include "engine/UI.h"
#include "scenes/AdScenes.h"
#include "scenes/Scenes.h"
#include "scenes/ScriptCommands.h"

#include <SDL.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {
int usage(const std::string& why) {
    std::cerr
        << "pitchlife-script: " << why << "\n"
        << "usage: pitchlife-script [--data-dir DIR] [--seed N] [--shots DIR] [--scene NAME] [--window WxH]\n"
        << "                        [--consent ask|yes|no] [--ads local|none] FILE|-\n";
    return 2;
}

bool parseInt(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// WxH, as the game takes it: each side 90 to 8192 pixels.
bool parseSize(const std::string& s, int& w, int& h) {
    const size_t x = s.find('x');
    long long a = 0, b = 0;
    if (x == std::string::npos || !parseInt(s.substr(0, x), a) || !parseInt(s.substr(x + 1), b)) return false;
    if (a < 90 || b < 90 || a > 8192 || b > 8192) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    std::string dataDir, shots = "shots", scene = kStartupScene, file;
    // ask: the consent question comes as on a first start; yes / no: answered in advance.
    std::string consent = "ask";
    // local: the local ad services; none: ones that never have an ad ready (a phone offline).
    std::string ads = "local";
    long long seed = 1;
    int windowW = static_cast<int>(kRefWidth), windowH = static_cast<int>(kRefHeight);
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (a == "--data-dir") {
            if (!value(dataDir)) return usage("--data-dir needs a directory");
        } else if (a == "--shots") {
            if (!value(shots)) return usage("--shots needs a directory");
        } else if (a == "--scene") {
            if (!value(scene)) return usage("--scene needs a name");
        } else if (a == "--consent") {
            if (!value(consent) || (consent != "ask" && consent != "yes" && consent != "no"))
                return usage("--consent takes ask, yes or no");
        } else if (a == "--ads") {
            if (!value(ads) || (ads != "local" && ads != "none")) return usage("--ads takes local or none");
        } else if (a == "--window") {
            std::string v;
            if (!value(v) || !parseSize(v, windowW, windowH))
                return usage("--window takes WxH, as 1080x2400");
        } else if (a == "--seed") {
            std::string v;
            if (!value(v) || !parseInt(v, seed)) return usage("--seed needs a number");
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            return usage("unknown option " + a);
        } else if (file.empty()) {
            file = a;
        } else {
            return usage("one scenario file only");
        }
    }
    if (file.empty()) return usage("no scenario file");
    std::ifstream in;
    if (file != "-") {
        std::error_code ec;
        if (std::filesystem::is_directory(file, ec)) return usage(file + " is a directory, not a scenario");
        in.open(file);
        if (!in) return usage("cannot read " + file);
    }
    std::istream& src = file == "-" ? std::cin : in;

    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // Sounds go to SDL's silent driver; `state` lists what was played.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SDL_Init(0);
    Audio::open();
    Log::setEcho(false);
    if (dataDir.empty()) dataDir = Platform::dataDir();
    Platform::setScreenSize(windowW, windowH);
    registerGameScenes();
    if (!Engine::hasScene(scene)) return usage("no scene named " + scene);
    installLocalAds(ads == "local");

    int status = 0;
    {
        Driver d(dataDir, static_cast<uint64_t>(seed), scene);
        if (consent != "ask") {
            // As if the user had answered at an earlier start.
            Prefs::setInt("result_gdpr", 1);
            Prefs::setInt("result_gdpr_sdk", consent == "yes" ? 1 : 0);
        }
        d.start();
        ScriptContext ctx{d, std::cout, shots, writePng};
        status = ScriptCommands::run(src, ctx);
    }
    SdlRenderer::closeFonts();
    Audio::close();
    SDL_Quit();
    return status;
}
