// The saving half of tools/killtest.sh.
//   save_kill_loop loop DIR   plays the career in DIR (a new one if there is none) a day at a
//                             time, saving each day as the game does, and after every save that
//                             returned prints "saved SEASON DAY"; it runs until it is killed
//   save_kill_loop check DIR  prints "SEASON DAY" of the save in DIR and exits 0, or prints
//                             why it is not a whole career and exits 1
#include "core/Game.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "save/SaveLoad.h"
#include "scenes/GameData.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {
int loop() {
    Random::seedFromClock();
    Game game;
    game.awake();
    SaveLoad saver;
    saver.awake();
    game.leagues = gamedata::leagues();
    game.playerSprites = {"kit"};
    game.start();
    if (game.player->seasonStats.empty()) {
        if (saver.lastLoad().found != SaverBase::Found::Nothing) {
            std::printf("found %d at start: %s\n", static_cast<int>(saver.lastLoad().found),
                        saver.lastLoad().message.c_str());
            return 1;
        }
        game.startNewGame(Player::Contract(game.leagues.back()->teams[3], 8, 4), "Kill");
    }
    for (;;) {
        League& league = *game.currentLeague;
        if (league.isEndOfSeason()) {
            game.newSeason();
            game.newContract(Player::Contract(game.currentTeam, 8, 4));
            game.save();
        } else {
            // The user's fixtures are simulated too: what matters here is that every day saves.
            league.simulateTodaysGames(game.day);
            game.advanceDay();
        }
        if (!saver.saveProblem().empty()) {
            std::printf("save failed: %s\n", saver.saveProblem().c_str());
            return 1;
        }
        std::printf("saved %d %d\n", game.season, game.day);
        std::fflush(stdout);
    }
}

int check(const std::string& dir) {
    std::ifstream f(dir + "/savefile.gd", std::ios::binary);
    if (!f) {
        std::printf("no save\n");
        return 1;
    }
    std::string bytes((std::istreambuf_iterator<char>(f)), {});
    SaveLoad::Decoded d = SaveLoad::read(bytes);
    if (d.verdict != SaveLoad::Verdict::Whole) {
        std::printf("not whole: %s\n", d.why.c_str());
        return 1;
    }
    std::printf("%d %d\n", d.save->season, d.save->day);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: save_kill_loop loop|check DIR\n";
        return 2;
    }
    const std::string mode = argv[1];
    Log::setEcho(false);
    Platform::setDataDir(argv[2]);
    if (mode == "loop") return loop();
    if (mode == "check") return check(argv[2]);
    std::cerr << "usage: save_kill_loop loop|check DIR\n";
    return 2;
}
