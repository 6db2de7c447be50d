// Reads the output of the season scenario (tests/scenarios/season.scn) and checks that the
// records the game kept of the season agree with everything else the career shows: the log
// with the schedule, the table and the pay, the season's totals with the log, and, once the
// next season has begun, the finished season's place and ranking. Exit 0 when all agree.
//
//   check_season_records OUTPUT_FILE
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

using json = nlohmann::json;

namespace {
int failures = 0;

template <class A, class B> void same(const std::string& what, const A& got, const B& want) {
    if (got == want) return;
    ++failures;
    std::cerr << what << ": got " << json(got).dump() << ", want " << json(want).dump() << "\n";
}
void check(const std::string& what, bool ok) {
    if (ok) return;
    ++failures;
    std::cerr << what << "\n";
}

const json& leagueOf(const json& state) {
    for (const auto& l : state["leagues"])
        if (l["leagueName"] == state["currentLeague"]) return l;
    throw std::runtime_error("no current league in the state");
}

// The club's place by the standings order (points, goal difference, goals for; ties keep the
// list's order).
int placeOf(const json& league, const std::string& club) {
    std::vector<json> teams(league["teams"].begin(), league["teams"].end());
    std::stable_sort(teams.begin(), teams.end(), [](const json& a, const json& b) {
        const int pa = a["points"], pb = b["points"];
        if (pa != pb) return pa > pb;
        const int da = a["goalsFor"].get<int>() - a["goalsAgainst"].get<int>();
        const int db = b["goalsFor"].get<int>() - b["goalsAgainst"].get<int>();
        if (da != db) return da > db;
        return a["goalsFor"].get<int>() > b["goalsFor"].get<int>();
    });
    for (size_t i = 0; i < teams.size(); ++i)
        if (teams[i]["teamName"] == club) return static_cast<int>(i) + 1;
    return 0;
}

// The mean skill level, rounded half to even.
int ranking(const json& player) {
    double sum = 0;
    int n = 0;
    for (const auto& [name, level] : player["skills"].items()) {
        sum += level.get<int>();
        ++n;
    }
    return n ? static_cast<int>(std::nearbyint(sum / n)) : 0;
}
} // namespace

namespace {
int run(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: check_season_records OUTPUT_FILE\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::vector<json> states;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') states.push_back(json::parse(line));
    if (states.size() != 2) {
        std::cerr << "expected two state lines (the season's end and the next season), found "
                  << states.size() << "\n";
        return 1;
    }
    const json& end = states[0];
    const json& next = states[1];
    const json& player = end["player"];
    const std::string club = end["currentTeam"];
    const json& league = leagueOf(end);
    const int season = end["season"];

    // The log: one record for each of his club's fixtures, in order, with the opponent and ground.
    std::vector<json> fixtures;
    for (const auto& md : league["schedule"])
        for (const auto& m : md["matches"])
            if (m[0] == club || m[1] == club)
                fixtures.push_back(
                    {{"day", md["day"]}, {"home", m[0] == club}, {"opponent", m[0] == club ? m[1] : m[0]}});
    const json& log = player["matchLog"];
    same("matches in the log", log.size(), fixtures.size());

    int goals = 0, assists = 0, shots = 0, scored = 0, passes = 0, completed = 0, pay = 0;
    int goalsFor = 0, goalsAgainst = 0, points = 0;
    const int perGame = player["contract"]["perGame"], perGoal = player["contract"]["perGoal"];
    for (size_t i = 0; i < log.size() && i < fixtures.size(); ++i) {
        const json& r = log[i];
        const std::string at = "match " + std::to_string(i + 1) + " (day " + r["day"].dump() + ")";
        same(at + " day", r["day"], fixtures[i]["day"]);
        same(at + " opponent", r["opponent"], fixtures[i]["opponent"]);
        same(at + " home", r["home"], fixtures[i]["home"]);
        same(at + " pay", r["pay"].get<int>(), perGame + perGoal * r["goals"].get<int>());
        same(at + " shots scored are his goals", r["shotsScored"], r["goals"]);
        check(at + ": more shots scored than taken", r["shotsScored"] <= r["shots"]);
        check(at + ": more passes completed than tried", r["passesCompleted"] <= r["passes"]);
        check(at + ": place outside the table", r["place"] >= 1 && r["place"] <= league["teams"].size());
        const int f = r["scoreFor"], a = r["scoreAgainst"];
        check(at + ": his goals and assists beyond his club's",
              r["goals"].get<int>() + r["assists"].get<int>() <= f);
        goals += r["goals"].get<int>(), assists += r["assists"].get<int>();
        shots += r["shots"].get<int>(), scored += r["shotsScored"].get<int>();
        passes += r["passes"].get<int>(), completed += r["passesCompleted"].get<int>();
        pay += r["pay"].get<int>();
        goalsFor += f, goalsAgainst += a;
        points += f > a ? 2 : f == a ? 1 : 0;
    }
    check("he took part in no chance all season", shots + passes > 0);

    // The log against the table: his club's counters are the sums of his matches.
    for (const auto& t : league["teams"])
        if (t["teamName"] == club) {
            same("club goals for", t["goalsFor"].get<int>(), goalsFor);
            same("club goals against", t["goalsAgainst"].get<int>(), goalsAgainst);
            same("club points", t["points"].get<int>(), points);
            same("club games", t["gamesPlayed"].get<int>(), static_cast<int>(log.size()));
        }
    // Other clubs may still play after his last match day, so only a club playing on the
    // season's last day must stand where the final table has it.
    int lastDay = 0;
    for (const auto& md : league["schedule"])
        lastDay = std::max(lastDay, md["day"].get<int>());
    const int place = placeOf(league, club);
    if (!log.empty() && log.back()["day"].get<int>() == lastDay)
        same("place after the last match day", log.back()["place"].get<int>(), place);
    // No training or purchase in the scenario: his money is his pay.
    same("money", player["money"].get<int>(), pay);

    // The season's totals are the sums of the log.
    const json& st = player["seasonStats"][season];
    same("apps", st["apps"].get<int>(), static_cast<int>(log.size()));
    same("goals", st["goals"].get<int>(), goals);
    same("assists", st["assists"].get<int>(), assists);
    same("shots", st["shots"].get<int>(), shots);
    same("shots scored", st["shotsScored"].get<int>(), scored);
    same("passes", st["passes"].get<int>(), passes);
    same("passes completed", st["passesCompleted"].get<int>(), completed);
    same("place while the season is open", st["place"].get<int>(), 0);

    // The next season: the one that ended keeps its totals, and now its place and ranking.
    const json& before = next["player"]["seasonStats"][season];
    for (const char* k : {"apps", "goals", "assists", "shots", "shotsScored", "passes", "passesCompleted"})
        same(std::string("kept ") + k, before[k], st[k]);
    same("final place", before["place"].get<int>(), place);
    same("final ranking", before["ranking"].get<int>(), ranking(player));
    same("new season's log", next["player"]["matchLog"].size(), 0u);
    const json& fresh = next["player"]["seasonStats"][season + 1];
    for (const char* k :
         {"apps", "goals", "assists", "shots", "shotsScored", "passes", "passesCompleted", "place"})
        same(std::string("new season's ") + k, fresh[k].get<int>(), 0);

    if (failures) {
        std::cerr << failures << " disagreements\n";
        return 1;
    }
    std::cout << log.size() << " matches, " << goals << " goals, " << assists << " assists, " << shots
              << " shots, " << passes << " passes, $" << pay << ", place " << place << ": all agree\n";
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    // A malformed output (no JSON, a field missing) is a failed check, not a crash.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "cannot read the scenario's output: " << e.what() << "\n";
        return 1;
    } catch (...) {
        return 1;
    }
}
