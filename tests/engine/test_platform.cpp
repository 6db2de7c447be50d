// Preferences, whole-file writes, the random generator and the log.
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::string freshDir() {
    char tmpl[] = "/tmp/pl-test-XXXXXX";
    return mkdtemp(tmpl);
}
} // namespace

TEST(Prefs, SurviveARestartAndAnInterruptedWrite) {
    Platform::setDataDir(freshDir());
    Prefs::reload();
    EXPECT_EQ(Prefs::getInt("result_gdpr"), 0);
    Prefs::setInt("result_gdpr", 1);
    Prefs::setInt("result_gdpr_sdk", 0);
    Prefs::reload(); // as after a restart
    EXPECT_EQ(Prefs::getInt("result_gdpr"), 1);
    EXPECT_TRUE(Prefs::hasKey("result_gdpr_sdk"));

    // A write cut short leaves only a half-written temporary file beside the real one.
    std::ofstream(Prefs::path() + ".tmp") << "{\"result_gd";
    Prefs::reload();
    EXPECT_EQ(Prefs::getInt("result_gdpr"), 1);

    // A damaged file reads as empty rather than failing.
    std::ofstream(Prefs::path()) << "{not json";
    Prefs::reload();
    EXPECT_EQ(Prefs::getInt("result_gdpr", 7), 7);
}

// The web build copies the data directory to the browser's storage each time a file in it was
// replaced; a write that failed must not be announced as one that happened.
TEST(AtomicFile, AnnouncesEachReplacedFileButNoFailedWrite) {
    std::vector<std::string> replaced;
    Platform::onFileReplaced([&](const std::string& path) { replaced.push_back(path); });
    std::string dir = freshDir();
    Platform::setDataDir(dir);
    Prefs::reload();
    Prefs::setInt("result_gdpr", 1);
    EXPECT_TRUE(AtomicFile::write(dir + "/savefile.gd", "abc", false, nullptr));
    EXPECT_FALSE(AtomicFile::write(dir + "/no-such-folder/savefile.gd", "abc", false, nullptr));
    Platform::onFileReplaced(nullptr);
    EXPECT_EQ(replaced, (std::vector<std::string>{Prefs::path(), dir + "/savefile.gd"}));
}

// Whatever stands where prefs.json should be, reading gives the defaults and the game goes on;
// a later write replaces what it can and says in the log what it cannot.
TEST(Prefs, AnUnreadableFileReadsAsDefaults) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        bool writable; // whether a later setInt can replace it
    } cases[] = {
        {"a directory", [](const std::string& p) { fs::create_directory(p); }, false},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, true},
        {"larger than the cap",
         [](const std::string& p) {
             std::ofstream f(p);
             f << "{\"result_gdpr\": 1, \"pad\": \"" << std::string(Prefs::kMaxFileSize, 'x') << "\"}";
         },
         true},
        {"not ours", [](const std::string& p) { std::ofstream(p) << "\x89PNG\r\n"; }, true},
        {"permission denied",
         [](const std::string& p) {
             std::ofstream(p) << "{\"result_gdpr\": 1}";
             AtomicFile::injectFault(AtomicFile::Step::Open, EACCES, "prefs.json", 1);
         },
         true},
        {"an I/O error",
         [](const std::string& p) {
             std::ofstream(p) << "{\"result_gdpr\": 1}";
             AtomicFile::injectFault(AtomicFile::Step::Read, EIO, "prefs.json", 1);
         },
         true},
    };
    Log::setEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Platform::setDataDir(freshDir());
        c.make(Prefs::path());
        Prefs::reload();
        EXPECT_EQ(Prefs::getInt("result_gdpr", 7), 7);
        EXPECT_FALSE(Prefs::hasKey("result_gdpr"));
        AtomicFile::injectFault(AtomicFile::Step::None, 0);
        Log::clear();
        Prefs::setInt("result_gdpr_sdk", 1);
        Prefs::reload();
        EXPECT_EQ(Prefs::hasKey("result_gdpr_sdk"), c.writable);
        if (!c.writable) {
            auto log = Log::take();
            EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
                return l.rfind("Prefs not saved: cannot rename", 0) == 0;
            }));
        }
        fs::remove_all(Platform::dataDir());
    }
}

TEST(RandomRanges, IntegersExcludeTheTopAndFloatsIncludeBothEnds) {
    Random::seed(42);
    bool sawLow = false, sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::get().range(7, 12);
        ASSERT_GE(v, 7);
        ASSERT_LT(v, 12);
        sawLow |= v == 7;
        sawTop |= v == 11;
        float f = Random::get().range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawTop);
    EXPECT_EQ(Random::get().range(5, 5), 5) << "an empty range answers its start";
}

// The same seed must give the same career on every standard library (golden runs, replays of
// bug reports), so the mapping of raw draws to ranges is ours; these are its first draws.
TEST(RandomRanges, ASeedGivesTheSameDrawsEverywhere) {
    SeededRandom r(1);
    std::vector<int> ints;
    ints.reserve(6);
    for (int i = 0; i < 6; ++i)
        ints.push_back(r.range(0, 10));
    EXPECT_EQ(ints, (std::vector<int>{8, 2, 0, 6, 4, 9}));
    EXPECT_EQ(r.range(-3, 4), 3);
    EXPECT_EQ(r.range(1000, 1000000), 200665);
    EXPECT_EQ(r.range(INT_MIN, INT_MAX), 1993728435) << "a span wider than int";
    std::vector<float> floats;
    floats.reserve(3);
    for (int i = 0; i < 3; ++i)
        floats.push_back(r.range(0.0f, 1.0f));
    EXPECT_EQ(floats, (std::vector<float>{0.756937087f, 0.591685116f, 0.973557055f}));
    EXPECT_EQ(r.range(-2.5f, 2.5f), 2.3486557f);
    EXPECT_EQ(r.value(), 0.470911145f);
    // The raw generator is the standard one: its first draw for seed 1 (8 is that draw mod 10).
    EXPECT_EQ(std::mt19937_64(1)(), 2469588189546311528ull);
}

TEST(RandomRanges, ScriptedDrawsComeInOrderAndRunningOutIsAnError) {
    auto old = Random::install(std::make_unique<ScriptedRandom>());
    auto& s = static_cast<ScriptedRandom&>(Random::get());
    s.push({3, 0.75, 99});
    EXPECT_EQ(Random::get().range(0, 10), 3);
    EXPECT_FLOAT_EQ(Random::get().range(0.0f, 1.0f), 0.75f);
    EXPECT_EQ(Random::get().range(0, 10), 9) << "clamped into the asked range";
    EXPECT_THROW(Random::get().range(0, 10), std::logic_error);
    Random::install(std::move(old));
}

TEST(LogLines, AreCapturedAndNumbersUseTheShortestForm) {
    Log::setEcho(false);
    Log::clear();
    Log::write("takeEnergy " + Log::number(50));
    Log::write("x " + Log::number(0.5f));
    EXPECT_EQ(Log::take(), (std::vector<std::string>{"takeEnergy 50", "x 0.5"}));
    EXPECT_TRUE(Log::take().empty());
}

// Log lines land in golden runs, so numbers print alike on every standard library; this one's
// std::to_chars is the reference where it has one.
TEST(LogLines, NumbersPrintAsToCharsDoes) {
    std::vector<float> values = {0.0f,   -0.0f,  1.0f,   -2.5f,    0.1f,     1.0f / 3, 100.0f,   1e4f,
                                 1e5f,   123456, 1e-4f,  0.00012f, 1e-5f,    3e10f,    16777216, 0.3f,
                                 -7e-3f, 1e38f,  1e-38f, 1e-45f,   65535.5f, 0.0625f,  2.75e7f,  1.5e-3f};
    for (uint32_t bits = 0x3c000000; bits < 0x4f000000; bits += 0x00123457) {
        float f;
        std::memcpy(&f, &bits, sizeof f);
        values.push_back(f);
    }
    EXPECT_EQ(Log::number(0.5f), "0.5");
    EXPECT_EQ(Log::number(1e5f), "1e+05");
    EXPECT_EQ(Log::number(1e4f), "10000");
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    for (float v : values) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        EXPECT_EQ(Log::number(v), std::string(buf, r.ptr)) << "bits " << std::hexfloat << v;
    }
#endif
    for (float v : values)
        EXPECT_EQ(std::strtof(Log::number(v).c_str(), nullptr), v) << Log::number(v);
}

// The default window fits the display it opens on and keeps its portrait shape.
TEST(WindowSize, ShrinksToTheUsableDisplayKeepingNineBySixteen) {
    struct Case {
        int usableW, usableH, frameW, frameH;
        Platform::Size want;
    };
    const Case cases[] = {
        {1920, 1040, 0, 0, {540, 960}}, // room enough: as designed
        {1280, 680, 2, 30, {366, 650}}, // a 1280 x 720 screen less a task bar and the title bar
        {1366, 728, 0, 0, {410, 728}},  // height decides
        {400, 2000, 0, 0, {400, 711}},  // a narrow display: width decides
        {100, 100, 0, 0, {135, 240}},   // never below a quarter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.usableW) + "x" + std::to_string(c.usableH));
        Platform::Size s = Platform::fitWindow(540, 960, c.usableW, c.usableH, c.frameW, c.frameH);
        EXPECT_EQ(s.w, c.want.w);
        EXPECT_EQ(s.h, c.want.h);
        EXPECT_NEAR(static_cast<double>(s.w) / s.h, 9.0 / 16.0, 0.005);
        EXPECT_LE(s.w, std::max(c.usableW - c.frameW, 135));
        EXPECT_LE(s.h, std::max(c.usableH - c.frameH, 240));
    }
}

TEST(PlatformBrowser, SwitchedOffItRecordsWebAddressesAndStillRefusesOtherSchemes) {
    Platform::setBrowserEnabled(false);
    EXPECT_TRUE(Platform::openURL("https://example.com/privacy"));
    EXPECT_EQ(Platform::lastOpenedURL(), "https://example.com/privacy");
    EXPECT_FALSE(Platform::openURL("file:///etc/passwd"));
    EXPECT_EQ(Platform::lastOpenedURL(), "https://example.com/privacy");
}

TEST(PlatformBrowser, TheGamesOwnPagesAreFileNamesAloneAndNothingThatLeavesTheAssets) {
    Platform::setBrowserEnabled(false);
    struct Case {
        const char* url;
        bool own;
    } cases[] = {
        {"privacy.html", true},
        {"privacy-2.html", true},
        {"privacy", false},
        {"../privacy.html", false},
        {"docs/privacy.html", false},
        {"/etc/privacy.html", false},
        {"file:///privacy.html", false},
        {"..html", false},
        {"Privacy.html", false},
        {".html", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Platform::isOwnPage(c.url), c.own) << c.url;
        EXPECT_EQ(Platform::openURL(c.url), c.own) << c.url;
        if (c.own) {
            EXPECT_EQ(Platform::lastOpenedURL(), c.url);
        }
    }
}
