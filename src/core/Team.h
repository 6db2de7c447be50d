#pragma once
#include <string>

// A club: one shared object per club, compared by identity everywhere.
class Team {
public:
    Team() = default;
    Team(std::string teamName, int difficulty, std::string teamSpriteName)
        : teamName(std::move(teamName)), difficulty(difficulty), teamSpriteName(std::move(teamSpriteName)) {}

    std::string teamName;
    int difficulty = 0;
    int points = 0;
    int goalsFor = 0;
    int goalsAgainst = 0;
    int gamesPlayed = 0;
    std::string teamSpriteName;

    void resetStats() { points = goalsFor = goalsAgainst = gamesPlayed = 0; }
};
