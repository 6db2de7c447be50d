#include "scenes/ScriptState.h"

#include "core/CareerState.h"
#include "core/Game.h"
#include "engine/Audio.h"
#include "matchday/MatchScreen.h"
#include "scenes/AdScenes.h"

#include <nlohmann/json.hpp>

namespace {
nlohmann::ordered_json wholeState(const std::string& sceneName) {
    nlohmann::ordered_json out;
    out["scene"] = sceneName;
    const auto career = careerState(Game::game());
    for (auto& [k, v] : career.items())
        out[k] = v;
    // The match being played, from its kick-off set-up until its results screen opens.
    Game* game = Game::game();
    auto* match = game ? dynamic_cast<MatchScreen*>(game->matchScreen.get()) : nullptr;
    if (match && match->matchOn()) {
        MatchScreen::Snapshot m = match->snapshot();
        out["match"] = {{"minute", m.minute},
                        {"second", m.second},
                        {"speed", m.speed},
                        {"scoreTeam1", m.scoreTeam1},
                        {"scoreTeam2", m.scoreTeam2},
                        {"scoringChangeMinutesT1", m.scoringChangeMinutesT1},
                        {"scoringChangeMinutesT2", m.scoringChangeMinutesT2},
                        {"playerChances", m.playerChances},
                        {"playingScoringChance", m.playingScoringChance}};
    }
    out["ads"] = adsState();
    out["consent"] = consentState();
    return out;
}

// Whatever a name holds, the line is printed: bytes that are not UTF-8 become U+FFFD instead of
// an exception out of the JSON writer.
std::string dumpAnyway(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
} // namespace

std::string scriptState(const std::string& sceneName) {
    auto all = wholeState(sceneName);
    all["sounds"] = Audio::takeStarted();
    return dumpAnyway(all);
}

bool scriptStatePart(const std::string& sceneName, const std::string& key, std::string& out) {
    // Reading the sounds takes them; the other parts leave them for the next look.
    if (key == "sounds") {
        out = dumpAnyway(nlohmann::ordered_json(Audio::takeStarted()));
        return true;
    }
    const auto all = wholeState(sceneName);
    if (!all.contains(key)) return false;
    out = dumpAnyway(all[key]);
    return true;
}
