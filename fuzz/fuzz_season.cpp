// Drives a loaded career through a match day and a season's end. The input is read as
// fuzz_load reads it (an odd first byte puts the rest behind a valid header); a file the loader
// accepts is then played: today's fixtures of every league, the footballer's pay and a goal,
// the next day, the next match day, the offers for his ranking, the season's end and the first
// offer signed. Whatever the file held, that must end quickly (run_fuzz.sh gives each input a
// time limit) and leave a career the loader would accept again: the game never writes a save
// its own loader refuses.
#include "core/Game.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "save/SaveLoad.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {
Game& controller() {
    static Game* game = [] {
        Log::setEcho(false);
        Log::setCaptureLimit(64);
        auto* g = new Game;
        g->awake();
        return g;
    }();
    return *game;
}

void mustStayWhole(const Game& game, const char* after) {
    const std::string problem = SaveLoad::validate(game);
    if (problem.empty()) return;
    std::fprintf(stderr, "after %s the career would be refused: %s\n", after, problem.c_str());
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    const unsigned mode = in.empty() ? 0 : static_cast<unsigned char>(in[0]);
    std::string bytes = (mode & 1)
                            ? SaveLoad::wrapPayload(in.substr(1), (mode & 2) ? SaveLoad::kFormatVersion : 1)
                            : std::string(in);
    SaveLoad::Decoded d = SaveLoad::read(bytes);
    if (d.verdict != SaveLoad::Verdict::Whole) return 0;
    Random::install(std::make_unique<SeededRandom>(size));
    Game& game = controller();
    game.loadGame(*d.save);

    auto playToday = [&game] {
        for (auto& league : game.leagues)
            league->simulateTodaysGames(game.day);
        game.player->playedGame();
        game.player->scoredGoal();
    };
    playToday();
    game.advanceDay();
    mustStayWhole(game, "a day");
    // The next match day of the current league, if the season has one left.
    if (game.currentLeague) {
        for (const auto& md : game.currentLeague->schedule)
            if (md.day >= game.day) {
                game.day = md.day;
                playToday();
                game.advanceDay();
                break;
            }
    }
    mustStayWhole(game, "a match day");
    auto offers = game.getOfferingTeams(game.player->getPlayerRanking());
    game.newSeason();
    mustStayWhole(game, "the season's end");
    if (!offers.empty()) {
        auto league = game.getLeague(offers.front());
        game.newContract(
            Player::Contract(offers.front(), league ? league->perGame : 1, league ? league->perGoal : 0));
        mustStayWhole(game, "the contract");
    }
    return 0;
}
