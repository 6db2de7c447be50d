// The rules of a field's versions in the compact format: a field is written and read only in
// the versions it lives in, and one that left keeps its default in newer files.
#include "save/CompactIO.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct Record {
    int kept = 0;
    int left = -1;             // written up to version 2, gone in 3
    std::string came = "none"; // new in version 3
    float leftLate = 0.5f;     // gone in version 4
};

template <class IO> void describe(IO& io, Record& r) {
    io(2, r.kept);
    io(2, 3, r.left);
    io(3, r.came);
    io(2, 4, r.leftLate);
}

TEST(CompactFieldVersions, AFieldLivesFromTheVersionItCameInToTheOneItLeftIn) {
    struct Case {
        unsigned version;
        Record read;
    };
    const Record written{7, 11, "here", 2.25f};
    for (const Case& c :
         {Case{2, {7, 11, "none", 2.25f}}, Case{3, {7, -1, "here", 2.25f}}, Case{4, {7, -1, "here", 0.5f}}}) {
        SCOPED_TRACE(c.version);
        GameSave none;
        compactFormat::codec::Writer w(none, c.version);
        Record out = written;
        describe(w, out);

        GameSave into;
        compactFormat::codec::Reader r(w.out, c.version, into);
        Record back;
        describe(r, back);
        EXPECT_EQ(r.left(), 0u) << "what was written is what is read";
        EXPECT_EQ(back.kept, c.read.kept);
        EXPECT_EQ(back.left, c.read.left);
        EXPECT_EQ(back.came, c.read.came);
        EXPECT_EQ(back.leftLate, c.read.leftLate);
    }
}
// A yes-or-no is one byte, 0 or 1; any other byte is not one of ours.
TEST(CompactFieldVersions, AYesOrNoIsOneByteAndNothingElse) {
    GameSave none;
    for (bool v : {false, true}) {
        compactFormat::codec::Writer w(none, 3);
        bool out = v;
        w(3, out);
        ASSERT_EQ(w.out, std::string(1, v ? '\x01' : '\x00'));
        GameSave into;
        compactFormat::codec::Reader r(w.out, 3, into);
        bool back = !v;
        r(3, back);
        EXPECT_EQ(back, v);
    }
    GameSave into;
    // The reader only looks at its bytes: they must outlive it.
    const std::string two(1, '\x02');
    compactFormat::codec::Reader r(two, 3, into);
    bool back = false;
    EXPECT_THROW(r(3, back), compactFormat::codec::FormatError);
}
} // namespace
