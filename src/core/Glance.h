#pragma once
#include "core/League.h"
#include "core/Player.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

struct GameSave;

// The season at a glance for the main screen: what comes next, how it has gone, what is at
// stake, and what moved since the last day. "today" is the career's day: its fixtures are still
// to be played.
namespace glance {

struct Fixture {
    std::shared_ptr<Team> opponent;
    bool home = false;
    int inDays = 0; // 0: today
};
// The club's next `count` fixtures from today on, in the order of the schedule.
std::vector<Fixture> fixturesAhead(const League& league, const std::shared_ptr<Team>& team, int today,
                                   int count);

struct MatchCount {
    int next = 0;  // the number of the club's next match from 1; 0 when every match is played
    int total = 0; // the club's matches this season
};
MatchCount matchCount(const League& league, const std::shared_ptr<Team>& team, int today);

// What the season's end does to a club of this league, in one line: the top places go up
// unless it is the top league, whose winner is champion; the bottom places go down unless
// it is the bottom league.
std::string seasonAim(bool topLeague, bool bottomLeague, int promoted, int relegated);

// The last results of his matches this season, oldest first, as Team::form writes them: the
// club's form after a restart, when the table's own results are gone with the last run.
std::string formFromLog(const std::vector<Player::MatchRecord>& log);

// A place as the screens say it: "1st", "2nd", "11th", "23rd".
std::string ordinal(int n);

// What the news line compares: the career at the start of a day.
struct Snapshot {
    bool valid = false;
    int season = 0;
    int place = 0; // 0 before the league has played
    int money = 0;
    int kitValue = 0; // what the owned items cost: spending is not pay
    std::array<int, std::size(Player::allSkills)> levels{};
    int goals = 0, assists = 0;         // this season
    int bestGoals = 0, bestAssists = 0; // the best earlier season; -1 without one
};
Snapshot snapshot(const GameSave& career);
// "▲ 3rd (was 5th) · +$120 pay · Speed 24 · Season best: 6 goals"; empty when nothing moved
// or the two are not days of one season.
std::string news(const Snapshot& before, const Snapshot& after);

} // namespace glance
