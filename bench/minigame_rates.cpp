// How often the mini-game's events succeed, per league and level, against the mid-table club of
// every league: passes to the most open team-mate, and shots three ways (the bot's best; a plain
// shot at the middle of the goal with a quick tap for the curve; a shot at the far post with the
// same tap).
//   minigame_rates [--events N] [--levels 23,35,50] [--seed S] [--max-distance PX]
//                  [--damping K] [--curve-scale S] [--shot-formations FILE] [--bend] [--no-passes]
// --shot-formations FILE plays the shot formations of FILE instead of the scene's, one a line:
//   KX KY ; DX DY [DX DY ...] ; BX BY [BX BY ...]   (keeper; defenders; ball starts, world units)
// --no-passes plays shots only (passes show 0).
// --bend prints how far a full-power shot bends at full curve over 500 reference px.
#include "core/Game.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "minigame/Ball.h"
#include "scenes/MiniGameCommands.h"
#include "scenes/MiniGameScene.h"
#include "scenes/Scenes.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Plays `n` events of one kind and answers how many succeeded.
int play(Driver& d, MiniGameStarter& starter, bool pass, int n) {
    int before = pass ? starter.passesCompleted : starter.goals;
    for (int i = 0; i < n; ++i) {
        int answers = starter.answers;
        pass ? starter.startPass() : starter.startShot();
        for (int f = 0; f < 30 * 60 && starter.answers == answers; ++f)
            d.frames(1);
        if (starter.answers == answers) {
            std::fprintf(stderr, "an event never ended\n");
            std::exit(1);
        }
    }
    return (pass ? starter.passesCompleted : starter.goals) - before;
}

std::vector<float> numbers(const std::string& text) {
    std::vector<float> out;
    std::istringstream in(text);
    for (float v; in >> v;)
        out.push_back(v);
    return out;
}

// The shot formations of a file (see the usage above); exits on a line it cannot read.
std::vector<MatchEvent::PositionLayout> readShots(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(2);
    }
    std::vector<MatchEvent::PositionLayout> out;
    for (std::string line; std::getline(in, line);) {
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[0] == '#') continue;
        std::vector<std::string> parts;
        std::istringstream fields(line);
        for (std::string p; std::getline(fields, p, ';');)
            parts.push_back(p);
        std::vector<float> k = parts.size() == 3 ? numbers(parts[0]) : std::vector<float>{};
        std::vector<float> o = parts.size() == 3 ? numbers(parts[1]) : std::vector<float>{};
        std::vector<float> b = parts.size() == 3 ? numbers(parts[2]) : std::vector<float>{};
        if (k.size() != 2 || o.size() % 2 || b.empty() || b.size() % 2) {
            std::fprintf(stderr, "cannot read the formation \"%s\"\n", line.c_str());
            std::exit(2);
        }
        auto points = [](const std::vector<float>& v) {
            std::vector<Vec3> p;
            for (size_t i = 0; i + 1 < v.size(); i += 2)
                p.push_back({v[i], v[i + 1], 0});
            return p;
        };
        out.emplace_back(Vec3{k[0], k[1], 0}, points(o), points(b));
    }
    if (out.empty()) {
        std::fprintf(stderr, "no formation in %s\n", path.c_str());
        std::exit(2);
    }
    return out;
}

// Sideways drift of a full-power shot at full curve (the marker where `kick ... 1` presses)
// after 500 reference px of travel, in reference px.
float bendOver500(const Ball& ball, float pivotScale, int level, float damping) {
    const float pxPerUnit = kRefWidth / 10.0f;
    float speed = float(ball.maxDistance) / 2000.0f * float(level);
    float marker = 0.85f * 0.058f * pivotScale; // the swing turns a little short of its end
    // The marker on the left of a shot to the right, as the game places it; the ball's own push.
    Vec2 at = ball.gameObject()->worldPosition();
    Vec2 push = ball.pushFor(at + Vec2{0, marker}, speed);
    auto path = Ball::flightPath({}, {speed, 0}, push, damping, 500 / pxPerUnit, 600);
    return path.empty() ? 0 : std::abs(path.back().y) * pxPerUnit;
}

const char* kStrategyNames[] = {"best", "centre", "far post"};
} // namespace

int main(int argc, char** argv) {
    int events = 1000;
    std::vector<int> levels = {23, 35, 50};
    long seed = 1;
    bool bend = false, noPasses = false;
    std::string shotsFile;
    MatchEventTuning tuning;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--bend" || a == "--no-passes") {
            (a == "--bend" ? bend : noPasses) = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", a.c_str());
            return 2;
        }
        std::string value = argv[++i];
        double v = std::atof(value.c_str());
        if (a == "--events")
            events = std::max(1, int(v));
        else if (a == "--levels") {
            std::replace(value.begin(), value.end(), ',', ' ');
            levels.clear();
            for (float l : numbers(value))
                levels.push_back(int(l));
            if (levels.empty()) {
                std::fprintf(stderr, "--levels needs numbers\n");
                return 2;
            }
        } else if (a == "--seed")
            seed = long(v);
        else if (a == "--max-distance")
            tuning.maxDistance = int(v);
        else if (a == "--damping")
            tuning.ballDamping = float(v);
        else if (a == "--curve-scale")
            tuning.curvePivotScale = float(v);
        else if (a == "--shot-formations")
            shotsFile = value;
        else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    Log::setEcho(false);
    registerGameScenes();
    Engine::registerScene("MiniGameTuned", [tuning](Scene& s) { buildMiniGameScene(s, tuning); });
    std::string dir =
        (std::filesystem::temp_directory_path() / ("pitchlife_minigame_rates_" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(dir);

    Driver d(dir, static_cast<uint64_t>(seed), "MiniGameTuned");
    d.start();
    Game* g = Game::game();
    auto* starter = d.find("MiniGameMenu")->getComponent<MiniGameStarter>();
    MatchEvent* ev = MatchEvent::ev();
    if (!shotsFile.empty()) ev->shootPositionLayouts = readShots(shotsFile);

    std::printf(
        "%d events of each kind per league and level; maxDistance %d, damping %.2f, curve pivot %.2f, "
        "%zu shot formations\n",
        events, tuning.maxDistance, tuning.ballDamping, tuning.curvePivotScale,
        ev->shootPositionLayouts.size());
    if (bend) {
        Ball* ball = ev->ballTemplate->getComponent<Ball>();
        for (int level : levels)
            std::printf("level %d: a full-power shot at full curve bends %.0f px over 500 px\n", level,
                        bendOver500(*ball, tuning.curvePivotScale, level, tuning.ballDamping));
    }
    std::printf("%-6s %-16s %4s %8s %8s %8s %8s\n", "level", "league", "opp", "passes", kStrategyNames[0],
                kStrategyNames[1], kStrategyNames[2]);
    for (int level : levels) {
        for (auto& [name, skill] : g->player->skills)
            skill.level = level;
        for (int l = 0; l < static_cast<int>(g->leagues.size()); ++l) {
            starter->opponentLeague = l;
            auto opp = starter->opponent();
            miniGameAutoplay(d, true);
            int passes = noPasses ? 0 : play(d, *starter, true, events);
            double rates[3];
            for (int s = 0; s < 3; ++s) {
                miniGameAutoplay(d, true, static_cast<MiniGameStrategy>(s));
                rates[s] = 100.0 * play(d, *starter, false, events) / events;
            }
            std::printf("%-6d %-16s %4d %7.1f%% %7.1f%% %7.1f%% %7.1f%%\n", level,
                        g->leagues[l]->leagueName.c_str(), opp ? opp->difficulty : 0, 100.0 * passes / events,
                        rates[0], rates[1], rates[2]);
            std::fflush(stdout);
            Log::clear();
        }
    }
    miniGameAutoplay(d, false);
    std::filesystem::remove_all(dir);
    return 0;
}
