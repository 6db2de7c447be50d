#pragma once
#include "engine/Screen.h"

#include <string>
#include <vector>

// The rules of this game in a few short sections, opened from Settings; back returns there.
class HowToPlayScreen : public ScreenOf<HowToPlayScreen> {
public:
    struct Section {
        std::string title;
        std::string text;
    };
    // Written from the rules' own numbers, so the page says what the game does.
    static std::vector<Section> sections();

    void pressBack();
};
