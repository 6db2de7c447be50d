#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Files the player takes out of the game and brings back in, and whether the device keeps the
// game's own storage. On a computer: a folder (the downloads folder where there is one) and
// the disk. The web page puts its own in: a download, the browser's file picker and whether
// the browser granted persistent storage.
namespace HostFiles {
enum class Kept { Unknown, ForGood, MayBeCleared };

struct Picked {
    std::optional<std::string> bytes; // none: nothing was picked, or it could not be read
    std::string why;                  // then, for the player
};

struct Handlers {
    std::function<Kept()> kept;
    // Hands the bytes out under `name`; answers where they went, for the player, or "" with
    // the reason in *why.
    std::function<std::string(const std::string& name, std::string_view bytes, std::string* why)> give;
    // Asks for a file (on a computer: the one of that name in the folder); `done` is called
    // once, now or in a later frame.
    std::function<void(const std::string& name, std::function<void(Picked)> done)> take;
    // Whether the player hands files over through the browser (download, picker).
    bool browser = false;
};
void setHandlers(Handlers handlers);
// Back to the computer's own (tests).
void reset();

Kept kept();
std::string give(const std::string& name, std::string_view bytes, std::string* why);
void take(const std::string& name, std::function<void(Picked)> done);
bool browser();

// The computer's folder for them: set by tests; else the downloads folder
// (XDG_DOWNLOAD_DIR, ~/Downloads) when there is one; else the data directory.
void setFolder(const std::string& dir);
std::string folder();
} // namespace HostFiles
