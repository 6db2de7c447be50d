#pragma once
#include <string>
#include <string_view>

// Replaces a file as a whole: writes a temporary file beside it, flushes it to disk (when
// asked), then renames it over the old one. Whatever fails, the old file stays whole. Each
// file replaced is announced through Platform::fileReplaced.
class AtomicFile {
public:
    static bool write(const std::string& path, std::string_view bytes, bool flushToDisk, std::string* error);
};
