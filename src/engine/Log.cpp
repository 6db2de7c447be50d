#include "engine/Log.h"

#include <SDL_log.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>

namespace {
std::deque<std::string>& captured() {
    static std::deque<std::string> lines;
    return lines;
}
bool& echo() {
    static bool on = true;
    return on;
}
// A runaway loop must not eat the memory through the capture; the game, where nothing reads
// it, keeps far fewer (setCaptureLimit).
size_t& captureLimit() {
    static size_t limit = 100000;
    return limit;
}
} // namespace

void Log::write(std::string_view line) {
    if (echo()) SDL_Log("%.*s", static_cast<int>(line.size()), line.data());
    auto& lines = captured();
    if (captureLimit() == 0) return;
    while (lines.size() >= captureLimit())
        lines.pop_front();
    lines.emplace_back(line);
}

std::vector<std::string> Log::take() {
    auto& lines = captured();
    std::vector<std::string> out(std::make_move_iterator(lines.begin()),
                                 std::make_move_iterator(lines.end()));
    // Swapped out, so that a long run's capture gives its memory back.
    std::deque<std::string>().swap(lines);
    return out;
}

void Log::clear() {
    std::deque<std::string>().swap(captured());
}

void Log::setCaptureLimit(size_t lines) {
    captureLimit() = lines;
    auto& kept = captured();
    while (kept.size() > lines)
        kept.pop_front();
}

void Log::setEcho(bool on) {
    echo() = on;
}

std::string Log::number(float v) {
    // What std::to_chars(float) prints, written out because the web's standard library has no
    // floating-point to_chars: the fewest significant digits that read back as v, then the
    // shorter of the fixed and the exponent form (fixed on a tie).
    char sci[32], fixed[64];
    int digits = 1;
    for (; digits < 9; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
        if (std::strtof(sci, nullptr) == v) break;
    }
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
    if (!std::isfinite(v)) return sci;
    const char* e = std::strchr(sci, 'e');
    int exponent = e ? std::atoi(e + 1) : 0;
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent), static_cast<double>(v));
    return std::strlen(fixed) <= std::strlen(sci) ? fixed : sci;
}
