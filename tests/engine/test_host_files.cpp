// A computer's side of the career as a file: handed out into the folder, read back from it,
// and what the player is told when there is nothing (or nothing readable) to read.
#include "engine/HostFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {
// Gives each test an empty folder of its own. HostFiles keeps its folder between calls, so it is
// reset both before and after a test.
struct HostFolder : ::testing::Test {
    void SetUp() override {
        char tmpl[] = "/tmp/pl_hostfiles_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        HostFiles::reset();
        HostFiles::setFolder(dir);
    }
    void TearDown() override {
        HostFiles::reset();
        std::filesystem::remove_all(dir);
    }
    // Turns the callback into a return value. The callback writes to locals by reference, which
    // works only because it runs before HostFiles::take() returns.
    HostFiles::Picked take(const std::string& name) {
        HostFiles::Picked got;
        int calls = 0;
        HostFiles::take(name, [&](HostFiles::Picked p) {
            got = std::move(p);
            ++calls;
        });
        EXPECT_EQ(calls, 1) << "a computer answers at once, once";
        return got;
    }
    std::string dir;
};

TEST_F(HostFolder, WhatIsHandedOutIsReadBackWhole) {
    // The length is given because a plain C string would end at the zero byte, after 4 of the 22
    // bytes.
    const std::string bytes("PLSV\0\x01with a zero byte", 22);
    std::string why;
    EXPECT_EQ(HostFiles::give("career.gd", bytes, &why), dir + "/career.gd") << why;
    HostFiles::Picked p = take("career.gd");
    ASSERT_TRUE(p.bytes);
    EXPECT_EQ(*p.bytes, bytes);
    EXPECT_EQ(HostFiles::kept(), HostFiles::Kept::ForGood);
    EXPECT_FALSE(HostFiles::browser());
}

TEST_F(HostFolder, NothingToReadSaysWhereTheFileIsWanted) {
    // A folder with the file's name exists but cannot be read as a file, so it must give a
    // different message from a missing one.
    std::filesystem::create_directory(dir + "/a-folder.gd");
    struct Case {
        const char* name;
        const char* told;
    } cases[] = {
        {"missing.gd", "No career file at "},
        {"a-folder.gd", "could not be read"},
    };
    for (const Case& c : cases) {
        HostFiles::Picked p = take(c.name);
        EXPECT_FALSE(p.bytes) << c.name;
        EXPECT_NE(p.why.find(c.told), std::string::npos) << c.name << ": " << p.why;
        EXPECT_NE(p.why.find(dir), std::string::npos) << c.name << ": " << p.why;
    }
}

TEST_F(HostFolder, AFolderThatCannotBeWrittenIsToldNotHidden) {
    std::string why;
    // The parent folders are absent too: give() does not create them but returns an empty path and
    // fills in the reason.
    HostFiles::setFolder(dir + "/no/such/folder");
    EXPECT_EQ(HostFiles::give("career.gd", "x", &why), "");
    EXPECT_FALSE(why.empty());
}
} // namespace
