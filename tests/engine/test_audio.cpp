#include "engine/Audio.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Random.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {
constexpr Sound kAll[] = {Sound::whistle, Sound::kick, Sound::net,  Sound::cheer,
                          Sound::miss,    Sound::tap,  Sound::coins};

int16_t asSample(float x) {
    return static_cast<int16_t>(std::lrint(x * 32767.0f));
}

std::vector<int16_t> mixAll(Mixer& m, size_t frames) {
    std::vector<int16_t> out(frames);
    m.mix(out.data(), static_cast<int>(frames));
    return out;
}

int peakOf(const std::vector<int16_t>& v) {
    int p = 0;
    for (int16_t s : v)
        p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
}
} // namespace

// Each clip is loud enough to hear, never louder than its share of the mix, starts and ends
// at rest (no click), and is the same every time without touching the game's draws.
TEST(Synth, EveryClipIsCleanBoundedAndRepeatable) {
    struct Length {
        Sound s;
        float min, max; // seconds
    };
    const Length lengths[] = {{Sound::whistle, 0.3f, 1.0f}, {Sound::kick, 0.05f, 0.3f},
                              {Sound::net, 0.2f, 1.0f},     {Sound::cheer, 1.0f, 3.0f},
                              {Sound::miss, 0.4f, 1.5f},    {Sound::tap, 0.01f, 0.1f},
                              {Sound::coins, 0.2f, 1.0f}};
    auto strict = std::make_unique<ScriptedRandom>(true);
    ScriptedRandom* script = strict.get();
    auto previous = Random::install(std::move(strict));
    for (const Length& l : lengths) {
        SCOPED_TRACE(soundName(l.s));
        const auto x = synth::make(l.s, Audio::kRate);
        const float seconds = static_cast<float>(x.size()) / Audio::kRate;
        EXPECT_GE(seconds, l.min);
        EXPECT_LE(seconds, l.max);
        float peak = 0;
        for (float v : x) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_LE(peak, synth::kPeak + 1e-6f);
        EXPECT_GE(peak, synth::kPeak * 0.99f);
        EXPECT_LT(std::fabs(x.front()), 0.01f);
        EXPECT_LT(std::fabs(x.back()), 0.01f);
        EXPECT_EQ(x, synth::make(l.s, Audio::kRate));
    }
    EXPECT_EQ(script->draws(), 0);
    Random::install(std::move(previous));
}

TEST(Synth, SoundsAreNamedAsTheRunnerListsThem) {
    std::vector<std::string> names;
    for (Sound s : kAll)
        names.emplace_back(soundName(s));
    EXPECT_EQ(names, (std::vector<std::string>{"whistle", "kick", "net", "cheer", "miss", "tap", "coins"}));
}

TEST(Mixer, OneClipAlonePassesUnchanged) {
    for (Sound s : kAll) {
        SCOPED_TRACE(soundName(s));
        const auto clip = synth::make(s, Audio::kRate);
        Mixer m;
        m.start(&clip);
        const auto out = mixAll(m, clip.size() + 10);
        for (size_t i = 0; i < clip.size(); ++i)
            ASSERT_EQ(out[i], asSample(clip[i])) << "frame " << i;
        EXPECT_EQ(out.back(), 0);
        EXPECT_TRUE(m.idle());
    }
}

// However many loud sounds meet, the sum stays under the ceiling (never pinned at full
// scale), and the loud part is still loud: the limiter turns down, it does not silence.
TEST(Mixer, LoudSumsStayInRange) {
    const std::vector<float> fullScale(4000, 1.0f), fullNegative(4000, -1.0f);
    std::vector<std::vector<float>> clips;
    for (Sound s : kAll)
        clips.push_back(synth::make(s, Audio::kRate));
    struct Case {
        const char* name;
        std::vector<const std::vector<float>*> voices;
    };
    const auto& cheer = clips[static_cast<size_t>(Sound::cheer)];
    const auto& whistle = clips[static_cast<size_t>(Sound::whistle)];
    std::vector<Case> cases = {
        {"whistle and cheer", {&whistle, &cheer}},
        {"every sound at once", {}},
        {"eight cheers together", std::vector<const std::vector<float>*>(8, &cheer)},
        {"eight full-scale constants", std::vector<const std::vector<float>*>(8, &fullScale)},
        {"full scale both ways in turn", {&fullScale, &fullNegative, &fullScale}},
    };
    for (const auto& c : clips)
        cases[1].voices.push_back(&c);
    const int ceiling = static_cast<int>(Mixer::kCeiling * 32767.0f) + 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer m;
        int delay = 0;
        for (const auto* v : c.voices) {
            m.start(v, c.voices.size() == 3 ? delay : 0);
            delay += 1000;
        }
        const auto out = mixAll(m, 3 * Audio::kRate);
        EXPECT_LE(peakOf(out), ceiling);
        EXPECT_GE(peakOf(out), static_cast<int>(0.45f * 32767.0f));
    }
}

TEST(Mixer, ADelayedSoundStartsOnItsFrame) {
    const std::vector<float> clip(100, 0.25f);
    Mixer m;
    m.start(&clip, 300);
    EXPECT_FALSE(m.idle());
    const auto out = mixAll(m, 500);
    for (size_t i = 0; i < 300; ++i)
        ASSERT_EQ(out[i], 0) << i;
    EXPECT_EQ(out[300], asSample(0.25f));
    EXPECT_EQ(out[399], asSample(0.25f));
    EXPECT_EQ(out[400], 0);
    EXPECT_TRUE(m.idle());
}

// With every voice taken, a new sound is heard at once in place of the one nearest its end.
TEST(Mixer, ANewSoundTakesTheVoiceNearestItsEnd) {
    const std::vector<float> longQuiet(10000, 0.0f), shortQuiet(50, 0.0f), beep(20, 0.3f);
    Mixer m;
    m.start(&shortQuiet);
    for (int i = 1; i < Mixer::kVoices; ++i)
        m.start(&longQuiet);
    EXPECT_EQ(m.playing(), Mixer::kVoices);
    m.start(&beep);
    const auto out = mixAll(m, 60);
    EXPECT_EQ(out[0], asSample(0.3f));
    EXPECT_EQ(out[19], asSample(0.3f));
    EXPECT_EQ(out[20], 0);
    EXPECT_EQ(m.playing(), Mixer::kVoices - 1); // the long ones go on
}

// The service on SDL's dummy driver: sounds are listed, the device opens for them and closes
// once they have played out; the Sound switch silences everything and is kept.
class AudioService : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/pl-audio-XXXXXX";
        dir = ::mkdtemp(tmpl);
        Platform::setDataDir(dir.string());
        Prefs::reload();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        Audio::setIdleClose(0.1f);
        Audio::takeStarted();
    }
    void TearDown() override {
        Audio::close();
        Audio::setIdleClose(Audio::kIdleClose);
        Audio::takeStarted();
        std::filesystem::remove_all(dir);
        Prefs::reload();
    }
    // Whether `done` comes true within the limit (SDL's thread plays in real time).
    template <class F> static bool within(std::chrono::milliseconds limit, F done) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    static size_t frames(Sound s) { return synth::make(s, Audio::kRate).size(); }
    // Under node (the web build's tests) there is no audio at all, and the browser's device is
    // fed by the page's own event loop, which these waits would block.
    static bool hasDevice() {
#ifdef __EMSCRIPTEN__
        return false;
#else
        return true;
#endif
    }
    std::filesystem::path dir;
};

TEST_F(AudioService, TheDeviceOpensForSoundsAndClosesAfterThem) {
    if (!hasDevice()) GTEST_SKIP() << "no sound device here";
    ASSERT_TRUE(Audio::open());
    ASSERT_TRUE(Audio::waitUntilReady()) << SDL_GetError();
    EXPECT_TRUE(Audio::open()); // again: harmless
    EXPECT_FALSE(Audio::isOpen()) << "nothing plays yet";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const long before = Audio::mixedFrames();
        Audio::play(Sound::tap);
        Audio::play(Sound::kick, 0.05f);
        const long played =
            static_cast<long>(std::max(frames(Sound::tap), frames(Sound::kick) + Audio::kRate / 20));
        EXPECT_TRUE(within(std::chrono::seconds(5), [&] { return Audio::mixedFrames() - before >= played; }));
        EXPECT_TRUE(within(std::chrono::seconds(5), [] { return !Audio::isOpen(); }));
        EXPECT_FALSE(Audio::deviceRunning());
    }
    EXPECT_EQ(Audio::takeStarted(), (std::vector<std::string>{"tap", "kick", "tap", "kick"}));
    EXPECT_TRUE(Audio::takeStarted().empty());
}

// The clips are made in the frames after opening, not in the frame that first plays one.
TEST_F(AudioService, TheClipsAreReadyAFewFramesAfterOpening) {
    if (!hasDevice()) GTEST_SKIP() << "no sound device here";
    ASSERT_TRUE(Audio::open());
    for (int frame = 0; frame < 3 + kSoundCount; ++frame)
        Audio::update();
    EXPECT_EQ(Audio::clipsMade(), kSoundCount);
}

TEST_F(AudioService, WithoutADeviceSoundsAreStillListed) {
    Audio::play(Sound::cheer);
    Audio::play(Sound::coins, 1.0f);
    EXPECT_FALSE(Audio::isOpen());
    EXPECT_EQ(Audio::takeStarted(), (std::vector<std::string>{"cheer", "coins"}));
}

TEST_F(AudioService, TheListKeepsTheLatestSounds) {
    for (size_t i = 0; i < Audio::kKept + 10; ++i)
        Audio::play(i % 2 ? Sound::tap : Sound::kick);
    Audio::play(Sound::whistle);
    const auto heard = Audio::takeStarted();
    ASSERT_EQ(heard.size(), Audio::kKept);
    EXPECT_EQ(heard.back(), "whistle");
}

TEST_F(AudioService, TheSoundSwitchSilencesAndIsKept) {
    if (!hasDevice()) GTEST_SKIP() << "no sound device here";
    ASSERT_TRUE(Audio::open());
    ASSERT_TRUE(Audio::waitUntilReady()) << SDL_GetError();
    EXPECT_TRUE(Audio::enabled()); // on by default
    Audio::play(Sound::cheer);
    ASSERT_TRUE(within(std::chrono::seconds(5), [] { return Audio::isOpen(); }));
    Audio::setEnabled(false);
    // The cheer stops with the switch: the device closes long before its two seconds.
    EXPECT_TRUE(within(std::chrono::milliseconds(1000), [] { return !Audio::isOpen(); }));
    const int buzzes = Audio::buzzes();
    Audio::play(Sound::net);
    Audio::buzz(100);
    EXPECT_EQ(Audio::buzzes(), buzzes);
    EXPECT_EQ(Audio::takeStarted(), (std::vector<std::string>{"cheer"}));
    Prefs::reload();
    EXPECT_FALSE(Audio::enabled());
    Audio::setEnabled(true);
    Prefs::reload();
    EXPECT_TRUE(Audio::enabled());
    Audio::buzz(100);
    EXPECT_EQ(Audio::buzzes(), buzzes + 1);
}
