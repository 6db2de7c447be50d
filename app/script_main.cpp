// pitchlife-script: runs the real game headless, one command per line.
//   pitchlife-script [--data-dir DIR] [--seed N] [--shots DIR] [--scene NAME] FILE|-
// Exits 0 when every line passed, 1 with the line number and the reason at the first line
// that failed, 2 on bad arguments or an unreadable file.
#include "engine/Draw.h"
#include "engine/Driver.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/SdlRenderer.h"
#include "scenes/MiniGameCommands.h"
#include "scenes/Scenes.h"
#include "scenes/ScriptState.h"

#include <SDL.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {
int usage(const std::string& why) {
    std::cerr << "pitchlife-script: " << why << "\n"
              << "usage: pitchlife-script [--data-dir DIR] [--seed N] [--shots DIR] [--scene NAME] FILE|-\n";
    return 2;
}

bool parseInt(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && out >= 0 && out < 1e6f;
}

// Splits "cmd arg rest..." at single spaces: the command, its first word and the rest kept as is.
struct Line {
    std::string cmd, path, rest;
    bool hasRest = false;
};
Line split(const std::string& s) {
    Line l;
    size_t a = s.find(' ');
    l.cmd = s.substr(0, a);
    if (a == std::string::npos) return l;
    size_t b = s.find(' ', a + 1);
    l.path = s.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    if (b != std::string::npos) {
        l.rest = s.substr(b + 1);
        l.hasRest = true;
    }
    return l;
}

bool safeShotName(const std::string& n) {
    if (n.empty() || n.size() > 100 || n == "." || n == "..") return false;
    for (char c : n)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
    return true;
}
} // namespace

int main(int argc, char** argv) {
    std::string dataDir, shots = "shots", scene = kStartupScene, file;
    long long seed = 1;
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
        in.open(file);
        if (!in) return usage("cannot read " + file);
    }
    std::istream& src = file == "-" ? std::cin : in;

    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(0);
    Log::setEcho(false);
    if (dataDir.empty()) dataDir = Platform::dataDir();
    registerGameScenes();
    if (!Engine::hasScene(scene)) return usage("no scene named " + scene);

    int status = 0;
    {
        Driver d(dataDir, static_cast<uint64_t>(seed), scene);
        d.start();
        std::string raw;
        int lineNo = 0;
        while (std::getline(src, raw)) {
            ++lineNo;
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            size_t first = raw.find_first_not_of(' ');
            if (first == std::string::npos || raw[first] == '#') continue;
            Line l = split(raw.substr(first));
            std::string why;
            bool ok = true;
            auto needPath = [&]() {
                if (l.path.empty()) why = l.cmd + " needs a path";
                return !l.path.empty();
            };
            if (l.cmd == "frames") {
                long long n;
                ok = parseInt(l.path, n) && n >= 0 && n <= 10'000'000 && !l.hasRest;
                if (ok)
                    d.frames(static_cast<int>(n));
                else
                    why = "frames needs a count";
            } else if (l.cmd == "wait") {
                float s;
                ok = parseFloat(l.path, s) && !l.hasRest;
                if (ok)
                    d.wait(s);
                else
                    why = "wait needs seconds";
            } else if (l.cmd == "tap") {
                ok = needPath() && d.tap(l.path, &why);
            } else if (l.cmd == "type") {
                ok = needPath() && d.type(l.path, l.rest, &why);
            } else if (l.cmd == "expect") {
                ok = needPath() && d.expect(l.path, l.rest, &why);
            } else if (l.cmd == "visible" || l.cmd == "hidden") {
                ok = needPath();
                if (ok) {
                    bool v = d.visible(l.path);
                    ok = (l.cmd == "visible") == v;
                    if (!ok) why = l.path + (v ? " is visible" : " is not visible");
                }
            } else if (l.cmd == "until") {
                float s = 600;
                ok = needPath() && (!l.hasRest || parseFloat(l.rest, s));
                if (!ok && why.empty()) why = "until takes a path and seconds";
                if (ok) ok = d.until(l.path, s, &why);
            } else if (l.cmd == "press" || l.cmd == "move" || l.cmd == "release") {
                float x, y;
                ok = parseFloat(l.path, x) && parseFloat(l.rest, y);
                if (!ok)
                    why = l.cmd + " needs X Y in reference pixels";
                else if (l.cmd == "press")
                    d.press({x, y});
                else if (l.cmd == "move")
                    d.move({x, y});
                else
                    d.release({x, y});
            } else if (l.cmd == "dump") {
                std::cout << d.dump() << miniGameDump(d);
            } else if (l.cmd == "state") {
                std::cout << scriptState(d.scene() ? d.scene()->name() : std::string()) << "\n";
            } else if (l.cmd == "shot") {
                ok = safeShotName(l.path) && !l.hasRest;
                if (!ok)
                    why = "shot needs a plain file name";
                else {
                    std::error_code ec;
                    std::filesystem::create_directories(shots, ec);
                    ok = SdlRenderer::savePng(d.engine().drawList(), shots + "/" + l.path + ".png", 540, 960,
                                              &why);
                }
            } else if (l.cmd == "restart") {
                d.restart();
            } else if (l.cmd == "log") {
                for (auto& s : Log::take())
                    std::cout << s << "\n";
            } else if (auto played =
                           miniGameCommand(d, l.cmd, l.hasRest ? l.path + " " + l.rest : l.path, &why)) {
                ok = *played;
            } else {
                ok = false;
                why = "unknown command " + l.cmd;
            }
            if (!ok) {
                std::cout << "line " << lineNo << ": " << why << "\n";
                status = 1;
                break;
            }
        }
        std::cout.flush();
    }
    SdlRenderer::closeFonts();
    SDL_Quit();
    return status;
}
