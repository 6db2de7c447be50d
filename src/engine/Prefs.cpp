#include "engine/Prefs.h"

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Platform.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>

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
    c.values.emplace();
    std::ifstream in(Prefs::path(), std::ios::binary);
    if (!in) return *c.values;
    // A damaged file counts as empty; only integers are kept.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        Log::write("Prefs file unreadable, starting empty");
        return *c.values;
    }
    for (auto& [k, v] : j.items())
        if (v.is_number_integer()) {
            auto n = v.get<long long>();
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
    if (!AtomicFile::write(path(), j.dump(), true, &err)) Log::write("Prefs not saved: " + err);
}

void Prefs::reload() {
    cache().values.reset();
}
