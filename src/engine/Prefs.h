#pragma once
#include <cstddef>
#include <map>
#include <string>

// Integer preferences kept in prefs.json in the data directory. Every set writes the file
// through a temporary file and a rename, so a crash mid-write keeps the previous values.
class Prefs {
public:
    static int getInt(const std::string& key, int fallback = 0);
    static void setInt(const std::string& key, int value);
    static bool hasKey(const std::string& key);
    // Forgets what was read, so the next read comes from the file (after a restart, say).
    static void reload();
    static std::string path();
    // A larger file is not read (a few keys take some dozens of bytes).
    static constexpr size_t kMaxFileSize = 64 * 1024;
};
