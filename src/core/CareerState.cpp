/*
 * Turns a career into a JSON tree by walking from the save to its player and leagues and from
 * there to their clubs and schedules. The helpers each build one part and careerState puts the
 * parts together; nothing is written back to the career. Shared objects such as clubs appear in
 * full once, under their league, and elsewhere only by name. Absent single values become null,
 * while empty entries in lists are left out.
 */
#include "core/CareerState.h"

#include "core/GameSave.h"
#include "core/Item.h"

#include <cmath>

// Keys in the order a reader expects them, not sorted.
using json = nlohmann::ordered_json;

namespace {
// Both arms are wrapped in json because the conditional needs one common type. A name need not be
// unique: Game::generateLeagues repeats names once its pool runs out.
json clubName(const std::shared_ptr<Team>& t) {
    return t ? json(t->teamName) : json(nullptr);
}

// Energy holds whole values; print them as integers so the line reads like the game's texts.
json number(float v) {
    // 80.0f prints as 80 and 72.5f as 72.5. The size limit keeps the cast well inside the range of
    // long long, and the finite check comes first because converting NaN or infinity to an integer
    // is undefined.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e9f) return static_cast<long long>(v);
    return static_cast<double>(v);
}

json playerState(const Player& p) {
    json skills = json::object();
    for (const auto& [name, skill] : p.skills)
        skills[Player::skillNameText(name)] = skill.level;
    // Read the season from the entry, not from its index, since skipped empty entries shift the
    // ones after them. Game::newSeason fills in place and ranking as a season ends, and opens the
    // next entry with "N/A" as club and league until a contract is signed.
    json stats = json::array();
    for (const auto& s : p.seasonStats) {
        if (!s) continue;
        stats.push_back({{"season", s->season},
                         {"goals", s->goals},
                         {"assists", s->assists},
                         {"teamName", s->teamName},
                         {"leagueName", s->leagueName},
                         {"apps", s->apps},
                         {"shots", s->shots},
                         {"shotsScored", s->shotsScored},
                         {"passes", s->passes},
                         {"passesCompleted", s->passesCompleted},
                         {"place", s->place},
                         {"ranking", s->ranking}});
    }
    // Holds the season in play only, as Game::newSeason clears it. A match gets its final place in
    // Game::advanceDay, once the day's results are in, so today's entry may not have it yet.
    json log = json::array();
    for (const auto& m : p.matchLog)
        log.push_back({{"day", m.day},
                       {"opponent", m.opponent},
                       {"home", m.home},
                       {"scoreFor", m.scoreFor},
                       {"scoreAgainst", m.scoreAgainst},
                       {"goals", m.goals},
                       {"assists", m.assists},
                       {"shots", m.shots},
                       {"shotsScored", m.shotsScored},
                       {"passes", m.passes},
                       {"passesCompleted", m.passesCompleted},
                       {"pay", m.pay},
                       {"place", m.place}});
    // Items are listed by name alone; one owned twice would appear twice.
    json items = json::array();
    for (const auto& i : p.ownedItems)
        if (i) items.push_back(i->itemName);
    return {{"playerName", p.playerName},
            {"age", p.age},
            {"salary", p.salary},
            {"energy", number(p.energy)},
            {"money", p.money},
            {"skills", skills},
            {"contract",
             {{"team", clubName(p.contract.team)},
              {"perGame", p.contract.perGame},
              {"perGoal", p.contract.perGoal}}},
            {"seasonStats", stats},
            {"matchLog", log},
            {"ownedItems", items}};
}

json leagueState(const League& l) {
    // Clubs keep the league's own list order, which is not the table order; a reader who wants
    // standings must sort by the counters.
    json teams = json::array();
    for (const auto& t : l.teams) {
        if (!t) continue;
        teams.push_back({{"teamName", t->teamName},
                         {"difficulty", t->difficulty},
                         {"points", t->points},
                         {"goalsFor", t->goalsFor},
                         {"goalsAgainst", t->goalsAgainst},
                         {"gamesPlayed", t->gamesPlayed}});
    }
    // Each match day lists its matches as pairs of names, team1 first, with null for a missing
    // club.
    json schedule = json::array();
    for (const auto& md : l.schedule) {
        json matches = json::array();
        for (const auto& m : md.matches)
            matches.push_back(json::array({clubName(m.team1), clubName(m.team2)}));
        schedule.push_back({{"day", md.day}, {"matches", matches}});
    }
    return {{"leagueName", l.leagueName},
            {"leagueDifficulty", l.leagueDifficulty},
            {"perGame", l.perGame},
            {"perGoal", l.perGoal},
            {"teams", teams},
            {"schedule", schedule}};
}
} // namespace

json careerState(const GameSave* g) {
    json s = json::object();
    // Without a career the same keys appear in the same order as below, so a reader needs no
    // separate case. leagues is an empty array rather than null and can still be looped over.
    if (!g) {
        for (const char* k : {"day", "season", "year", "currentLeague", "currentTeam", "player"})
            s[k] = nullptr;
        s["leagues"] = json::array();
        return s;
    }
    s["day"] = g->day;
    s["season"] = g->season;
    s["year"] = g->year;
    // The league is given by name only; its clubs and schedule are found under leagues.
    s["currentLeague"] = g->currentLeague ? json(g->currentLeague->leagueName) : json(nullptr);
    s["currentTeam"] = clubName(g->currentTeam);
    s["player"] = g->player ? playerState(*g->player) : json(nullptr);
    json leagues = json::array();
    for (const auto& l : g->leagues)
        if (l) leagues.push_back(leagueState(*l));
    s["leagues"] = leagues;
    return s;
}
