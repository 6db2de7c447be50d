#pragma once
// The game's sounds: made here in code (no recorded assets), mixed by our own small mixer and
// played through SDL's audio device. The device sleeps whenever nothing plays.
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
    // On threaded platforms a keeper thread opens the device when a sound comes and closes it
    // after kIdleClose seconds of silence; the answer is then true and waitUntilReady() tells
    // whether a driver was found.
    static bool open();
    static bool waitUntilReady();
    static void close();
    // Whether the device is open now.
    static bool isOpen();
    static constexpr float kIdleClose = 3;
    static void setIdleClose(float seconds);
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
    // Once per frame: from the fourth frame after opening makes one clip a frame until all
    // are made; where there is no keeper, pauses the device once its voices have run out.
    static void update();
    // Whether the device is open and running (not paused), and whether the frames must go on
    // for the device's sake (only where they pause it).
    static bool deviceRunning();
    static bool busy();
    // How many buzzes were asked for and let through (tests; nothing vibrates off the web).
    static int buzzes();
    static int clipsMade();
    // Frames of sound the device has played so far.
    static long mixedFrames();
};
