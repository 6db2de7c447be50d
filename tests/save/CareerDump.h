#pragma once
// Every field of a career as JSON, shared objects by name and index, so two careers compare
// field by field and a difference reads as a diff. Wider than the runner's state: it has the
// fields no screen shows (skill exp, kit pictures, item contents, fixture days, match spacing).
#include "core/GameSave.h"
#include "core/Item.h"

#include <nlohmann/json.hpp>

#include <map>

// `records`: the match log and the season totals too (files from version 3 on hold them).
inline nlohmann::ordered_json careerDump(const GameSave& s, bool records = true) {
    using json = nlohmann::ordered_json;
    std::map<const Team*, std::string> club;
    for (const auto& l : s.leagues)
        for (const auto& t : l->teams)
            club[t.get()] = t->teamName;
    auto ref = [&](const std::shared_ptr<Team>& t) { return t ? json(club.at(t.get())) : json(nullptr); };

    json j;
    const Player& p = *s.player;
    json skills = json::array();
    for (const auto& [name, skill] : p.skills)
        skills.push_back({static_cast<int>(name), static_cast<int>(skill.skillName), skill.exp, skill.level});
    json stats = json::array();
    for (const auto& st : p.seasonStats) {
        json row = {st->season, st->goals, st->assists, st->teamName, st->leagueName};
        if (records)
            for (int v : {st->apps, st->shots, st->shotsScored, st->passes, st->passesCompleted, st->place,
                          st->ranking})
                row.push_back(v);
        stats.push_back(row);
    }
    json items = json::array();
    for (const auto& i : p.ownedItems) {
        // The first entry that is the same object (items bought twice are one object).
        int same = -1;
        for (size_t k = 0; k < p.ownedItems.size(); ++k)
            if (p.ownedItems[k] == i) {
                same = static_cast<int>(k);
                break;
            }
        items.push_back(
            {i->itemName, i->desc, i->skillPoints, i->price, static_cast<int>(i->affectedSkill), same});
    }
    j["player"] = {{"skills", skills},
                   {"contract", {ref(p.contract.team), p.contract.perGame, p.contract.perGoal}},
                   {"playerName", p.playerName},
                   {"age", p.age},
                   {"salary", p.salary},
                   {"energy", p.energy},
                   {"money", p.money},
                   {"seasonStats", stats},
                   {"ownedItems", items}};
    if (records) {
        json log = json::array();
        for (const auto& m : p.matchLog)
            log.push_back({m.day, m.opponent, m.home, m.scoreFor, m.scoreAgainst, m.goals, m.assists, m.shots,
                           m.shotsScored, m.passes, m.passesCompleted, m.pay, m.place});
        j["player"]["matchLog"] = log;
    }
    json leagues = json::array();
    for (const auto& l : s.leagues) {
        json teams = json::array();
        for (const auto& t : l->teams)
            teams.push_back({t->teamName, t->difficulty, t->points, t->goalsFor, t->goalsAgainst,
                             t->gamesPlayed, t->teamSpriteName});
        json schedule = json::array();
        for (const auto& md : l->schedule) {
            json fixtures = json::array();
            for (const auto& m : md.matches)
                fixtures.push_back({m.day, ref(m.team1), ref(m.team2)});
            schedule.push_back({md.day, fixtures});
        }
        leagues.push_back({{"leagueName", l->leagueName},
                           {"teams", teams},
                           {"leagueDifficulty", l->leagueDifficulty},
                           {"perGame", l->perGame},
                           {"perGoal", l->perGoal},
                           {"schedule", schedule},
                           {"daysBetweenMatches", l->getDaysBetweenMatches()}});
    }
    j["leagues"] = leagues;
    j["year"] = s.year;
    j["day"] = s.day;
    j["season"] = s.season;
    int current = -1;
    for (size_t i = 0; i < s.leagues.size(); ++i)
        if (s.leagues[i] == s.currentLeague) current = static_cast<int>(i);
    j["currentLeague"] = current;
    j["currentTeam"] = ref(s.currentTeam);
    return j;
}
