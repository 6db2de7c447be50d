#pragma once
#include "core/Team.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A league of clubs that meet twice a season, and its fixture schedule. Every query that
// depends on "today" reads the running career's day (GameSave::running(); 0 when there is none).
class League {
public:
    // One fixture; team1 is the home side. The empty fixture has day 0 and no clubs.
    struct Match {
        int day = 0;
        std::shared_ptr<Team> team1;
        std::shared_ptr<Team> team2;

        Match() = default;
        Match(int onDay, std::shared_ptr<Team> home, std::shared_ptr<Team> away)
            : day(onDay), team1(std::move(home)), team2(std::move(away)) {}
    };

    // One match day and its fixtures, in the order they were placed.
    struct Matches {
        int day = 0;
        std::vector<Match> matches;

        Matches() = default;
        explicit Matches(int onDay) : day(onDay) {}

        // Stamps the fixture with this day and appends it; always true.
        bool addMatch(Match match);
        // Six fixtures or more.
        bool isFull() const;
        bool teamHasGame(const std::shared_ptr<Team>& team) const;
        bool hasHomeGamesAgainst(const std::shared_ptr<Team>& team1,
                                 const std::shared_ptr<Team>& team2) const;
        void printMatchDay() const;
    };

    League() = default;
    League(std::string name, int difficulty, int payPerGame, int payPerGoal)
        : leagueName(std::move(name)), leagueDifficulty(difficulty), perGame(payPerGame),
          perGoal(payPerGoal) {}

    std::string leagueName;
    std::vector<std::shared_ptr<Team>> teams;
    int leagueDifficulty = 0;
    int perGame = 0;
    int perGoal = 0;
    std::vector<Matches> schedule;

    // --- the schedule
    // Every ordered pair of different clubs, in list order, placed first fit.
    void generateSchedule();
    void addMatchToSchedule(Match match);
    // A fixture of the club on a match day from today on.
    bool teamHasGame(const std::shared_ptr<Team>& team) const;
    bool teamHasGameAtDay(int day, const std::shared_ptr<Team>& team) const;
    // The club's next fixture from today on; the empty fixture when there is none.
    Match getNextMatch(const std::shared_ptr<Team>& team) const;
    // Today's match day; a detached empty one (day 0) on a free day.
    Matches getTodaysMatches() const;
    bool isEndOfSeason() const;

    // --- results and standings
    void simulateTodaysGames(int day);
    void simulateMatchDay(const Matches& matchDay);
    // Sorts teams by the standings; 1-based position, 0 when the club is not here.
    int getPosition(const std::shared_ptr<Team>& team);
    // The same position, leaving the club list as it is (for screens that only show it).
    int positionOf(const std::shared_ptr<Team>& team) const;
    // Sorts teams; the first and the second club.
    std::vector<std::shared_ptr<Team>> getTeamsToPromote();
    // Sorts teams; the second-to-last and the last club.
    std::vector<std::shared_ptr<Team>> getTeamsToDegrade();
    void resetStats();
    // Stable sort of teams: points, then goal difference, then goals for.
    void sortTeams();

    // The short random simulation of one fixture: goals of team1, goals of team2.
    static std::pair<int, int> simulateMatch(const Team& team1, const Team& team2);
    // Books a result in both clubs' counters (kWinPoints a win, kDrawPoints each a draw).
    static constexpr int kWinPoints = 2;
    static constexpr int kDrawPoints = 1;
    static void recordResult(Team& team1, Team& team2, int goals1, int goals2);
    // The standings order: true when a stands strictly before b.
    static bool standsBefore(const Team& a, const Team& b);

    int getDaysBetweenMatches() const { return daysBetweenMatches; }

    // A league's name as it reads inside a sentence: a name that says what it is already
    // ("Borough League", "Royal Division") reads "the Borough League"; any other name gets
    // the word: "Premier league".
    static std::string inSentence(const std::string& leagueName);

private:
    int daysBetweenMatches = 3;

    // The save file reads and writes the spacing too.
    template <class Archive> friend void serialize(Archive& ar, League& league);
    friend struct LeagueFile;
};
