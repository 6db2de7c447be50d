// Whole files: a replace leaves the old contents or the new ones, never a mix or a third file's.
#include "engine/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using Step = AtomicFile::Step;
using Temporary = AtomicFile::Temporary;

std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/pl-files-XXXXXX";
        dir = ::mkdtemp(tmpl);
        target = (dir / "f").string();
    }
    void TearDown() override {
        AtomicFile::injectFault(Step::None, 0);
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string target;
};

TEST_F(Files, AFailedStepLeavesTheOldContentsWhole) {
    for (Temporary t : {Temporary::Fresh, Temporary::Reused})
        for (Step step : {Step::Create, Step::Write, Step::Flush, Step::Close, Step::Rename}) {
            SCOPED_TRACE(static_cast<int>(step));
            writeFile(target, "old contents");
            AtomicFile::injectFault(step, EIO, "/f", 1);
            AtomicFile::Result r = AtomicFile::replace(target, "new", true, t);
            EXPECT_FALSE(r);
            EXPECT_EQ(r.step, step);
            EXPECT_EQ(r.error, EIO);
            EXPECT_EQ(readFile(target), "old contents");
            EXPECT_TRUE(AtomicFile::replace(target, "new", true, t)) << "the fault was for one write";
            EXPECT_EQ(readFile(target), "new");
        }
}

// The reused temporary file is written over in place, so what stands at its name matters: only
// a plain file of our own is written to; a link to another file is replaced, never followed.
TEST_F(Files, AReusedTemporaryIsOursAlone) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's file system swaps no names and makes no hard links; the browser's has neither";
#endif
    const fs::path tmp = target + ".tmp", other = dir / "other";
    writeFile(target, "a much longer first content");
    ASSERT_TRUE(AtomicFile::replace(target, "second", false, Temporary::Reused));
    EXPECT_EQ(readFile(target), "second");
    EXPECT_EQ(readFile(tmp), "a much longer first content") << "swapped, where the system can swap names";
    ASSERT_TRUE(AtomicFile::replace(target, "third", false, Temporary::Reused));
    EXPECT_EQ(readFile(target), "third") << "nothing of a longer earlier content is left";

    struct Case {
        const char* what;
        void (*make)(const fs::path& tmp, const fs::path& other);
    } cases[] = {
        {"a hard link to another file",
         [](const fs::path& t, const fs::path& o) {
             fs::remove(t);
             fs::create_hard_link(o, t);
         }},
        {"a symbolic link to another file",
         [](const fs::path& t, const fs::path& o) {
             fs::remove(t);
             fs::create_symlink(o, t);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(other, "someone else's");
        c.make(tmp, other);
        ASSERT_TRUE(AtomicFile::replace(target, "fourth", false, Temporary::Reused));
        EXPECT_EQ(readFile(target), "fourth");
        EXPECT_EQ(readFile(other), "someone else's");
        EXPECT_FALSE(fs::is_symlink(target));
    }
}
// A save is a new file: whoever opened the old one (a backup, a copy) reads it whole to the end,
// and the one before stays beside it as PATH.prev.
TEST_F(Files, AReplaceIsANewFileAndKeepsTheOneBefore) {
    const std::string prev = target + ".prev";
    ASSERT_TRUE(AtomicFile::replace(target, "first", false, Temporary::Fresh, AtomicFile::Keep::Previous));
    EXPECT_FALSE(fs::exists(prev)) << "nothing before the first";
    for (const char* next : {"second, longer than the first", "third"}) {
        SCOPED_TRACE(next);
        const std::string before = readFile(target);
        int reader = ::open(target.c_str(), O_RDONLY);
        ASSERT_GE(reader, 0);
        ASSERT_TRUE(AtomicFile::replace(target, next, false, Temporary::Fresh, AtomicFile::Keep::Previous));
        std::string seen(64, '\0');
        ssize_t n = ::read(reader, seen.data(), seen.size());
        ::close(reader);
        seen.resize(n > 0 ? static_cast<size_t>(n) : 0);
        EXPECT_EQ(seen, before) << "the reader's file was not written over";
        EXPECT_EQ(readFile(target), next);
        EXPECT_EQ(readFile(prev), before);
        EXPECT_FALSE(fs::exists(target + ".tmp"));
    }
    // A rename that fails leaves the file, and the copy before it, as they were.
    AtomicFile::injectFault(Step::Rename, EIO, "/f", 1);
    EXPECT_FALSE(AtomicFile::replace(target, "fourth", false, Temporary::Fresh, AtomicFile::Keep::Previous));
    EXPECT_EQ(readFile(target), "third");
}

// A folder whose names cannot be removed (read-only) fails for that reason, not for the
// temporary file an earlier run left there.
TEST_F(Files, ALeftoverTemporaryInAReadOnlyFolderFailsForThePermission) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's file system runs as its owner";
#endif
    if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere (the screens suite tries it as nobody)";
    writeFile(target, "old");
    writeFile(target + ".tmp", "cut short");
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    AtomicFile::Result r = AtomicFile::replace(target, "new", false);
    ::chmod(dir.c_str(), 0700);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, EACCES) << r.message;
    EXPECT_EQ(readFile(target), "old");
}
} // namespace
