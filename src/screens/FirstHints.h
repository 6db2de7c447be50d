#pragma once
#include <string>

// The first career's three hints on the main screen: train, then let a day pass, then play.
// What is done is kept in the preferences, so once all three are done the hints stay gone
// after a restart; Settings can bring them back.
namespace firstHints {
enum class Step { Train = 1, NextDay = 2, Play = 4 };
// The player did it (a training, a day gone by, a match played).
void done(Step step);
// The line to show now: the first step not yet done, or empty once all are.
std::string line();
// Every hint again from the first.
void showAgain();
// Grows whenever the hints change, so a screen knows to draw them again.
unsigned long long revision();
// The preference that keeps the steps done (a bit each).
inline constexpr const char* kPrefKey = "firstHints";
} // namespace firstHints
