/*
 * Keeps the finished steps as bits in one preference and shows the first hint whose bit is still
 * clear; each change also raises a counter that screens can compare.
 */
#include "screens/FirstHints.h"

#include "engine/Prefs.h"

namespace firstHints {
namespace {
// Starts from zero on each run, unlike the stored steps.
unsigned long long& counter() {
    static unsigned long long n = 0;
    return n;
}

struct Hint {
    Step step;
    const char* text;
};
// In the order they are shown; each names the control to tap.
constexpr Hint kHints[] = {
    {Step::Train, "Tip: tap TRAIN below to raise a skill"},
    {Step::NextDay, "Tip: tap NEXT DAY to move on a day"},
    {Step::Play, "Tip: on match day tap PLAY GAME"},
};
} // namespace

void done(Step step) {
    const int before = Prefs::getInt(kPrefKey);
    const int after = before | static_cast<int>(step);
    // Repeating a finished step neither writes the preference nor triggers a redraw.
    if (after == before) return;
    Prefs::setInt(kPrefKey, after);
    ++counter();
}

std::string line() {
    const int doneSteps = Prefs::getInt(kPrefKey);
    // Steps may be done out of order: with only NextDay set, the TRAIN hint still comes first.
    for (const Hint& h : kHints)
        if ((doneSteps & static_cast<int>(h.step)) == 0) return h.text;
    return "";
}

void showAgain() {
    Prefs::setInt(kPrefKey, 0);
    ++counter();
}

unsigned long long revision() {
    return counter();
}
} // namespace firstHints
