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

int SeededRandom::range(int a, int b) {
    if (b <= a) return a;
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(gen_);
}

float SeededRandom::range(float a, float b) {
    if (b <= a) return a;
    // 24 random bits over [0, 2^24] so both ends can come up, as the range promises.
    std::uniform_int_distribution<uint32_t> d(0, 1u << 24);
    float t = static_cast<float>(d(gen_)) / static_cast<float>(1u << 24);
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
