#pragma once
// The game's sounds: made here in code (no recorded assets), mixed by our own small mixer and
// played through SDL's audio device. The device sleeps (paused) whenever nothing plays.
//
// Headless (the runner, tests) SDL's dummy driver plays to nowhere, and what was started is
// kept in a list the runner's `state` reads, so a scenario can check that a goal cheers.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class Sound { whistle, kick, net, cheer, miss, tap, coins };
inline constexpr int kSoundCount = 7;
// The name `state` lists it by ("whistle", "kick", ...).
const char* soundName(Sound s);

// The synthesised clips: mono, samples in [-1, 1], at `rate` frames per second. The same
// sound and rate give the same samples every time (no draw from the game's generator).
namespace synth {
std::vector<float> make(Sound s, int rate);
// Every clip peaks at this, so two clips at their loudest moments still sum to full scale.
inline constexpr float kPeak = 0.5f;
} // namespace synth

// Sums the voices that play into 16-bit mono. However many loud clips meet, the sum never
// clips: a limiter takes the gain down at once where the sum would pass the ceiling and lets
// it back up slowly, so one clip alone (or two, see synth::kPeak) passes unchanged.
class Mixer {
public:
    static constexpr int kVoices = 8;
    static constexpr float kCeiling = 0.98f;
    // The clip must outlive its voice; delayFrames of silence come first. With every voice
    // busy, the voice nearest its end gives way.
    void start(const std::vector<float>* clip, int delayFrames = 0);
    void mix(int16_t* out, int frames);
    bool idle() const;
    void stopAll();
    int playing() const;

private:
    struct Voice {
        const std::vector<float>* clip = nullptr;
        long pos = 0; // negative while the delay runs
    };
    std::array<Voice, kVoices> voices_{};
    float gain_ = 1;
};

class Audio {
public:
    static constexpr int kRate = 22050;
    // Opens the output device, paused. False when there is none (sounds are then only listed).
    // Opening again is harmless.
    static bool open();
    static void close();
    static bool isOpen();
    // Starts a sound (after delaySeconds), unless the Sound switch is off. The clip is made the
    // first time it is asked for.
    static void play(Sound s, float delaySeconds = 0);
    // A short buzz of the phone where it can (the browser's vibrate), under the Sound switch.
    static void buzz(int milliseconds);
    // The Sound switch, kept in the preferences ("sound"); on unless turned off.
    static bool enabled();
    static void setEnabled(bool on);
    // The names of the sounds started since the last call (at most kKept, the latest).
    static std::vector<std::string> takeStarted();
    static constexpr size_t kKept = 64;
    // Once per frame: pauses the device once its voices have run out, and from the fourth
    // frame after opening makes one clip a frame until all are made.
    static void update();
    // Whether the device is running (not paused), and whether any voice still sounds.
    static bool deviceRunning();
    static bool busy();
    // How many buzzes were asked for and let through (tests; nothing vibrates off the web).
    static int buzzes();
    static int clipsMade();
};
