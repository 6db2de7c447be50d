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
    // The season's last results, oldest first: 'W', 'D' or 'L', at most kFormLength.
    // Kept while the career runs (not in the save file): a loaded career starts it again.
    std::string form;
    static constexpr size_t kFormLength = 5;

    void addResult(char result) {
        form += result;
        if (form.size() > kFormLength) form.erase(0, form.size() - kFormLength);
    }
    void resetStats() {
        points = goalsFor = goalsAgainst = gamesPlayed = 0;
        form.clear();
    }
};
