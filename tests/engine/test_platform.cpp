// Preferences, the random generator and the log.
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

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
