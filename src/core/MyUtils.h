#pragma once
#include <string>
#include <vector>

class MyUtils {
public:
    // The pool of club names for this run; a filling removes the names it draws.
    static std::vector<std::string> teamNames;
    // All 102 names, in pool order.
    static const std::vector<std::string>& allTeamNames();
};
