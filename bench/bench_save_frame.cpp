// The frame's share of a save: Game::advanceDay (the day's end and its save) timed call by
// call on a career in a data directory on the disk, with the save written and flushed on the
// frame (sync) and by the writer thread (background). Counters: the longest call and the
// median, in milliseconds. The data directory is under BENCH_DATA_DIR (default /tmp): on a
// memory file system the flush costs nothing and the figures say little.
#include "core/Game.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "save/SaveLoad.h"
#include "scenes/GameData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {
void BM_DayEndWithItsSave(benchmark::State& state) {
    const bool background = state.range(0) != 0;
    const char* base = std::getenv("BENCH_DATA_DIR");
    std::string tmpl = std::string(base ? base : "/tmp") + "/pl_bench_save_XXXXXX";
    const std::string dir = ::mkdtemp(tmpl.data()) ? tmpl : "/tmp";
    Log::setEcho(false);
    Platform::setDataDir(dir);
    SaveLoad::setBackgroundWrites(background);
    {
        Game game;
        game.awake();
        SaveLoad saver;
        saver.awake();
        game.leagues = gamedata::leagues();
        game.playerSprites = {"kit"};
        game.generateLeagues();
        game.startNewGame(Player::Contract(game.leagues.back()->teams[3], 8, 4), "Bench");
        saver.finishWrites();
        std::vector<double> ms;
        for (auto _ : state) {
            auto t0 = std::chrono::steady_clock::now();
            game.advanceDay();
            saver.update(0); // what the next frame does with the writer's answers
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            // A day a frame at most, as the day loop goes: 33 ms apart.
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::milliseconds(33));
            state.ResumeTiming();
        }
        saver.finishWrites();
        std::sort(ms.begin(), ms.end());
        state.counters["longest_ms"] = ms.empty() ? 0 : ms.back();
        state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    }
    SaveLoad::setBackgroundWrites(false);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DayEndWithItsSave)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"background"})
    ->Iterations(150)
    ->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
