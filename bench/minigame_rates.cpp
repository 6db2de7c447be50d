// The bots' success over many mini-game events: passes to the most open team-mate and shots
// at the far post with curve, against the mid-table club of every league.
//   minigame_rates [--events N] [--level L] [--seed S] [--max-distance PX] [--damping K] [--curve-scale S]
#include "core/Game.h"
#include "engine/Driver.h"
#include "engine/Log.h"
#include "scenes/MiniGameCommands.h"
#include "scenes/MiniGameScene.h"
#include "scenes/Scenes.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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
} // namespace

int main(int argc, char** argv) {
    int events = 1000, level = 23;
    long seed = 1;
    MatchEventTuning tuning;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        double v = std::atof(argv[i + 1]);
        if (a == "--events")
            events = int(v);
        else if (a == "--level")
            level = int(v);
        else if (a == "--seed")
            seed = long(v);
        else if (a == "--max-distance")
            tuning.maxDistance = int(v);
        else if (a == "--damping")
            tuning.ballDamping = float(v);
        else if (a == "--curve-scale")
            tuning.curvePivotScale = float(v);
        else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    Log::setEcho(false);
    registerGameScenes();
    Engine::registerScene("MiniGameTuned", [tuning](Scene& s) { buildMiniGameScene(s, tuning); });
    std::string dir = (std::filesystem::temp_directory_path() / "pitchlife_minigame_rates").string();
    std::filesystem::create_directories(dir);

    Driver d(dir, static_cast<uint64_t>(seed), "MiniGameTuned");
    d.start();
    miniGameAutoplay(d, true);
    Game* g = Game::game();
    auto* starter = d.find("MiniGameMenu")->getComponent<MiniGameStarter>();
    for (auto& [name, skill] : g->player->skills)
        skill.level = level;

    std::printf("level %d, %d events of each kind per league, maxDistance %d, damping %.2f\n", level, events,
                tuning.maxDistance, tuning.ballDamping);
    std::printf("%-16s %10s %8s %8s\n", "league", "opponent", "passes", "shots");
    for (int l = 0; l < static_cast<int>(g->leagues.size()); ++l) {
        starter->opponentLeague = l;
        auto opp = starter->opponent();
        int passes = play(d, *starter, true, events);
        int goals = play(d, *starter, false, events);
        std::printf("%-16s %10d %7.1f%% %7.1f%%\n", g->leagues[l]->leagueName.c_str(),
                    opp ? opp->difficulty : 0, 100.0 * passes / events, 100.0 * goals / events);
        Log::clear();
    }
    std::filesystem::remove_all(dir);
    return 0;
}
