#include "engine/Audio.h"

#include "engine/Prefs.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <numbers>
#include <thread>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

const char* soundName(Sound s) {
    switch (s) {
    case Sound::whistle:
        return "whistle";
    case Sound::kick:
        return "kick";
    case Sound::net:
        return "net";
    case Sound::cheer:
        return "cheer";
    case Sound::miss:
        return "miss";
    case Sound::tap:
        return "tap";
    case Sound::coins:
        return "coins";
    }
    return "";
}

// --- the clips ---------------------------------------------------------------------------

namespace synth {
namespace {
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Its own small generator: making a clip must not move the game's draws.
struct Noise {
    uint32_t s;
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
    float in(float a, float b) { return a + (b - a) * (next() * 0.5f + 0.5f); }
};

// A one-pole low-pass whose corner is about `hz`.
struct LowPass {
    float k, y = 0;
    LowPass(float hz, int rate) : k(1 - std::exp(-kTau * hz / static_cast<float>(rate))) {}
    float operator()(float x) { return y += k * (x - y); }
};

float decay(float t, float tau) {
    return std::exp(-t / tau);
}

// 0 to 1 over `len` seconds, eased.
float rise(float t, float len) {
    if (t >= len) return 1;
    const float u = t / len;
    return u * u * (3 - 2 * u);
}

// A crowd: many voices on rough (saw) tones around their own pitch, each gliding by `glide`
// over the clip, through a low-pass, over a roar of filtered noise.
void crowd(std::vector<float>& out, int rate, uint32_t seed, int voices, float lowHz, float highHz,
           float glide, float cutoff, float roar) {
    Noise n{seed};
    const size_t len = out.size();
    const float dur = static_cast<float>(len) / static_cast<float>(rate);
    for (int v = 0; v < voices; ++v) {
        const float f0 = n.in(lowHz, highHz);
        const float onset = n.in(0.0f, dur * 0.15f);
        const float vibRate = n.in(4.0f, 7.0f), vibDepth = n.in(0.01f, 0.03f);
        const float level = n.in(0.5f, 1.0f);
        float phase = n.in(0.0f, 1.0f);
        LowPass lp(cutoff, rate), lp2(cutoff, rate);
        // The vibrato by rotation rather than a sine per sample: a crowd is many voices long.
        const float step = kTau * vibRate / static_cast<float>(rate);
        const float cs = std::cos(step), sn = std::sin(step);
        float vs = 0, vc = 1;
        const float perFrame = f0 / static_cast<float>(rate), glidePerFrame = glide / static_cast<float>(len);
        const size_t from = static_cast<size_t>(onset * static_cast<float>(rate));
        for (size_t i = from; i < len; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(rate);
            phase += perFrame * (1 + glidePerFrame * static_cast<float>(i)) * (1 + vibDepth * vs);
            if (phase >= 1) phase -= 1;
            const float nextS = vs * cs + vc * sn;
            vc = vc * cs - vs * sn;
            vs = nextS;
            const float on = rise(t - onset, 0.12f);
            out[i] += level * on * lp2(lp(2 * phase - 1));
        }
    }
    LowPass body(cutoff * 1.5f, rate);
    const float scale = static_cast<float>(voices) * 0.35f * roar;
    for (size_t i = 0; i < len; ++i)
        out[i] += scale * body(n.next());
}

void fadeEnds(std::vector<float>& x, int rate, float inSeconds, float outSeconds) {
    const size_t in = std::min(x.size(), static_cast<size_t>(inSeconds * static_cast<float>(rate)) + 1);
    const size_t out = std::min(x.size(), static_cast<size_t>(outSeconds * static_cast<float>(rate)) + 1);
    for (size_t i = 0; i < in; ++i)
        x[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i)
        x[x.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void normalise(std::vector<float>& x) {
    float peak = 0;
    for (float v : x)
        peak = std::max(peak, std::fabs(v));
    if (peak <= 0) return;
    const float g = kPeak / peak;
    for (float& v : x)
        v *= g;
}
} // namespace

std::vector<float> make(Sound s, int rate) {
    const float r = static_cast<float>(rate);
    auto clip = [&](float seconds) { return std::vector<float>(static_cast<size_t>(seconds * r)); };
    auto time = [&](size_t i) { return static_cast<float>(i) / r; };
    std::vector<float> x;
    switch (s) {
    case Sound::whistle: {
        // A pea whistle: a high tone trilled by the pea, with some breath in it.
        x = clip(0.6f);
        Noise n{11};
        LowPass breath(6000, rate);
        float phase = 0;
        for (size_t i = 0; i < x.size(); ++i) {
            const float t = time(i);
            const float trill = std::sin(kTau * 27 * t);
            phase += (2900 + 160 * trill) / r;
            phase -= std::floor(phase);
            const float tone = std::sin(kTau * phase) + 0.2f * std::sin(2 * kTau * phase);
            x[i] = (0.8f + 0.2f * trill) * tone + 0.12f * breath(n.next());
        }
        fadeEnds(x, rate, 0.02f, 0.08f);
        break;
    }
    case Sound::kick: {
        // A thump that drops in pitch, with the click of the boot on the ball.
        x = clip(0.16f);
        Noise n{23};
        LowPass click(3000, rate);
        float phase = 0;
        for (size_t i = 0; i < x.size(); ++i) {
            const float t = time(i);
            phase += (55 + 120 * decay(t, 0.025f)) / r;
            x[i] = std::sin(kTau * phase) * decay(t, 0.045f) + 0.7f * click(n.next()) * decay(t, 0.006f);
        }
        fadeEnds(x, rate, 0.001f, 0.02f);
        break;
    }
    case Sound::net: {
        // The swish of the net: a band of noise that swells at once and dies away, shaken.
        x = clip(0.55f);
        Noise n{37};
        LowPass hi(3500, rate), lo(500, rate);
        for (size_t i = 0; i < x.size(); ++i) {
            const float t = time(i);
            const float v = n.next();
            const float band = hi(v) - lo(v);
            const float shake = 1 + 0.4f * decay(t, 0.12f) * std::sin(kTau * 38 * t);
            x[i] = band * rise(t, 0.012f) * decay(t, 0.14f) * shake;
        }
        fadeEnds(x, rate, 0.002f, 0.05f);
        break;
    }
    case Sound::cheer: {
        // The crowd rises, holds and falls away.
        x = clip(2.2f);
        crowd(x, rate, 41, 14, 200, 480, 0.12f, 1400, 1.0f);
        const float dur = time(x.size());
        for (size_t i = 0; i < x.size(); ++i) {
            const float t = time(i);
            x[i] *= rise(t, 0.3f) * (t < dur - 0.9f ? 1.0f : decay(t - (dur - 0.9f), 0.3f));
        }
        fadeEnds(x, rate, 0.005f, 0.1f);
        break;
    }
    case Sound::miss: {
        // The crowd's groan: low voices sinking.
        x = clip(1.0f);
        crowd(x, rate, 53, 10, 190, 330, -0.3f, 700, 0.6f);
        for (size_t i = 0; i < x.size(); ++i) {
            const float t = time(i);
            x[i] *= rise(t, 0.1f) * decay(t, 0.45f);
        }
        fadeEnds(x, rate, 0.005f, 0.1f);
        break;
    }
    case Sound::tap: {
        // A short, soft click.
        x = clip(0.05f);
        for (size_t i = 0; i < x.size(); ++i) {
            const float t = time(i);
            x[i] = std::sin(kTau * 1500 * t) * decay(t, 0.008f) +
                   0.3f * std::sin(kTau * 3100 * t) * decay(t, 0.004f);
        }
        fadeEnds(x, rate, 0.001f, 0.01f);
        break;
    }
    case Sound::coins: {
        // Two bright pings, the second higher, and a clink of metal.
        x = clip(0.65f);
        struct Ping {
            float at, hz, tau, level;
        };
        for (Ping p : {Ping{0.0f, 988, 0.05f, 0.8f}, Ping{0.085f, 1319, 0.16f, 1.0f},
                       Ping{0.2f, 2637, 0.05f, 0.35f}, Ping{0.2f, 3520, 0.035f, 0.25f}}) {
            for (size_t i = static_cast<size_t>(p.at * r); i < x.size(); ++i) {
                const float t = time(i) - p.at;
                const float tone = std::sin(kTau * p.hz * t) + 0.25f * std::sin(3 * kTau * p.hz * t);
                x[i] += p.level * tone * decay(t, p.tau) * rise(t, 0.002f);
            }
        }
        fadeEnds(x, rate, 0.001f, 0.05f);
        break;
    }
    }
    normalise(x);
    return x;
}
} // namespace synth

// --- the mixer ---------------------------------------------------------------------------

void Mixer::start(const std::vector<float>* clip, int delayFrames) {
    if (!clip || clip->empty()) return;
    auto remaining = [](const Voice& v) { return v.clip ? static_cast<long>(v.clip->size()) - v.pos : -1L; };
    auto it = std::min_element(voices_.begin(), voices_.end(),
                               [&](const Voice& a, const Voice& b) { return remaining(a) < remaining(b); });
    it->clip = clip;
    it->pos = -static_cast<long>(std::max(0, delayFrames));
}

void Mixer::mix(int16_t* out, int frames) {
    // The gain climbs back from a full cut in about a tenth of a second.
    constexpr float kRelease = 1.0f / 2048;
    for (int i = 0; i < frames; ++i) {
        float sum = 0;
        for (Voice& v : voices_) {
            if (!v.clip) continue;
            if (v.pos < 0) {
                ++v.pos;
                continue;
            }
            sum += (*v.clip)[static_cast<size_t>(v.pos)];
            if (++v.pos >= static_cast<long>(v.clip->size())) v.clip = nullptr;
        }
        const float loud = std::fabs(sum);
        const float room = loud > kCeiling ? kCeiling / loud : 1.0f;
        gain_ = std::min({room, gain_ + kRelease, 1.0f});
        const float y = std::clamp(sum * gain_, -1.0f, 1.0f);
        out[i] = static_cast<int16_t>(std::lrint(y * 32767.0f));
    }
}

bool Mixer::idle() const {
    return playing() == 0;
}

int Mixer::playing() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip; }));
}

void Mixer::stopAll() {
    for (Voice& v : voices_)
        v.clip = nullptr;
}

// --- the device --------------------------------------------------------------------------
//
// SDL2's audio thread goes on writing silence to a paused device, so on threaded platforms a
// keeper thread opens the device when a sound comes, pauses it when the last one ends and
// closes it after kIdleClose seconds of silence: an idle game has no audio thread at all, and
// the frame that starts a sound only hands it to the mixer. The browser has no threads: there
// the device stays open and paused, and its audio context is suspended while nothing plays.

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool kKeeper = false;
#else
constexpr bool kKeeper = true;
#endif

struct Output {
    std::mutex lock; // the mixer and `want`, between the game, the keeper and SDL's thread
    std::condition_variable changed;
    Mixer mixer;
    bool want = false; // open() was called and close() not since
    bool quit = false;
    std::thread keeper;
    std::atomic<bool> available{false}, deviceOpen{false}, running{false};
    std::atomic<long> mixed{0};
    float idleClose = Audio::kIdleClose;
    SDL_AudioDeviceID device = 0; // the keeper's (or, on the web, the game's)
    std::array<std::vector<float>, kSoundCount> clips;
    std::vector<std::string> started;
    int buzzes = 0;
    int framesOpen = 0; // frames run since open()
    int warmed = 0;     // clips made ahead of their first use, in order
    // A program that never closed: the keeper stops before the rest goes.
    ~Output() {
        if (!keeper.joinable()) return;
        {
            std::lock_guard<std::mutex> g(lock);
            quit = true;
        }
        changed.notify_all();
        keeper.join();
    }
};

Output& out() {
    static Output o;
    return o;
}

const std::vector<float>& clipOf(Output& o, Sound s) {
    auto& clip = o.clips[static_cast<size_t>(s)];
    if (clip.empty()) clip = synth::make(s, Audio::kRate);
    return clip;
}

void fill(void* userdata, Uint8* stream, int bytes) {
    auto& o = *static_cast<Output*>(userdata);
    bool idle = false;
    {
        std::lock_guard<std::mutex> g(o.lock);
        const bool was = !o.mixer.idle();
        o.mixer.mix(reinterpret_cast<int16_t*>(stream), bytes / 2);
        if (was) o.mixed += bytes / 2;
        idle = was && o.mixer.idle();
    }
    if (idle) o.changed.notify_all();
}

SDL_AudioDeviceID openDevice(Output& o) {
    SDL_AudioSpec want{};
    want.freq = Audio::kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512; // about 23 ms: a tap answers with the touch
    want.callback = fill;
    want.userdata = &o;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to the device's own format behind our callback.
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

void setRunning(Output& o, bool on) {
    if (!o.device || o.running == on) return;
    SDL_PauseAudioDevice(o.device, on ? 0 : 1);
    o.running = on;
}

// The keeper: SDL's audio calls never hold our lock, since closing waits for SDL's thread,
// which may be waiting for the lock inside the callback.
void keep(Output& o) {
    const bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    std::unique_lock<std::mutex> lk(o.lock);
    o.available = ok;
    o.changed.notify_all();
    if (!ok) {
        SDL_TLSCleanup(); // SDL's error text for this thread, which SDL did not start
        return;
    }
    auto sounding = [&] { return o.quit || !o.mixer.idle(); };
    while (!o.quit) {
        if (!o.device) {
            o.changed.wait(lk, sounding);
            if (o.quit) break;
            lk.unlock();
            o.device = openDevice(o);
            o.deviceOpen = o.device != 0;
            setRunning(o, true);
            lk.lock();
            if (!o.device) {
                // No device now: these sounds are lost; the next sound tries again.
                o.mixer.stopAll();
            }
            continue;
        }
        o.changed.wait(lk, [&] { return o.quit || o.mixer.idle(); });
        if (o.quit) break;
        lk.unlock();
        setRunning(o, false);
        lk.lock();
        const auto rest = std::chrono::duration<float>(o.idleClose);
        if (o.changed.wait_for(lk, rest, sounding)) {
            if (o.quit) break;
            lk.unlock();
            setRunning(o, true);
            lk.lock();
            continue;
        }
        lk.unlock();
        SDL_CloseAudioDevice(o.device);
        o.device = 0;
        o.running = false;
        o.deviceOpen = false;
        lk.lock();
    }
    lk.unlock();
    if (o.device) SDL_CloseAudioDevice(o.device);
    o.device = 0;
    o.running = false;
    o.deviceOpen = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_TLSCleanup();
}

} // namespace

#ifdef __EMSCRIPTEN__
// clang-format off
// Browsers keep a page's audio suspended until the user touches it: a touch, click or key
// resumes it from inside the gesture, which unlocks it for the page (SDL keeps the context in
// Module.SDL2); if nothing is playing by then, it goes back to sleep.
EM_JS(void, pitchlife_audio_listen, (), {
    if (typeof document === "undefined") return;
    var wake = function() {
        var ctx = Module["SDL2"] && Module["SDL2"].audioContext;
        if (!ctx || ctx.state !== "suspended") return;
        var p = ctx.resume();
        if (p && p.then) p.then(function() { if (!Module["pitchlifeSounding"]) ctx.suspend(); }, function() {});
    };
    ["touchend", "pointerup", "mousedown", "keydown"].forEach(function(e) {
        document.addEventListener(e, wake, true);
    });
});
// While nothing plays the context is suspended, so the page's audio costs nothing.
EM_JS(void, pitchlife_audio_sounding, (int on), {
    Module["pitchlifeSounding"] = !!on;
    var ctx = Module["SDL2"] && Module["SDL2"].audioContext;
    if (!ctx) return;
    try {
        var p = on ? ctx.resume() : ctx.suspend();
        if (p && p.catch) p.catch(function() {});
    } catch (e) {
    }
});
EM_JS(void, pitchlife_vibrate, (int ms), {
    if (typeof navigator === "undefined" || !navigator.vibrate) return;
    try {
        navigator.vibrate(ms);
    } catch (e) {
    }
});
// clang-format on
#endif

bool Audio::open() {
    Output& o = out();
    if (o.want) return o.available;
    o.want = true;
    o.quit = false;
    o.framesOpen = 0;
    if (kKeeper) {
        o.keeper = std::thread(keep, std::ref(o));
        return true;
    }
    o.available = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!o.available) return false;
    o.device = openDevice(o);
    o.deviceOpen = o.device != 0;
    if (!o.device) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        o.available = false;
        return false;
    }
#ifdef __EMSCRIPTEN__
    static bool listening = false;
    if (!listening) pitchlife_audio_listen();
    listening = true;
#endif
    return true;
}

bool Audio::waitUntilReady() {
    Output& o = out();
    if (!o.want) return false;
    if (!kKeeper) return o.available;
    std::unique_lock<std::mutex> lk(o.lock);
    // The keeper answers within the time SDL takes to find a driver.
    o.changed.wait_for(lk, std::chrono::seconds(5), [&] { return o.available.load(); });
    return o.available;
}

void Audio::close() {
    Output& o = out();
    if (!o.want) return;
    o.want = false;
    if (kKeeper) {
        {
            std::lock_guard<std::mutex> g(o.lock);
            o.quit = true;
        }
        o.changed.notify_all();
        if (o.keeper.joinable()) o.keeper.join();
    } else if (o.device) {
        SDL_CloseAudioDevice(o.device);
        o.device = 0;
        o.running = false;
        o.deviceOpen = false;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::lock_guard<std::mutex> g(o.lock);
    o.mixer.stopAll();
    o.available = false;
}

bool Audio::isOpen() {
    return out().deviceOpen;
}

bool Audio::enabled() {
    return Prefs::getInt("sound", 1) != 0;
}

void Audio::setEnabled(bool on) {
    Prefs::setInt("sound", on ? 1 : 0);
    if (on) return;
    Output& o = out();
    {
        std::lock_guard<std::mutex> g(o.lock);
        o.mixer.stopAll();
    }
    o.changed.notify_all();
    update();
}

void Audio::play(Sound s, float delaySeconds) {
    if (!enabled()) return;
    Output& o = out();
    if (o.started.size() >= kKept) o.started.erase(o.started.begin());
    o.started.emplace_back(soundName(s));
    // The keeper may still be finding a driver: it plays the sound once it has.
    if (!o.want || (!kKeeper && !o.available)) return;
    const auto& clip = clipOf(o, s);
    {
        std::lock_guard<std::mutex> g(o.lock);
        o.mixer.start(&clip, static_cast<int>(std::max(0.0f, delaySeconds) * kRate));
    }
    if (kKeeper) {
        o.changed.notify_all();
        return;
    }
#ifdef __EMSCRIPTEN__
    if (!o.running) pitchlife_audio_sounding(1);
#endif
    setRunning(o, true);
}

void Audio::buzz(int milliseconds) {
    if (!enabled() || milliseconds <= 0) return;
    ++out().buzzes;
#ifdef __EMSCRIPTEN__
    pitchlife_vibrate(milliseconds);
#endif
}

int Audio::clipsMade() {
    const auto& clips = out().clips;
    return static_cast<int>(
        std::count_if(clips.begin(), clips.end(), [](const auto& c) { return !c.empty(); }));
}

int Audio::buzzes() {
    return out().buzzes;
}

long Audio::mixedFrames() {
    return out().mixed;
}

void Audio::setIdleClose(float seconds) {
    Output& o = out();
    {
        std::lock_guard<std::mutex> g(o.lock);
        o.idleClose = seconds;
    }
    o.changed.notify_all();
}

std::vector<std::string> Audio::takeStarted() {
    return std::exchange(out().started, {});
}

void Audio::update() {
    Output& o = out();
    if (!o.want) return;
    // The clips are made one a frame once the game runs (the crowd takes some milliseconds),
    // so the frame that first plays one only mixes it, and the first frames do none of it.
    if (o.warmed < kSoundCount && ++o.framesOpen > 3) clipOf(o, static_cast<Sound>(o.warmed++));
    if (kKeeper || !o.running) return;
    bool idle = false;
    {
        std::lock_guard<std::mutex> g(o.lock);
        idle = o.mixer.idle();
    }
    if (!idle) return;
    setRunning(o, false);
#ifdef __EMSCRIPTEN__
    pitchlife_audio_sounding(0);
#endif
}

bool Audio::deviceRunning() {
    return out().deviceOpen && out().running;
}

bool Audio::busy() {
    // Only where the frames put the device to sleep do they need to go on while it plays.
    return !kKeeper && deviceRunning();
}
