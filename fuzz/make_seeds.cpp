// Writes real save files of a few careers into a folder, as seeds for fuzz_load: each in every
// version, as the file itself and as a mode byte and the payload for the behind-the-header
// mode (see fuzz_load.cpp); and the start of a crafted file whose list lengths claim more than
// its bytes hold, for the padded mode.
#include "core/Game.h"
#include "core/Item.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "save/FormatV1.h"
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

// Leagues, match days and fixtures each claiming about as many elements as the padded payload
// has bytes.
std::string hostileStart() {
    std::ostringstream os;
    {
        cereal::PortableBinaryOutputArchive ar(os);
        Player p;
        ar(uint32_t(0x80000001), p);
        ar(cereal::make_size_tag(cereal::size_type((1u << 20) - 1000)));
        ar(uint32_t(0x80000002), std::string(), cereal::make_size_tag(cereal::size_type(0)), 30, 10, 5);
        ar(cereal::make_size_tag(cereal::size_type((1u << 20) - 1000)), 3,
           cereal::make_size_tag(cereal::size_type((1u << 20) - 1000)));
    }
    return os.str();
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
            // A season behind him with its totals, and a match of this one in the log.
            Player::Stats& past = *game.player->seasonStats.front();
            past.apps = 22, past.shots = 30, past.shotsScored = 9, past.passes = 40,
            past.passesCompleted = 31;
            past.place = 4, past.ranking = 24;
            Player::MatchRecord r;
            r.day = 3, r.opponent = game.currentLeague->teams[0]->teamName, r.home = false;
            r.scoreFor = 2, r.scoreAgainst = 1, r.goals = 1, r.assists = 1, r.shots = 2, r.shotsScored = 1;
            r.passes = 3, r.passesCompleted = 2, r.pay = 18, r.place = 5;
            game.player->matchLog.push_back(r);
        }
        for (uint32_t version : {1u, SaveLoad::kFormatVersion}) {
            std::string file = SaveLoad::encode(snapshot(game), version);
            const std::string stem =
                std::to_string(seed) + (version == 1 ? "" : "_v" + std::to_string(version));
            write(out / ("save" + stem + ".gd"), file);
            write(out / ("payload" + stem + ".bin"),
                  std::string(1, version == 1 ? '\x01' : '\x03') + file.substr(16));
        }
        ++seed;
        Log::clear();
    }
    write(out / "padded_v1.bin", "\x05" + hostileStart());
    std::filesystem::remove_all(tmp);
    return 0;
}
