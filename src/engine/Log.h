#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One diagnostic line per call, through SDL_Log. Tests and the scenario runner read the
// lines back through the capture.
class Log {
public:
    static void write(std::string_view line);

    // Every line written since the last take(), oldest first.
    static std::vector<std::string> take();
    // Drops the captured lines without reading them.
    static void clear();
    // Off by default in tests and the runner, which print what they need themselves.
    static void setEcho(bool echo);
    // The most lines kept for take(), the oldest dropped first. The runner reads them back and
    // keeps many; the game, where nothing reads them, a few (its memory stays flat).
    static void setCaptureLimit(std::size_t lines);

    // The shortest decimal text that reads back as the same float: 50 -> "50", 0.5 -> "0.5".
    static std::string number(float v);
};
