#include "engine/Log.h"

#include <SDL_log.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
std::vector<std::string>& captured() {
    static std::vector<std::string> lines;
    return lines;
}
bool& echo() {
    static bool on = true;
    return on;
}
// A runaway loop must not eat the memory through the capture.
constexpr size_t kMaxCaptured = 100000;
} // namespace

void Log::write(std::string_view line) {
    if (echo()) SDL_Log("%.*s", static_cast<int>(line.size()), line.data());
    auto& lines = captured();
    if (lines.size() >= kMaxCaptured) lines.erase(lines.begin(), lines.begin() + kMaxCaptured / 2);
    lines.emplace_back(line);
}

std::vector<std::string> Log::take() {
    std::vector<std::string> out;
    out.swap(captured());
    return out;
}

void Log::clear() {
    captured().clear();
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
