// Preferences, the random generator and the log.
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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
