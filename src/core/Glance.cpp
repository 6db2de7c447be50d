/*
 * Turns a league's schedule and a career into the short texts and small records the main screen
 * shows. The functions keep no state and change nothing they are given. snapshot boils a career
 * down to plain numbers and news compares two of these, so the caller must take the earlier one
 * before the day's changes and keep it. Clubs are matched by shared pointer, not by name.
 */
#include "core/Glance.h"

#include "core/GameSave.h"
#include "core/Item.h"

#include <algorithm>

namespace glance {
namespace {
// A null club would match a fixture with an empty side, so both callers return early on null.
bool plays(const League::Match& m, const std::shared_ptr<Team>& team) {
    return m.team1 == team || m.team2 == team;
}

// The names as the main screen shows them beside the bars.
const char* skillCaption(Player::SkillName s) {
    using S = Player::SkillName;
    switch (s) {
    case S::ShootingPower:
        return "Shooting";
    case S::PassingPower:
        return "Passing";
    case S::Finesse:
        return "Finesse";
    case S::Stamina:
        return "Stamina";
    case S::Speed:
        return "Speed";
    case S::Strength:
        break;
    }
    return "Strength";
}

std::string plural(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
} // namespace

std::string formFromLog(const std::vector<Player::MatchRecord>& log) {
    std::string form;
    // The size is compared before subtracting because size_t cannot go negative: a log shorter
    // than kFormLength would wrap to a huge start index and lose every result.
    const size_t from = log.size() > Team::kFormLength ? log.size() - Team::kFormLength : 0;
    for (size_t i = from; i < log.size(); ++i) {
        const auto& m = log[i];
        form += m.scoreFor > m.scoreAgainst ? 'W' : m.scoreFor < m.scoreAgainst ? 'L' : 'D';
    }
    return form;
}

std::string ordinal(int n) {
    const int tens = n % 100, ones = n % 10;
    // The teens are tested before the last digit: 111 leaves tens at 11 and becomes 111th, while
    // 21 falls through to ones at 1 and becomes 21st.
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : ones == 1              ? "st"
                         : ones == 2              ? "nd"
                         : ones == 3              ? "rd"
                                                  : "th";
    return std::to_string(n) + suffix;
}

std::vector<Fixture> fixturesAhead(const League& league, const std::shared_ptr<Team>& team, int today,
                                   int count) {
    std::vector<Fixture> out;
    if (!team) return out;
    for (const League::Matches& md : league.schedule) {
        if (md.day < today) continue;
        for (const League::Match& m : md.matches) {
            // Tested before anything is added, and as a signed number, so a count of zero or less
            // gives an empty list.
            if (static_cast<int>(out.size()) >= count) return out;
            if (!plays(m, team)) continue;
            out.push_back({m.team1 == team ? m.team2 : m.team1, m.team1 == team, md.day - today});
        }
    }
    return out;
}

MatchCount matchCount(const League& league, const std::shared_ptr<Team>& team, int today) {
    MatchCount c;
    if (!team) return c;
    int played = 0;
    for (const League::Matches& md : league.schedule)
        for (const League::Match& m : md.matches)
            if (plays(m, team)) {
                ++c.total;
                if (md.day < today) ++played;
            }
    // Played goes by the day, not by a stored result: with 22 matches, 5 of them before today,
    // next is 6. Without any matches it is 0.
    c.next = played < c.total ? played + 1 : 0;
    return c;
}

std::string seasonAim(bool topLeague, bool bottomLeague, int promoted, int relegated) {
    std::string up = topLeague ? "Champions at the top" : "Top " + std::to_string(promoted) + " go up";
    if (bottomLeague) return up + " \u00B7 nobody goes down";
    return up + " \u00B7 bottom " + std::to_string(relegated) + " go down";
}

Snapshot snapshot(const GameSave& career) {
    Snapshot s;
    s.valid = true;
    s.season = career.season;
    if (const auto& league = career.currentLeague; league && career.currentTeam) {
        // Before the first result all clubs are level, and the sort would present mere list order
        // as a place.
        const bool played = std::any_of(league->teams.begin(), league->teams.end(),
                                        [](const std::shared_ptr<Team>& t) { return t->gamesPlayed > 0; });
        if (played) s.place = league->positionOf(career.currentTeam);
    }
    const Player* p = career.player.get();
    if (!p) return s;
    s.money = p->money;
    for (const auto& item : p->ownedItems)
        if (item) s.kitValue += item->price;
    for (size_t i = 0; i < s.levels.size(); ++i) {
        auto it = p->skills.find(Player::allSkills[i]);
        s.levels[i] = it != p->skills.end() ? it->second.level : 0;
    }
    // The -1 survives when there is no earlier season; news asks for a record above 0, so neither
    // that nor a goalless past announces a best.
    s.bestGoals = s.bestAssists = -1;
    const auto& all = p->seasonStats;
    for (size_t i = 0; i < all.size(); ++i) {
        if (!all[i]) continue;
        if (static_cast<int>(i) == career.season) {
            s.goals = all[i]->goals;
            s.assists = all[i]->assists;
        } else if (static_cast<int>(i) < career.season) {
            s.bestGoals = std::max(s.bestGoals, all[i]->goals);
            s.bestAssists = std::max(s.bestAssists, all[i]->assists);
        }
    }
    return s;
}

std::string news(const Snapshot& before, const Snapshot& after) {
    // Goals and assists are counted per season, so figures from two seasons cannot be compared.
    if (!before.valid || !after.valid || before.season != after.season) return {};
    std::vector<std::string> parts;
    if (after.place > 0 && before.place > 0 && after.place != before.place)
        parts.push_back((after.place < before.place ? "\u25B2 " : "\u25BC ") + ordinal(after.place) +
                        " (was " + ordinal(before.place) + ")");
    // Money spent in the shop is not pay: what the bought items cost is added back.
    const long long pay =
        static_cast<long long>(after.money) - before.money + after.kitValue - before.kitValue;
    // Money going from 500 to 420 while an item of 200 was bought gives -80 + 200 = 120 pay. A
    // loss is not reported.
    if (pay > 0) parts.push_back("+$" + std::to_string(pay) + " pay");
    for (size_t i = 0; i < after.levels.size(); ++i)
        if (after.levels[i] > before.levels[i])
            parts.push_back(std::string(skillCaption(Player::allSkills[i])) + " " +
                            std::to_string(after.levels[i]));
    // A best beats an earlier season's; it is told on the day it is passed.
    auto best = [&](int was, int now, int record, const char* one, const char* many) {
        // With a record of 5, going from 4 to 6 is told, but from 6 to 7 is not, since the earlier
        // count is already past it.
        if (record > 0 && was <= record && now > record)
            parts.push_back("Season best: " + plural(now, one, many));
    };
    best(before.goals, after.goals, after.bestGoals, "goal", "goals");
    best(before.assists, after.assists, after.bestAssists, "assist", "assists");
    std::string line;
    for (const std::string& part : parts)
        line += (line.empty() ? "" : " \u00B7 ") + part;
    return line;
}

} // namespace glance
