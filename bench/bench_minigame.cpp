// One frame of a running mini-game event: the ball in flight, every player steering on its
// intercept course, the physics step with its contacts, and the draw list.
#include "engine/Camera.h"
#include "engine/Driver.h"
#include "engine/Log.h"
#include "minigame/Ball.h"
#include "minigame/Intercept.h"
#include "minigame/MatchEvent.h"
#include "scenes/MiniGameCommands.h"
#include "scenes/MiniGameScene.h"
#include "scenes/Scenes.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

struct Running {
    std::string dir = (std::filesystem::temp_directory_path() / "pitchlife_bench_minigame").string();
    std::unique_ptr<Driver> d;
    MiniGameStarter* starter = nullptr;

    Running() {
        Log::setEcho(false);
        registerGameScenes();
        std::filesystem::create_directories(dir);
        d = std::make_unique<Driver>(dir, 1, kMiniGameScene);
        d->start();
        starter = d->find("MiniGameMenu")->getComponent<MiniGameStarter>();
        starter->opponentLeague = 0; // the quickest players: the most steering
    }
    ~Running() {
        d.reset();
        std::filesystem::remove_all(dir);
    }
    // A pass with six or seven players in flight; a new one when the last has its outcome.
    void keepBallInFlight() {
        MatchEvent* ev = MatchEvent::ev();
        Ball* b = ev->ball.get();
        if (b && b->inPlay && ev->gameObject()->activeSelf()) return;
        while (starter->eventRunning())
            d->frames(1);
        starter->startPass();
        d->frames(1);
        if (auto choice = miniGameChooseKick()) miniGameKick(*d, choice->target, 0.5f);
    }
};

void BM_MiniGameFrame(benchmark::State& state) {
    Running r;
    for (auto _ : state) {
        state.PauseTiming();
        r.keepBallInFlight();
        state.ResumeTiming();
        r.d->frames(1);
    }
    state.counters["players"] = double(MatchEvent::ev()->players.size());
}
BENCHMARK(BM_MiniGameFrame)->Unit(benchmark::kMicrosecond);

// The same without input routing, layout and the draw list: updates, physics, contacts.
void BM_MiniGameSceneStep(benchmark::State& state) {
    Running r;
    for (auto _ : state) {
        state.PauseTiming();
        r.keepBallInFlight();
        state.ResumeTiming();
        r.d->scene()->step(Engine::kFrameTime);
    }
}
BENCHMARK(BM_MiniGameSceneStep)->Unit(benchmark::kMicrosecond);

// A frame while the curve is chosen: the marker swings and the dotted preview of the flight
// is stepped forward and laid out again.
void BM_MiniGameCurveChoiceFrame(benchmark::State& state) {
    Running r;
    r.starter->startShot();
    r.d->frames(1);
    Ball* b = MatchEvent::ev()->ball.get();
    Vec2 at = Camera::main()->worldToScreen(b->gameObject()->worldPosition());
    r.d->press({at.x, at.y + 100});
    r.d->move({at.x, at.y + 500});
    r.d->release({at.x, at.y + 500});
    if (!b->waitForCurveClick) state.SkipWithError("the ball did not wait for the curve");
    for (auto _ : state)
        r.d->frames(1);
}
BENCHMARK(BM_MiniGameCurveChoiceFrame)->Unit(benchmark::kMicrosecond);

void BM_InterceptCourse(benchmark::State& state) {
    Vec3 target{3, 4, 0}, speed{1.5f, -0.5f, 0}, from{-2, -1, 0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalculateInterceptCourse(target, speed, from, 1.4f));
        from.x += 1e-6f;
    }
}
BENCHMARK(BM_InterceptCourse);

} // namespace

BENCHMARK_MAIN();
