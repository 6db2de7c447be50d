/*
 * Lets a test call the career controller directly, with awake() run by hand where a scene would do
 * it. SetUp fills in the sprites and club names and leaves the leagues to the test, which builds
 * them with configureLeagues() or namedLeague(). Draws come from a seeded generator until script()
 * swaps in one the test fills itself. A SaveLoad is made only by useSaver(), so a test that
 * expects a save file calls that first.
 */
#pragma once
// Shared set-up for the career tests: a controller without a scene, a scripted or seeded
// generator that is put back afterwards, and a temporary data directory.
#include "core/Game.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "save/SaveLoad.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

class CareerFixture : public ::testing::Test {
protected:
    // 102 distinct names, as the game configures.
    static const std::vector<std::string>& clubNames() {
        static const std::vector<std::string> names = [] {
            std::vector<std::string> v;
            v.reserve(102);
            for (int i = 0; i < 102; ++i)
                v.push_back("Club " + std::to_string(i));
            return v;
        }();
        return names;
    }
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's directory.
        dir = std::filesystem::temp_directory_path() /
              ("pl_core_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        Platform::setDataDir(dir.string());
        // Installed before the controller is made, so a draw during awake() would already come
        // from seed 7.
        previousRandom = Random::install(std::make_unique<SeededRandom>(7));
        game = std::make_unique<Game>();
        game->awake();
        game->playerSprites = {"kitRed", "kitBlue", "kitGreen"};
        game->clubNames = clubNames();
        Log::setEcho(false);
        Log::clear();
    }
    void TearDown() override {
        saver.reset();
        game.reset();
        Random::install(std::move(previousRandom));
        std::filesystem::remove_all(dir);
    }

    ScriptedRandom& script() {
        // The returned reference is valid until another generator is installed, which TearDown
        // does.
        auto s = std::make_unique<ScriptedRandom>();
        ScriptedRandom* raw = s.get();
        Random::install(std::move(s));
        return *raw;
    }
    void useSaver() {
        saver = std::make_unique<SaveLoad>();
        saver->awake();
    }
    // Leagues as a layout configures them: names, base difficulty, pay rates.
    void configureLeagues(const std::vector<int>& difficulties) {
        game->leagues.clear();
        // The third argument rises with the position, 10, 20, 30, while the fourth stays 5.
        for (size_t i = 0; i < difficulties.size(); ++i)
            game->leagues.push_back(std::make_shared<League>(
                "League " + std::to_string(i + 1), difficulties[i], 10 * static_cast<int>(i + 1), 5));
    }
    // A league of clubs named prefix0, prefix1, ... with the given difficulty.
    static std::shared_ptr<League> namedLeague(const std::string& prefix, int clubs, int difficulty = 25) {
        auto l = std::make_shared<League>(prefix, difficulty, 10, 5);
        for (int i = 0; i < clubs; ++i)
            l->teams.push_back(std::make_shared<Team>(prefix + std::to_string(i), difficulty, "kitRed"));
        return l;
    }
    static bool logHas(const std::vector<std::string>& lines, const std::string& line) {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }

    std::filesystem::path dir;
    std::unique_ptr<Random> previousRandom;
    std::unique_ptr<Game> game;
    std::unique_ptr<SaveLoad> saver;
};
