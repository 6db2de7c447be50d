#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Whole files: replaced atomically, read with a size cap.
//
// A replace writes a temporary file beside the target, flushes it to disk (when asked), then
// renames it over the old one and flushes the directory. Whatever fails, the old file stays
// whole, and the result says which step failed with the system's error number. Each file
// replaced is announced through Platform::fileReplaced (the web build syncs its storage then).
class AtomicFile {
public:
    enum class Step { None, Create, Write, Flush, Close, Rename, Open, Read, NotRegular, TooLarge };
    struct Result {
        bool ok = true;
        Step step = Step::None;
        int error = 0;       // errno of the call that failed (0 for NotRegular, TooLarge)
        std::string message; // "cannot create DIR/savefile.gd.tmp: Permission denied", for the log
        explicit operator bool() const { return ok; }
    };

    // How the temporary file is had. Fresh: made for the write and gone after it. Reused: kept
    // beside the target, holding the contents before the last write, and written over the next
    // time (where the system can swap two names in one step; elsewhere it is fresh), which
    // spares the file system making and freeing a file on every write.
    enum class Temporary { Fresh, Reused };
    // Previous: the file replaced stays whole at PATH.prev (the one before it goes), a second
    // name of the old inode where the system makes hard links, else the old file moved there
    // just before the new one takes its name.
    enum class Keep { Nothing, Previous };
    static Result replace(const std::string& path, std::string_view bytes, bool flushToDisk,
                          Temporary temporary = Temporary::Fresh, Keep keep = Keep::Nothing);
    // The same; false with the message in `error` when it failed.
    static bool write(const std::string& path, std::string_view bytes, bool flushToDisk, std::string* error);

    // Reads the whole file if it is a regular file of at most `cap` bytes. A FIFO, a device or a
    // directory is refused without blocking (NotRegular), a larger file is TooLarge; a missing
    // one fails at Open with ENOENT.
    static Result read(const std::string& path, std::size_t cap, std::string& out);

    // For tests of what the player sees when the system says no: from now on, operations on a
    // path ending in `pathEnd` fail at `step` with `error`, `times` times (-1: until cleared).
    // Step::None clears it.
    static void injectFault(Step step, int error, std::string pathEnd = "", int times = -1);
};
