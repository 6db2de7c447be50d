#include "engine/Log.h"

#include <SDL_log.h>

#include <charconv>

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
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}
