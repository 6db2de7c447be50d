#include "engine/AtomicFile.h"

#include "engine/Platform.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
using Step = AtomicFile::Step;

struct Fault {
    Step step = Step::None;
    int error = 0;
    std::string pathEnd;
    int times = 0;
};
Fault& fault() {
    static Fault f;
    return f;
}

// Whether the injected fault hits this step of this path; sets errno when it does.
bool injected(Step step, const std::string& path) {
    Fault& f = fault();
    if (f.step != step || f.times == 0) return false;
    if (path.size() < f.pathEnd.size() ||
        path.compare(path.size() - f.pathEnd.size(), f.pathEnd.size(), f.pathEnd) != 0)
        return false;
    if (f.times > 0 && --f.times == 0) f.step = Step::None;
    errno = f.error;
    return true;
}

AtomicFile::Result failure(Step step, const char* what, const std::string& path, int error) {
    AtomicFile::Result r;
    r.ok = false;
    r.step = step;
    r.error = error;
    r.message =
        std::string(what) + " " + path + (error ? std::string(": ") + std::strerror(error) : std::string());
    return r;
}
} // namespace

namespace {
// Opens the temporary file for writing. Reused: the one already there, when it is a plain file
// of ours (regular, not linked elsewhere), to be written over in place. Otherwise, or when
// fresh: whatever is there goes, and the file is created exclusively, never through a link left
// at that name; non-blocking, so a FIFO there fails at once.
int openTemporary(const std::string& tmp, bool reuse) {
    constexpr int kFlags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    if (reuse) {
        int fd = ::open(tmp.c_str(), kFlags);
        if (fd >= 0) {
            struct stat st {};
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1) return fd;
            ::close(fd);
        }
    }
    // A name that cannot be removed (a read-only folder) fails for its own reason, not for the
    // file the exclusive create would then find there.
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) return -1;
    return ::open(tmp.c_str(), kFlags | O_CREAT | O_EXCL, 0644);
}

// Swaps the two names in one step, where the system can; false (with errno) where it cannot.
bool exchange(const std::string& a, const std::string& b) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(SYS_renameat2)
    constexpr unsigned kRenameExchange = 1u << 1;
    return ::syscall(SYS_renameat2, AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), kRenameExchange) == 0;
#else
    (void)a;
    (void)b;
    errno = ENOSYS;
    return false;
#endif
}

// The file about to be replaced becomes PATH.prev: a second name made beside it and renamed
// over the old .prev, so that at every moment a whole .prev stands there (or none yet). Where
// the system makes no hard links the file itself moves; then for a moment only .prev holds a
// save, which the loader knows to look for. Best effort: a save is not refused for its copy.
// True when the file itself moved (then a failed rename must put it back).
bool keepPrevious(const std::string& path) {
    const std::string prev = path + ".prev", staged = prev + ".tmp";
    ::unlink(staged.c_str());
    if (::link(path.c_str(), staged.c_str()) == 0) {
        if (::rename(staged.c_str(), prev.c_str()) != 0) ::unlink(staged.c_str());
        return false;
    }
    if (errno == ENOENT) return false; // the first save: nothing to keep
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::rename(path.c_str(), prev.c_str()) == 0;
}
} // namespace

AtomicFile::Result AtomicFile::replace(const std::string& path, std::string_view bytes, bool flushToDisk,
                                       Temporary temporary, Keep keep) {
    const std::string tmp = path + ".tmp";
    const bool reuse = temporary == Temporary::Reused;
    int fd = -1;
    // Fails the step, closing and removing the temporary file; the target is untouched.
    auto fail = [&](Step step, const char* what) {
        int saved = errno;
        if (fd >= 0) ::close(fd);
        if (step != Step::Create) ::unlink(tmp.c_str());
        return failure(step, what, tmp, saved);
    };
    if (injected(Step::Create, path)) return fail(Step::Create, "cannot create");
    fd = openTemporary(tmp, reuse);
    if (fd < 0) return fail(Step::Create, "cannot create");
    size_t done = 0;
    while (done < bytes.size()) {
        if (injected(Step::Write, path)) return fail(Step::Write, "cannot write");
        ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return fail(Step::Write, "cannot write");
        }
        done += static_cast<size_t>(n);
    }
    // What an earlier, longer content left beyond ours.
    if (reuse && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        return fail(Step::Write, "cannot write");
    if (flushToDisk && (injected(Step::Flush, path) || ::fsync(fd) != 0))
        return fail(Step::Flush, "cannot flush");
    const bool closeFault = injected(Step::Close, path);
    int saved = errno;
    int closed = ::close(fd);
    fd = -1;
    if (closeFault) errno = saved;
    if (closeFault || closed != 0) return fail(Step::Close, "cannot close");
    if (injected(Step::Rename, path)) return fail(Step::Rename, "cannot rename");
    // Swapped, the old contents stay at the temporary name for the next write to reuse: the
    // file system neither makes nor frees a file for it, which is most of a save's cost.
    const bool moved = keep == Keep::Previous && keepPrevious(path);
    if (!(reuse && exchange(tmp, path)) && ::rename(tmp.c_str(), path.c_str()) != 0) {
        Result r = fail(Step::Rename, "cannot rename");
        if (moved) ::rename((path + ".prev").c_str(), path.c_str());
        return r;
    }
    if (flushToDisk) {
        // The rename itself reaches the disk only with its directory.
        size_t slash = path.rfind('/');
        std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
        int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    Platform::fileReplaced(path);
    return {};
}

bool AtomicFile::write(const std::string& path, std::string_view bytes, bool flushToDisk,
                       std::string* error) {
    Result r = replace(path, bytes, flushToDisk);
    if (!r && error) *error = r.message;
    return r.ok;
}

AtomicFile::Result AtomicFile::read(const std::string& path, std::size_t cap, std::string& out) {
    out.clear();
    if (injected(Step::Open, path)) return failure(Step::Open, "cannot open", path, errno);
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failure(Step::Open, "cannot open", path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int saved = errno;
        ::close(fd);
        return failure(Step::Open, "cannot open", path, saved);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return failure(Step::NotRegular, "not a regular file:", path, 0);
    }
    if (static_cast<unsigned long long>(st.st_size) > cap) {
        ::close(fd);
        return failure(Step::TooLarge, "too large:", path, 0);
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    for (;;) {
        if (done == out.size()) {
            if (out.size() > cap) break; // it grew while we read
            out.resize(out.size() + 1);  // one more byte tells the end from a longer file
        }
        if (injected(Step::Read, path)) {
            int saved = errno;
            ::close(fd);
            out.clear();
            return failure(Step::Read, "cannot read", path, saved);
        }
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int saved = errno;
            ::close(fd);
            out.clear();
            return failure(Step::Read, "cannot read", path, saved);
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(done);
    if (done > cap) {
        out.clear();
        return failure(Step::TooLarge, "too large:", path, 0);
    }
    return {};
}

void AtomicFile::injectFault(Step step, int error, std::string pathEnd, int times) {
    fault() = {step, error, std::move(pathEnd), step == Step::None ? 0 : times};
}
