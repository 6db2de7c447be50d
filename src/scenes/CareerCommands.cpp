#include "scenes/CareerCommands.h"

#include "core/Game.h"
#include "engine/Scene.h"
#include "scenes/ScriptCommands.h"

#include <algorithm>
#include <charconv>

namespace {
// Commands run between frames: the shown screens catch up at once, as they would by the next.
void tellScreens(Game& game) {
    game.changed();
    if (Scene* sc = game.scene()) sc->navigator().apply();
}

bool parseCount(const std::string& s, long long max, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0 && out <= max;
}

// Sets a number of the running career's footballer; the shown screens follow.
ScriptCommand setter(const char* name, const char* help, long long max, void (*apply)(Player&, long long)) {
    return {name, "N", help, [name, max, apply](ScriptContext&, const ScriptLine& l, std::string& why) {
                long long n = 0;
                if (!parseCount(l.word, max, n) || l.hasRest) {
                    why = std::string(name) + " needs a whole number from 0 to " + std::to_string(max);
                    return false;
                }
                Game* game = Game::game();
                if (!game || !game->player) {
                    why = std::string(name) + ": no career is running";
                    return false;
                }
                apply(*game->player, n);
                tellScreens(*game);
                return true;
            }};
}

// Plays out the rest of the season by simulation, the user's fixtures too, and moves to the day
// after the last match day, as a season played to its end leaves the career.
bool finishSeason(ScriptContext&, const ScriptLine& l, std::string& why) {
    Game* game = Game::game();
    if (l.hasWord || !game || !game->player || !game->currentLeague) {
        why = l.hasWord ? "endseason takes no arguments" : "endseason: no career is running";
        return false;
    }
    int last = game->day - 1;
    for (auto& league : game->leagues)
        for (const League::Matches& md : league->schedule)
            if (md.day >= game->day) {
                league->simulateMatchDay(md);
                last = std::max(last, md.day);
            }
    game->day = last + 1;
    game->save();
    tellScreens(*game);
    return true;
}
} // namespace

void registerCareerCommands() {
    ScriptCommands::add({"endseason", "",
                         "simulate every fixture left this season, the user's too, and go to its last day",
                         finishSeason});
    ScriptCommands::add(setter("money", "set the footballer's money", 1000000000,
                               [](Player& p, long long n) { p.money = static_cast<int>(n); }));
    static const std::string energyHelp =
        "set the footballer's energy, 0 to " + std::to_string(static_cast<int>(Player::kMaxEnergy));
    ScriptCommands::add(setter("energy", energyHelp.c_str(), static_cast<long long>(Player::kMaxEnergy),
                               [](Player& p, long long n) { p.energy = static_cast<float>(n); }));
}
