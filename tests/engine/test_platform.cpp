// Preferences, the random generator and the log.
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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

TEST(PlatformBrowser, SwitchedOffItRecordsWebAddressesAndStillRefusesOtherSchemes) {
    Platform::setBrowserEnabled(false);
    EXPECT_TRUE(Platform::openURL("https://example.com/privacy"));
    EXPECT_EQ(Platform::lastOpenedURL(), "https://example.com/privacy");
    EXPECT_FALSE(Platform::openURL("file:///etc/passwd"));
    EXPECT_EQ(Platform::lastOpenedURL(), "https://example.com/privacy");
}
