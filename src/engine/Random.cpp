#include "engine/Random.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace {
std::unique_ptr<Random>& current() {
    static std::unique_ptr<Random> r = std::make_unique<SeededRandom>(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return r;
}
} // namespace

Random& Random::get() {
    return *current();
}

std::unique_ptr<Random> Random::install(std::unique_ptr<Random> r) {
    std::swap(current(), r);
    return r;
}

void Random::seed(uint64_t s) {
    install(std::make_unique<SeededRandom>(s));
}

void Random::seedFromClock() {
    seed(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

uint64_t SeededRandom::below(uint64_t n) {
    // Our own mapping of the raw draws, so a seed gives the same numbers under every standard
    // library (their distributions differ). Draws under 2^64 mod n are thrown away so every
    // remainder is equally likely.
    const uint64_t skip = (0 - n) % n;
    uint64_t r = gen_();
    while (r < skip)
        r = gen_();
    return r % n;
}

int SeededRandom::range(int a, int b) {
    if (b <= a) return a;
    auto span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(below(span)));
}

float SeededRandom::range(float a, float b) {
    if (b <= a) return a;
    // 24 random bits over [0, 2^24] so both ends can come up, as the range promises.
    constexpr uint64_t kSteps = 1u << 24;
    float t = static_cast<float>(below(kSteps + 1)) / static_cast<float>(kSteps);
    return std::clamp(a + (b - a) * t, a, b);
}

double ScriptedRandom::next() {
    ++draws_;
    if (queue_.empty()) {
        if (strict_) throw std::logic_error("ScriptedRandom: no draw left");
        return fallback_.range(0.0f, 1.0f);
    }
    double v = queue_.front();
    queue_.pop_front();
    return v;
}

int ScriptedRandom::range(int a, int b) {
    int v = static_cast<int>(next());
    if (b <= a) return a;
    return std::clamp(v, a, b - 1);
}

float ScriptedRandom::range(float a, float b) {
    float v = static_cast<float>(next());
    if (b <= a) return a;
    return std::clamp(v, a, b);
}
