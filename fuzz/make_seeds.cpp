// Writes real save files of a few careers into a folder, as seeds for fuzz_load: each as the
// file itself and as "\x01" + payload for the behind-the-header mode.
#include "core/Game.h"
#include "core/Item.h"
#include "core/MyUtils.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "save/SaveLoad.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {
void write(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

GameSave snapshot(const Game& g) {
    return GameSave{g.player, g.leagues, g.year, g.day, g.season, g.currentLeague, g.currentTeam};
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_make_seeds DIR\n";
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    auto tmp = std::filesystem::temp_directory_path() / "pl_fuzz_seeds";
    Platform::setDataDir(tmp.string());
    Log::setEcho(false);
    Random::seed(5);

    Game game;
    game.awake();
    game.playerSprites = {"kitRed", "kitBlue"};
    int seed = 0;
    for (int leagues : {1, 2, 4}) {
        game.leagues.clear();
        for (int i = 0; i < leagues; ++i)
            game.leagues.push_back(
                std::make_shared<League>("League " + std::to_string(i), 40 - 8 * i, 20, 10));
        game.generateLeagues();
        game.startNewGame(Player::Contract(game.leagues.back()->teams[4], 10, 5), "Seed");
        for (int d = 0; d < 7 * leagues; ++d) {
            game.currentLeague->simulateTodaysGames(game.day);
            game.advanceDay();
        }
        if (leagues == 4) {
            game.newSeason();
            game.newContract(Player::Contract(game.currentTeam, 12, 6));
            auto item = std::make_shared<Item>("Boots", "Quick feet", 2, 30, Player::SkillName::Speed);
            game.player->buyItem(item);
            game.player->buyItem(item);
            game.player->seasonStats.back()->addGoal();
        }
        std::string file = SaveLoad::encode(snapshot(game));
        write(out / ("save" + std::to_string(seed) + ".gd"), file);
        write(out / ("payload" + std::to_string(seed) + ".bin"), "\x01" + file.substr(16));
        ++seed;
        Log::clear();
    }
    std::filesystem::remove_all(tmp);
    return 0;
}
