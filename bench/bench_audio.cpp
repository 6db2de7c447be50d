// The sounds' costs: making each clip (the work one early frame does), starting a sound (what
// a frame that plays one pays) and mixing one device buffer of eight voices (SDL's thread).
#include "engine/Audio.h"
#include "engine/Platform.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
void BM_MakeClip(benchmark::State& state) {
    const auto s = static_cast<Sound>(state.range(0));
    state.SetLabel(soundName(s));
    for (auto _ : state)
        benchmark::DoNotOptimize(synth::make(s, Audio::kRate));
}
BENCHMARK(BM_MakeClip)->DenseRange(0, kSoundCount - 1)->Unit(benchmark::kMicrosecond);

// With the dummy driver's device open and the clips made, as in the game after its first frames.
void BM_StartASound(benchmark::State& state) {
    char tmpl[] = "/tmp/pl-bench-audio-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    Platform::setDataDir(dir);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    Audio::open();
    Audio::waitUntilReady();
    for (int i = 0; i < 3 + kSoundCount; ++i)
        Audio::update();
    for (auto _ : state)
        Audio::play(Sound::cheer);
    Audio::close();
    Audio::takeStarted();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartASound)->Unit(benchmark::kMicrosecond);

void BM_MixABuffer(benchmark::State& state) {
    const auto cheer = synth::make(Sound::cheer, Audio::kRate);
    std::vector<int16_t> out(512);
    Mixer m;
    for (auto _ : state) {
        if (m.playing() < Mixer::kVoices)
            for (int i = m.playing(); i < Mixer::kVoices; ++i)
                m.start(&cheer, i * 100);
        m.mix(out.data(), static_cast<int>(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixABuffer)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
