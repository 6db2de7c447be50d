#include "scenes/CareerCommands.h"

#include "core/Game.h"
#include "scenes/ScriptCommands.h"

#include <charconv>

namespace {
bool parseCount(const std::string& s, long long max, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0 && out <= max;
}

// Sets a number of the running career's footballer and redraws the screen on show.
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
                return true;
            }};
}
} // namespace

void registerCareerCommands() {
    ScriptCommands::add(setter("money", "set the footballer's money (screens show it when next shown)",
                               1000000000, [](Player& p, long long n) { p.money = static_cast<int>(n); }));
    ScriptCommands::add(setter("energy", "set the footballer's energy, 0 to 100", 100,
                               [](Player& p, long long n) { p.energy = static_cast<float>(n); }));
}
