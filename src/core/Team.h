#pragma once
#include <string>

// A club: one shared object per club, compared by identity everywhere.
class Team {
public:
    Team() = default;
    Team(std::string name, int level, std::string sprite)
        : teamName(std::move(name)), difficulty(level), teamSpriteName(std::move(sprite)) {}

    std::string teamName;
    int difficulty = 0;
    int points = 0;
    int goalsFor = 0;
    int goalsAgainst = 0;
    int gamesPlayed = 0;
    std::string teamSpriteName;

    void resetStats() { points = goalsFor = goalsAgainst = gamesPlayed = 0; }
};
