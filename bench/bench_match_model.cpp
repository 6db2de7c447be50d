// The match's rules alone: a whole match on MatchModel at speed 6 with no screen and no scene,
// stepped at 30 frames a second, its mini-game events answered at once. What remains of a
// match frame's cost once the view is gone.
#include "core/MatchModel.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {
struct Career {
    GameSave save;
    std::shared_ptr<Team> home = std::make_shared<Team>("Home", 24, "kitRed");
    std::shared_ptr<Team> away = std::make_shared<Team>("Away", 27, "kitBlue");
    Career() {
        save.currentTeam = home;
        save.player->contract = Player::Contract(home, 7, 4);
        save.player->seasonStats.push_back(std::make_shared<Player::Stats>("League", "Home"));
    }
};

void BM_WholeMatchOnTheModel(benchmark::State& state) {
    Random::seed(1);
    int frames = 0;
    bool shotIn = false;
    for (auto _ : state) {
        state.PauseTiming();
        Log::clear(); // the lines of the energy taken, kept by the capture
        Career c;
        MatchModel m;
        m.commentary = {{"attacks"}, {"goes on"}, {"scores"}, {"misses"}};
        m.secondsPerStep = 0.03f; // as the match screen is laid out
        // Passes and shots alternate between success and failure.
        m.handOver = [&shotIn](MatchEventBase::Type, const std::shared_ptr<Team>&,
                               const std::shared_ptr<Team>&, const std::function<void(bool)>& answer) {
            shotIn = !shotIn;
            answer(shotIn);
            return true;
        };
        state.ResumeTiming();
        m.setUp(League::Match(0, c.home, c.away), c.save);
        m.start(MatchModel::kSpeed3);
        for (frames = 0; !m.over(); ++frames)
            m.advance(1.0f / 30);
        benchmark::DoNotOptimize(m.scoreHome());
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_WholeMatchOnTheModel)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv) {
    Log::setEcho(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
