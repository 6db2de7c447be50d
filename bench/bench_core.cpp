// The career's hot spots: the save the user should never notice, the load at start-up, and
// the schedule and season work behind the day loop.
#include "core/Game.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "save/SaveLoad.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {
// A running career: four leagues of twelve with their schedules, some thirty days in.
struct Career {
    std::filesystem::path dir;
    std::unique_ptr<Game> game = std::make_unique<Game>();
    std::unique_ptr<SaveLoad> saver = std::make_unique<SaveLoad>();

    Career() {
        // The process id keeps benches running at the same time out of each other's saves.
        dir = std::filesystem::temp_directory_path() / ("pl_bench_core_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Platform::setDataDir(dir.string());
        Log::setEcho(false);
        // The same seed for every career, so that each bench and each run starts from the same
        // draws.
        Random::seed(11);
        game->awake();
        saver->awake();
        game->playerSprites = {"kitRed", "kitBlue", "kitGreen", "kitWhite"};
        const std::pair<const char*, int> leagues[] = {
            {"First", 40}, {"Second", 32}, {"Third", 24}, {"Fourth", 16}};
        for (auto [name, difficulty] : leagues)
            game->leagues.push_back(std::make_shared<League>(name, difficulty, 20, 10));
        game->generateLeagues();
        // advanceDay ends with a save, so the days played below would each wait for a flush to the
        // disk. It is off for them and on again before the timing.
        SaveLoad::setSyncToDisk(false);
        game->startNewGame(Player::Contract(game->leagues[2]->teams[5], 12, 6), "Bench");
        while (game->day < 30) {
            // A day on which the player's team plays is not simulated: it only goes by through
            // advanceDay, which also brings the loop to its end at day 30.
            if (!game->currentLeague->teamHasGameAtDay(game->day, game->currentTeam))
                game->currentLeague->simulateTodaysGames(game->day);
            game->advanceDay();
        }
        SaveLoad::setSyncToDisk(true);
        Log::clear();
    }
    ~Career() {
        // The saver and the game go before the directory their files are in.
        saver.reset();
        game.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_SaveGame(benchmark::State& state) {
    Career c;
    SaveLoad::setSyncToDisk(state.range(0) != 0);
    for (auto _ : state) {
        c.saver->SaveGame(*c.game);
        Log::clear();
    }
    // The setting is static and outlives the career, so flushing is put back on after the run with
    // 0.
    SaveLoad::setSyncToDisk(true);
    // Read while the career lives, since its destructor removes the directory; file_size throws if
    // no save was written.
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(c.dir / "savefile.gd"));
}
BENCHMARK(BM_SaveGame)->ArgName("flush")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Encode(benchmark::State& state) {
    Career c;
    // Filled once outside the loop, so only the encoding is timed.
    GameSave save{c.game->player, c.game->leagues,       c.game->year,       c.game->day,
                  c.game->season, c.game->currentLeague, c.game->currentTeam};
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveLoad::encode(save));
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);

void BM_LoadGame(benchmark::State& state) {
    Career c;
    c.saver->SaveGame(*c.game);
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.saver->LoadGame(*c.game));
        Log::clear();
    }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);

void BM_GenerateSchedule12(benchmark::State& state) {
    Career c;
    League& league = *c.game->leagues[0];
    for (auto _ : state) {
        league.generateSchedule();
        benchmark::DoNotOptimize(league.schedule.data());
    }
}
BENCHMARK(BM_GenerateSchedule12)->Unit(benchmark::kMicrosecond);

void BM_NewSeason(benchmark::State& state) {
    Career c;
    // No matches are played in between: each pass starts from the career the last one left.
    for (auto _ : state)
        c.game->newSeason();
}
BENCHMARK(BM_NewSeason)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
