// What a hostile file can make the loader allocate. This program counts every allocation made
// through operator new (which is why it is a program of its own): a crafted file of a few
// megabytes, checksummed, whose lists claim as many elements as its bytes could hold, once made
// the loader allocate some 350 MB before it found the file cut short.
#include "save/FormatV1.h"
#include "save/SaveLoad.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {
struct Counter {
    bool on = false;
    long long now = 0, peak = 0;
} counter;

void* counted(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    if (counter.on) {
        counter.now += static_cast<long long>(malloc_usable_size(p));
        counter.peak = std::max(counter.peak, counter.now);
    }
    return p;
}
void uncounted(void* p) {
    if (!p) return;
    if (counter.on) counter.now -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
} // namespace

void* operator new(std::size_t n) {
    return counted(n);
}
void* operator new[](std::size_t n) {
    return counted(n);
}
void operator delete(void* p) noexcept {
    uncounted(p);
}
void operator delete[](void* p) noexcept {
    uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept {
    uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    uncounted(p);
}

namespace {
constexpr std::size_t kFileSize = 4u << 20;

// The most the loader allocated while reading `file`.
long long peakWhileReading(const std::string& file) {
    counter = {true, 0, 0};
    SaveLoad::Decoded d = SaveLoad::read(file);
    counter.on = false;
    EXPECT_EQ(d.verdict, SaveLoad::Verdict::Damaged);
    return counter.peak;
}

// Version 1: a footballer, then leagues, the first league's match days and its first match
// day's fixtures, each claiming about as many elements as there are bytes left (which is all an
// earlier check compared with). The rest is zeros: empty references, so the lists are read
// element by element until the bytes run out.
std::string hostileVersion1() {
    std::ostringstream os;
    {
        cereal::PortableBinaryOutputArchive ar(os);
        Player p;
        ar(uint32_t(0x80000001), p);
        ar(cereal::make_size_tag(cereal::size_type(kFileSize - 1000)));                       // leagues
        ar(uint32_t(0x80000002), std::string(), cereal::make_size_tag(cereal::size_type(0))); // name, teams
        ar(30, 10, 5);
        ar(cereal::make_size_tag(cereal::size_type(kFileSize - 1000)));    // match days
        ar(3, cereal::make_size_tag(cereal::size_type(kFileSize - 1000))); // the first one's fixtures
    }
    std::string payload = os.str();
    payload.resize(kFileSize, '\0');
    return SaveLoad::wrapPayload(payload, 1);
}

// The newest version: as many clubs as the bytes could hold, then zeros.
std::string hostileNewest() {
    std::string payload;
    auto varint = [&payload](std::uint64_t v) {
        while (v >= 0x80) {
            payload.push_back(static_cast<char>(v | 0x80));
            v >>= 7;
        }
        payload.push_back(static_cast<char>(v));
    };
    varint(kFileSize / 7); // clubs
    payload.resize(kFileSize, '\0');
    return SaveLoad::wrapPayload(payload);
}
} // namespace

TEST(LoaderAllocations, StayWithinASmallMultipleOfTheFile) {
    for (const auto& [what, file] :
         {std::pair{"version 1", hostileVersion1()}, std::pair{"newest", hostileNewest()}}) {
        SCOPED_TRACE(what);
        ASSERT_LE(file.size(), SaveLoad::kHeaderSize + SaveLoad::kMaxPayload);
        EXPECT_LE(peakWhileReading(file), 2 * static_cast<long long>(file.size()));
    }
}
