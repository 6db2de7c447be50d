// The match day headless: one frame of the running match screen (logic, and the software
// draw), a whole match at speed 6, and a whole first season played through the screens.
#include "BenchCareer.h"
#include "core/Game.h"
#include "engine/Driver.h"
#include "engine/Log.h"
#include "engine/SdlRenderer.h"
#include "matchday/MatchScreen.h"
#include "scenes/Scenes.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {
// A new career, played on from its main screen. A step that cannot be taken is noted in
// `error` (with what the screen shows), and every later step is skipped: a bench that loses its
// way ends with the reason instead of waiting for ever.
struct Career : BenchCareer {
    std::string error;
    MatchScreen& match() { return *d->find("MatchScreen")->getComponent<MatchScreen>(); }
    bool over() { return d->visible("MatchScreen/continueButton"); }
    bool tap(const std::string& path) {
        std::string why;
        if (error.empty() && !d->tap(path, &why)) error = why + "\n" + d->dump();
        return error.empty();
    }

    // From the main screen of a match day to the running clock at speed 6.
    void kickOff() {
        tap("MainScreen/nextDay");
        if (d->visible("LowEnergyScreen/Hide")) tap("LowEnergyScreen/Hide");
        tap("PreGameScreen/showTable");
        tap("TableScreen/lowerRightButton");
        tap("MatchScreen/speed3x");
        tap("MatchScreen/setSpeed");
    }
    void toMatchDay() {
        while (error.empty() && d->text("MainScreen/nextButtonText") != "PLAY GAME")
            tap("MainScreen/nextDay");
    }
    // Plays the rest of the match (at most an hour of game time) and goes on to the next
    // day's main screen.
    int playOn() {
        int frames = 0;
        for (; error.empty() && !over(); ++frames)
            if (frames < 30 * 3600)
                d->frames(1);
            else
                error = "the match never ended\n" + d->dump();
        return frames;
    }
    int finishMatch() {
        int frames = playOn();
        tap("MatchScreen/continueButton");
        // An interstitial may follow a match.
        if (d->visible("AdOverlay/closeAd")) tap("AdOverlay/closeAd");
        tap("PostGameScreen/showTable");
        tap("TableScreen/lowerRightButton");
        return frames;
    }
};

// One frame while the match runs: the clock moves every frame at speed 6, with the chances'
// waits in between. `draw` adds the software renderer at 540 x 960.
void matchFrames(benchmark::State& state, bool draw) {
    Career c;
    c.toMatchDay();
    c.kickOff();
    League::Match fixture;
    for (const auto& m : Game::game()->currentLeague->getTodaysMatches().matches)
        if (m.team1 == Game::game()->currentTeam || m.team2 == Game::game()->currentTeam) fixture = m;
    SoftwareSurface out;
    SdlRenderer r(out.r);
    for (auto _ : state) {
        if (c.over()) {
            state.PauseTiming();
            c.match().playMatch(fixture); // the same fixture again: the day is not closed
            c.match().setSpeed(6);
            state.ResumeTiming();
        }
        c.d->frames(1);
        if (draw) r.render(c.d->engine().drawList());
    }
}

void BM_MatchFrame(benchmark::State& state) {
    matchFrames(state, false);
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

void BM_MatchFrameWithSoftwareDraw(benchmark::State& state) {
    matchFrames(state, true);
}
BENCHMARK(BM_MatchFrameWithSoftwareDraw)->Unit(benchmark::kMicrosecond);

// The kick-off at speed 6 to the final whistle, headless.
void BM_WholeMatchAtSpeed6(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto c = std::make_unique<Career>();
        c->toMatchDay();
        c->kickOff();
        state.ResumeTiming();
        frames = c->playOn();
        state.PauseTiming();
        if (!c->error.empty()) {
            state.SkipWithError(c->error.c_str());
            break;
        }
        c.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["game_s"] = frames / 30.0;
}
BENCHMARK(BM_WholeMatchAtSpeed6)->Unit(benchmark::kMillisecond);

// A new career's first season through the screens: every free day, every match at speed 6,
// every save, up to the season review. A tap that finds no button ends it with the reason
// rather than waiting for ever.
void BM_WholeSeason(benchmark::State& state) {
    int matches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto c = std::make_unique<Career>();
        state.ResumeTiming();
        matches = 0;
        while (c->error.empty() && !c->d->visible("EndOfSeasonScreen/advance")) {
            if (c->d->text("MainScreen/nextButtonText") == "PLAY GAME") {
                c->kickOff();
                c->finishMatch();
                ++matches;
            } else {
                c->tap("MainScreen/nextDay");
            }
        }
        state.PauseTiming();
        if (!c->error.empty()) {
            state.SkipWithError(("after " + std::to_string(matches) + " matches: " + c->error).c_str());
            break;
        }
        c.reset();
        state.ResumeTiming();
    }
    state.counters["matches"] = matches;
}
BENCHMARK(BM_WholeSeason)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char** argv) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(0);
    SdlRenderer::initFonts();
    Log::setEcho(false);
    registerGameScenes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    SdlRenderer::closeFonts();
    SDL_Quit();
}
