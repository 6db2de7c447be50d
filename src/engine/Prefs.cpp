/*
 * Serves integer preferences from an in-memory map that is filled from the JSON file on first use.
 * Reads and writes both go through values(), which loads again after reload() or when the data
 * directory has changed. A set updates the map first and then writes all of it out, so a failed
 * save is logged but the new value still holds in memory.
 */
#include "engine/Prefs.h"

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Platform.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <optional>

namespace {
struct Cache {
    std::optional<std::map<std::string, int>> values;
    std::string dir;
};
Cache& cache() {
    static Cache c;
    return c;
}

std::map<std::string, int>& values() {
    auto& c = cache();
    if (c.values && c.dir == Platform::dataDir()) return *c.values;
    c.dir = Platform::dataDir();
    // An empty map is in place before reading, so after a failure the defaults stay cached and the
    // file is not tried again on each lookup.
    c.values.emplace();
    // Whatever stands at the path (a directory, a FIFO, a huge or damaged file, one we may not
    // read) counts as no preferences: the game starts with the defaults.
    std::string text;
    AtomicFile::Result r = AtomicFile::read(Prefs::path(), Prefs::kMaxFileSize, text);
    if (!r) {
        // A missing file is normal on a first start and is not logged.
        if (r.error != ENOENT) Log::write("Prefs file unreadable, starting empty: " + r.message);
        return *c.values;
    }
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        Log::write("Prefs file unreadable, starting empty");
        return *c.values;
    }
    for (auto& [k, v] : j.items())
        if (v.is_number_integer()) {
            auto n = v.get<long long>();
            // A number such as 3000000000 does not fit an int; its key is left out, so getInt
            // answers the fallback.
            if (n >= INT32_MIN && n <= INT32_MAX) (*c.values)[k] = static_cast<int>(n);
        }
    return *c.values;
}
} // namespace

std::string Prefs::path() {
    return Platform::dataDir() + "/prefs.json";
}

int Prefs::getInt(const std::string& key, int fallback) {
    auto& v = values();
    auto it = v.find(key);
    return it == v.end() ? fallback : it->second;
}

bool Prefs::hasKey(const std::string& key) {
    return values().count(key) > 0;
}

void Prefs::setInt(const std::string& key, int value) {
    auto& v = values();
    v[key] = value;
    nlohmann::json j(v);
    std::string err;
    // The replace handler keeps a key with invalid UTF-8 from making dump throw.
    const std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!AtomicFile::write(path(), text, true, &err)) Log::write("Prefs not saved: " + err);
}

void Prefs::reload() {
    cache().values.reset();
}
