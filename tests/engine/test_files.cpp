// Whole files: a replace leaves the old contents or the new ones, never a mix or a third file's.
#include "engine/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
} // namespace
