// The saving half of tools/killtest.sh.
//   save_kill_loop loop DIR [background]
//                            plays the career in DIR (a new one if there is none) a day at a
//                            time, saving as the game does, with short seasons so that kills
//                            fall on season ends and contracts too. It prints what is on the
//                            disk as it gets there: "saved SEASON DAY" for a day, "decided
//                            SEASON" for a season's end, "signed SEASON" for its contract.
//                            With "background", saves go through the game's writer thread and
//                            each line comes when its write is known done. Runs until killed.
//   save_kill_loop check DIR prints "SEASON DAY SIGNED" of the save in DIR (SIGNED 0 while
//                            the season's contract is still to be chosen) and exits 0, or
//                            prints why it is not a whole career and exits 1
//   save_kill_loop soak DIR SEASONS
//                            plays that many full seasons (twelve clubs a league, as the game
//                            has them) with the game's log settings, printing "season N rss KB"
//                            at each season's end: the memory must stay flat
//   save_kill_loop copy DIR  copies savefile.gd over and over, slowly, as a backup would,
//                            while the loop saves; prints "copies N torn T" when killed
//                            (SIGTERM) or after 100,000 copies
#include "core/Game.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "save/SaveLoad.h"
#include "scenes/GameData.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <unistd.h>

namespace {
// Four clubs a league: a season of a few dozen days.
constexpr size_t kClubs = 4;

bool signedUp(const GameSave& s) {
    return !(s.season > 0 && !s.player->seasonStats.empty() &&
             s.player->seasonStats.back()->teamName == "N/A");
}

long residentKb() {
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    f >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

int soak(int seasons) {
    Random::seedFromClock();
    Log::setCaptureLimit(256);
    Game game;
    game.awake();
    SaveLoad saver;
    saver.awake();
    game.leagues = gamedata::leagues();
    game.playerSprites = {"kit"};
    game.generateLeagues();
    game.startNewGame(Player::Contract(game.leagues.back()->teams[3], 8, 4), "Soak");
    SaveLoad::setSyncToDisk(false);
    while (game.season < seasons) {
        if (game.contractPending()) {
            game.newContract(Player::Contract(game.currentTeam, 8, 4));
        } else if (game.currentLeague->isEndOfSeason()) {
            std::printf("season %d rss %ld KB\n", game.season, residentKb());
            std::fflush(stdout);
            game.newSeason();
        } else {
            for (auto& league : game.leagues)
                league->simulateTodaysGames(game.day);
            game.player->playedGame();
            game.advanceDay();
        }
    }
    return 0;
}

int loop(bool background) {
    Random::seedFromClock();
    SaveLoad::setBackgroundWrites(background);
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
        for (auto& league : game.leagues)
            league->teams.resize(kClubs);
        game.startNewGame(Player::Contract(game.leagues.back()->teams[kClubs - 1], 8, 4), "Kill");
    }
    // What each save holds, by its number, until it is known written.
    std::map<std::uint64_t, std::string> lines;
    auto saved = [&](std::string line) {
        lines[saver.savesSubmitted()] = std::move(line);
        saver.update(0);
        for (auto it = lines.begin(); it != lines.end() && it->first <= saver.lastWritten();) {
            std::printf("%s\n", it->second.c_str());
            it = lines.erase(it);
        }
        std::fflush(stdout);
    };
    for (;;) {
        League& league = *game.currentLeague;
        if (game.contractPending()) {
            game.newContract(Player::Contract(game.currentTeam, 8, 4));
            saved("signed " + std::to_string(game.season));
        } else if (league.isEndOfSeason()) {
            game.newSeason();
            saved("decided " + std::to_string(game.season));
        } else {
            // The user's fixtures are simulated too: what matters here is that every day saves.
            league.simulateTodaysGames(game.day);
            game.advanceDay();
            saved("saved " + std::to_string(game.season) + " " + std::to_string(game.day));
        }
        if (!saver.saveProblem().empty()) {
            std::printf("save failed: %s\n", saver.saveProblem().c_str());
            return 1;
        }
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
    std::printf("%d %d %d\n", d.save->season, d.save->day, signedUp(*d.save) ? 1 : 0);
    return 0;
}

volatile std::sig_atomic_t stop = 0;

int copy(const std::string& dir) {
    std::signal(SIGTERM, [](int) { stop = 1; });
    const std::string path = dir + "/savefile.gd";
    long copies = 0, torn = 0;
    while (!stop && copies < 100000) {
        int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0) {
            ::usleep(1000);
            continue;
        }
        // A slow reader: a few hundred bytes at a time, so that saves land in the middle.
        std::string bytes;
        char buf[512];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) {
            bytes.append(buf, static_cast<size_t>(n));
            ::usleep(100);
        }
        ::close(fd);
        ++copies;
        if (SaveLoad::read(bytes).verdict != SaveLoad::Verdict::Whole) ++torn;
    }
    std::printf("copies %ld torn %ld\n", copies, torn);
    return torn == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 3 ? argv[1] : "";
    Log::setEcho(false);
    if (argc >= 3) Platform::setDataDir(argv[2]);
    if (mode == "loop" && argc <= 4) return loop(argc == 4 && std::string(argv[3]) == "background");
    if (mode == "check" && argc == 3) return check(argv[2]);
    if (mode == "copy" && argc == 3) return copy(argv[2]);
    if (mode == "soak" && argc == 4) return soak(std::atoi(argv[3]));
    std::cerr << "usage: save_kill_loop loop DIR [background] | check DIR | copy DIR | soak DIR SEASONS\n";
    return 2;
}
