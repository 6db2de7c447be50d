#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <random>

// The one random generator of the game. range(int a, int b) draws from [a, b) (a when b <= a),
// range(float a, float b) from [a, b] with both ends included, value() from [0, 1].
// A seeded generator gives the same draws on every platform and standard library.
class Random {
public:
    virtual ~Random() = default;
    virtual int range(int a, int b) = 0;
    virtual float range(float a, float b) = 0;
    virtual float value() { return range(0.0f, 1.0f); }

    // The generator every part of the game draws from.
    static Random& get();
    // Replaces it (tests install a scripted one); returns the previous one.
    static std::unique_ptr<Random> install(std::unique_ptr<Random> r);
    // A seeded Mersenne twister; seeds from the clock when no seed is given.
    static void seed(uint64_t s);
    static void seedFromClock();
};

class SeededRandom : public Random {
public:
    explicit SeededRandom(uint64_t seed) : gen_(seed) {}
    int range(int a, int b) override;
    float range(float a, float b) override;

private:
    // A uniform draw from [0, n), n >= 1.
    uint64_t below(uint64_t n);
    std::mt19937_64 gen_;
};

// Answers the queued draws in order; a draw outside the asked range is clamped into it so a
// wrong script cannot produce an impossible value. When the queue is empty it falls back to
// a seeded generator (or throws when strict), so a test sees when it under-scripted.
class ScriptedRandom : public Random {
public:
    explicit ScriptedRandom(bool strict = true) : strict_(strict) {}
    ScriptedRandom& push(double v) {
        queue_.push_back(v);
        return *this;
    }
    ScriptedRandom& push(std::initializer_list<double> vs) {
        for (double v : vs)
            queue_.push_back(v);
        return *this;
    }
    size_t left() const { return queue_.size(); }
    int draws() const { return draws_; }

    int range(int a, int b) override;
    float range(float a, float b) override;

private:
    double next();
    std::deque<double> queue_;
    bool strict_;
    int draws_ = 0;
    SeededRandom fallback_{1};
};
