/*
 * Passes files between the game and the player through a replaceable set of handlers held in one
 * static state. The public calls forward to the current set, which starts as the computer's own:
 * there, give writes into folder() and take reads from it. Installing handlers or a folder affects
 * the calls made after it.
 */
#include "engine/HostFiles.h"

#include "engine/AtomicFile.h"
#include "engine/Platform.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

namespace HostFiles {
namespace {
// Larger than any save this game writes, and than a newer version's (which is refused anyway).
constexpr std::size_t kMaxFile = 16u << 20;

std::string join(const std::string& dir, const std::string& name) {
    return (std::filesystem::path(dir) / name).string();
}

Handlers computer() {
    Handlers h;
    h.kept = [] { return Kept::ForGood; };
    h.give = [](const std::string& name, std::string_view bytes, std::string* why) {
        std::string path = join(folder(), name);
        std::string error;
        if (AtomicFile::write(path, bytes, true, &error)) return path;
        if (why) *why = error;
        return std::string();
    };
    // Here `done` runs before take returns, on success and failure alike. An empty file still sets
    // bytes, to an empty string; only a failed read leaves it unset and fills `why`.
    h.take = [](const std::string& name, const std::function<void(Picked)>& done) {
        std::string path = join(folder(), name);
        std::string bytes;
        AtomicFile::Result r = AtomicFile::read(path, kMaxFile, bytes);
        Picked p;
        if (r)
            p.bytes = std::move(bytes);
        else if (r.step == AtomicFile::Step::Open && r.error == ENOENT)
            p.why = "No career file at " + path + ". Put one there, then tap Import career again.";
        else if (r.step == AtomicFile::Step::TooLarge)
            p.why = "The file at " + path + " is far too large to be a career.";
        else
            p.why = "The file at " + path + " could not be read: " + std::strerror(r.error) + ".";
        done(std::move(p));
    };
    return h;
}

struct State {
    Handlers handlers = computer();
    std::string folder;
};
State& state() {
    static State s;
    return s;
}
} // namespace

void setHandlers(Handlers handlers) {
    // Gaps are filled from the computer's set, not from the set being replaced, because calling an
    // empty std::function throws.
    Handlers fallback = computer();
    if (!handlers.kept) handlers.kept = fallback.kept;
    if (!handlers.give) handlers.give = fallback.give;
    if (!handlers.take) handlers.take = fallback.take;
    state().handlers = std::move(handlers);
}

void reset() {
    state().handlers = computer();
    state().folder.clear();
}

Kept kept() {
    return state().handlers.kept();
}

std::string give(const std::string& name, std::string_view bytes, std::string* why) {
    return state().handlers.give(name, bytes, why);
}

void take(const std::string& name, std::function<void(Picked)> done) {
    state().handlers.take(name, std::move(done));
}

bool browser() {
    return state().handlers.browser;
}

void setFolder(const std::string& dir) {
    state().folder = dir;
}

// Looked up afresh on each call. The error_code overload keeps is_directory from throwing, so a
// path that cannot be checked counts as no directory and the search moves on. With no folder set,
// XDG_DOWNLOAD_DIR unset and HOME=/home/u, the answer is /home/u/Downloads if that directory
// exists.
std::string folder() {
    if (!state().folder.empty()) return state().folder;
    std::error_code ec;
    if (const char* d = std::getenv("XDG_DOWNLOAD_DIR"); d && *d && std::filesystem::is_directory(d, ec))
        return d;
    if (const char* home = std::getenv("HOME"); home && *home) {
        std::string downloads = join(home, "Downloads");
        if (std::filesystem::is_directory(downloads, ec)) return downloads;
    }
    return Platform::dataDir();
}
} // namespace HostFiles
