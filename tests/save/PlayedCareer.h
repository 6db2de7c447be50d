#pragma once
// A career played day by day as the game plays it, without screens: on his match days the whole
// match on the model's own clock (the mini-game answered by `outcome`), then the day's other
// fixtures, as the results screen does; on other days the day's fixtures; then the day's end.
#include "core/Game.h"
#include "core/MatchModel.h"

#include <functional>

namespace playedCareer {

// Plays today; the match of his club, if it has one today, is played by `model`.
inline void playDay(Game& g, MatchModel& model, const std::function<bool()>& outcome) {
    League& league = *g.currentLeague;
    const League::Matches today = league.getTodaysMatches();
    bool his = false;
    for (const League::Match& m : today.matches)
        if (m.team1 == g.currentTeam || m.team2 == g.currentTeam) {
            his = true;
            model.handOver = [&outcome](MatchEventBase::Type, const std::shared_ptr<Team>&,
                                        const std::shared_ptr<Team>&,
                                        const std::function<void(bool)>& answer) {
                answer(outcome());
                return true;
            };
            model.secondsPerStep = 1;
            model.setUp(m, g);
            model.start(MatchModel::kSpeed3);
            for (int i = 0; i < 100000 && !model.over(); ++i)
                model.advance(1);
        }
    if (his) {
        for (const League::Match& m : today.matches) {
            if (m.team1 == g.currentTeam || m.team2 == g.currentTeam || !m.team1 || !m.team2) continue;
            auto [goals1, goals2] = League::simulateMatch(*m.team1, *m.team2);
            League::recordResult(*m.team1, *m.team2, goals1, goals2);
        }
    } else {
        league.simulateTodaysGames(g.day);
    }
    g.advanceDay();
}

// Plays the rest of the current season, to the day after its last match day.
inline void playSeason(Game& g, MatchModel& model, const std::function<bool()>& outcome) {
    while (!g.currentLeague->isEndOfSeason())
        playDay(g, model, outcome);
}

// Two of every three passes and shots come off, in a fixed pattern.
struct Alternating {
    int n = 0;
    bool operator()() { return ++n % 3 != 0; }
};

} // namespace playedCareer
