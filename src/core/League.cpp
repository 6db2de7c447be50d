/*
 * Builds a league's fixtures, plays them by chance and keeps the table. generateSchedule fills
 * match days from the club list, simulateMatchDay draws a score for each match and recordResult
 * writes it into the clubs, whose points and goals the sorting then reads. Questions about coming
 * fixtures take the current day from GameSave::running(), so they follow the career being played.
 * Clubs are shared objects compared by pointer, and some queries, such as getPosition, reorder the
 * league's own list.
 */
#include "core/League.h"

#include "core/CareerLimits.h"
#include "core/GameSave.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace {
// Without a running career the day is 0, so match days from 0 on count as still ahead.
int today() {
    const GameSave* career = GameSave::running();
    return career ? career->day : 0;
}
} // namespace

// --- League::Matches ---------------------------------------------------------

bool League::Matches::addMatch(Match match) {
    match.day = day;
    matches.push_back(std::move(match));
    return true;
}

bool League::Matches::isFull() const {
    // Six matches fill a day, enough for twelve clubs to play once each.
    return matches.size() > 5;
}

bool League::Matches::teamHasGame(const std::shared_ptr<Team>& team) const {
    for (const Match& m : matches)
        if (m.team1 == team || m.team2 == team) return true;
    return false;
}

bool League::Matches::hasHomeGamesAgainst(const std::shared_ptr<Team>& team1,
                                          const std::shared_ptr<Team>& team2) const {
    for (const Match& m : matches)
        if (m.team1 == team1 && m.team2 == team2) return true;
    return false;
}

void League::Matches::printMatchDay() const {
    Log::write("Day " + std::to_string(day));
    for (const Match& m : matches)
        Log::write((m.team1 ? m.team1->teamName : std::string()) + " vs " +
                   (m.team2 ? m.team2->teamName : std::string()));
}

// --- the schedule ------------------------------------------------------------

void League::generateSchedule() {
    schedule.clear();
    // Every ordered pair is a match, so two clubs meet once at each ground: 12 clubs give 12 x 11
    // = 132 matches, 22 for each club.
    for (const auto& a : teams)
        for (const auto& b : teams)
            if (a != b) addMatchToSchedule(Match(0, a, b));
}

void League::addMatchToSchedule(Match match) {
    for (Matches& md : schedule) {
        if (md.isFull() || md.teamHasGame(match.team1) || md.teamHasGame(match.team2)) continue;
        md.addMatch(std::move(match));
        return;
    }
    // New days go to the end, one spacing after the last, which keeps the schedule in date order;
    // getNextMatch relies on that to find the nearest match.
    int newDay = schedule.empty() ? daysBetweenMatches : schedule.back().day + daysBetweenMatches;
    schedule.emplace_back(newDay);
    schedule.back().addMatch(std::move(match));
}

bool League::teamHasGame(const std::shared_ptr<Team>& team) const {
    int d = today();
    for (const Matches& md : schedule)
        if (md.day >= d && md.teamHasGame(team)) return true;
    return false;
}

bool League::teamHasGameAtDay(int day, const std::shared_ptr<Team>& team) const {
    for (const Matches& md : schedule)
        if (md.day == day) return md.teamHasGame(team);
    return false;
}

League::Match League::getNextMatch(const std::shared_ptr<Team>& team) const {
    int d = today();
    for (const Matches& md : schedule) {
        if (md.day < d || !md.teamHasGame(team)) continue;
        for (const Match& m : md.matches)
            if (m.team1 == team || m.team2 == team) return m;
    }
    return Match();
}

League::Matches League::getTodaysMatches() const {
    int d = today();
    for (const Matches& md : schedule)
        if (md.day == d) return md;
    return Matches(0);
}

bool League::isEndOfSeason() const {
    int d = today();
    for (const Matches& md : schedule)
        if (md.day >= d) return false;
    return true;
}

// --- results and standings ---------------------------------------------------

std::pair<int, int> League::simulateMatch(const Team& team1, const Team& team2) {
    Random& rnd = Random::get();
    // Far beyond any gap between clubs of one career (a few steps of 2 apart); a file may hold
    // any strengths, and the trials below cost one draw each.
    constexpr long long kMaxGap = 1000;
    // Widening before the subtraction keeps extreme strengths from overflowing int, and the cap
    // makes the cast back fit.
    int a = static_cast<int>(
        std::min(std::llabs(static_cast<long long>(team1.difficulty) - team2.difficulty), kMaxGap));
    int trials1 = rnd.range(7, 12);
    int trials2 = rnd.range(7, 12);
    if (team1.difficulty < team2.difficulty) {
        // The weaker club tends to lose chances and the stronger to gain them. For a gap of 2 the
        // weaker gets 10 minus a draw from -1 to 5, the stronger 10 plus a draw from -1 to 2. A
        // wide gap can push the weaker below zero, which the loop treats as no trials.
        trials1 = 10 - rnd.range(a - 3, a + 3);
        trials2 = 10 + rnd.range(a - 3, a);
    } else if (team2.difficulty < team1.difficulty) {
        trials2 = 10 - rnd.range(a - 3, a + 3);
        trials1 = 10 + rnd.range(a - 3, a);
    }
    auto goals = [&rnd](int trials) {
        int g = 0;
        // Both draws must pass one half, so about one trial in four scores: ten trials bring 2.5
        // goals on average.
        for (int i = 0; i < trials; ++i)
            if (rnd.range(0.0f, 1.0f) > 0.5f && rnd.range(0.0f, 1.0f) > 0.5f) ++g;
        return g;
    };
    int goals1 = goals(trials1);
    int goals2 = goals(trials2);
    return {goals1, goals2};
}

void League::recordResult(Team& team1, Team& team2, int goals1, int goals2) {
    using careerLimits::addCount;
    addCount(team1.gamesPlayed, 1);
    addCount(team2.gamesPlayed, 1);
    addCount(team1.goalsFor, goals1);
    addCount(team1.goalsAgainst, goals2);
    addCount(team2.goalsFor, goals2);
    addCount(team2.goalsAgainst, goals1);
    team1.addResult(goals1 > goals2 ? 'W' : goals1 < goals2 ? 'L' : 'D');
    team2.addResult(goals2 > goals1 ? 'W' : goals2 < goals1 ? 'L' : 'D');
    if (goals1 > goals2)
        addCount(team1.points, kWinPoints);
    else if (goals2 > goals1)
        addCount(team2.points, kWinPoints);
    else {
        addCount(team1.points, kDrawPoints);
        addCount(team2.points, kDrawPoints);
    }
}

void League::simulateTodaysGames(int day) {
    for (const Matches& md : schedule)
        if (md.day == day) {
            simulateMatchDay(md);
            return;
        }
}

// Nothing here marks a match as played, so run each match day once; a second run would count new
// results on top.
void League::simulateMatchDay(const Matches& matchDay) {
    for (const Match& m : matchDay.matches) {
        if (!m.team1 || !m.team2) continue;
        auto [g1, g2] = simulateMatch(*m.team1, *m.team2);
        recordResult(*m.team1, *m.team2, g1, g2);
    }
}

bool League::standsBefore(const Team& a, const Team& b) {
    if (a.points != b.points) return a.points > b.points;
    int da = a.goalsFor - a.goalsAgainst, db = b.goalsFor - b.goalsAgainst;
    if (da != db) return da > db;
    // Equal points with goals of 8:5 and 6:3 tie on +3, and the 8 goals decide. On a full tie this
    // is false both ways, as the sort requires, and the stable sort then keeps the list order.
    return a.goalsFor > b.goalsFor;
}

void League::sortTeams() {
    std::stable_sort(
        teams.begin(), teams.end(),
        [](const std::shared_ptr<Team>& a, const std::shared_ptr<Team>& b) { return standsBefore(*a, *b); });
}

int League::getPosition(const std::shared_ptr<Team>& team) {
    sortTeams();
    for (size_t i = 0; i < teams.size(); ++i)
        if (teams[i] == team) return static_cast<int>(i) + 1;
    return 0;
}

int League::positionOf(const std::shared_ptr<Team>& team) const {
    // A copy of the pointers is sorted, so asking for a place leaves the league's order alone,
    // unlike getPosition.
    auto sorted = teams;
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const std::shared_ptr<Team>& a, const std::shared_ptr<Team>& b) { return standsBefore(*a, *b); });
    for (size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] == team) return static_cast<int>(i) + 1;
    return 0;
}

std::string League::inSentence(const std::string& leagueName) {
    auto endsWithWord = [&](std::string_view word) {
        if (leagueName.size() < word.size()) return false;
        size_t at = leagueName.size() - word.size();
        // Only a whole last word counts: "First Division" becomes "the First Division", while
        // "Subdivision" gets " league" added. A name that is just the word passes too.
        if (at > 0 && leagueName[at - 1] != ' ') return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(leagueName[at + i])) != word[i]) return false;
        return true;
    };
    for (std::string_view w : {"league", "division", "conference", "championship", "premiership"})
        if (endsWithWord(w)) return "the " + leagueName;
    return leagueName + " league";
}

std::vector<std::shared_ptr<Team>> League::getTeamsToPromote() {
    sortTeams();
    std::vector<std::shared_ptr<Team>> out;
    // Game::kPromotedPlaces holds the same 2 separately, so change both together.
    for (size_t i = 0; i < teams.size() && i < 2; ++i)
        out.push_back(teams[i]);
    return out;
}

std::vector<std::shared_ptr<Team>> League::getTeamsToDegrade() {
    sortTeams();
    std::vector<std::shared_ptr<Team>> out;
    // The second last comes first. With three clubs the middle one is in both this list and the
    // promoted one.
    if (teams.size() >= 2) out.push_back(teams[teams.size() - 2]);
    if (!teams.empty()) out.push_back(teams.back());
    return out;
}

void League::resetStats() {
    for (auto& t : teams)
        t->resetStats();
}
