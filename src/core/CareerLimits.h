#pragma once
// What a career may hold, in play and in its file alike: every value is kept within these where
// it changes, and the loader refuses a file beyond them, so the game never writes a save it
// would not read back. Far beyond any real career, and chosen to agree with each other and
// with the rules: a league of the most clubs gets a schedule within the most match days, its
// last match day stays below the last day, and the counters can grow for longer than any
// career lasts before an int would overflow.
#include <algorithm>

namespace careerLimits {

inline constexpr int kMaxLeagues = 16;
inline constexpr int kMaxClubsPerLeague = 24;
// Every ordered pair of clubs meets once a season.
inline constexpr int kMaxFixturesPerLeague = kMaxClubsPerLeague * (kMaxClubsPerLeague - 1);
// First fit puts at least one fixture on every match day it opens.
inline constexpr int kMaxMatchDays = kMaxFixturesPerLeague;
// A club plays at most once a day.
inline constexpr int kMaxFixturesPerDay = kMaxClubsPerLeague / 2;
inline constexpr int kMaxDaysBetweenMatches = 30;
inline constexpr int kMaxDay = 1'000'000;
inline constexpr int kMaxSeasons = 10'000;
inline constexpr int kMaxItems = 10'000;
// Money, points, goals, skill levels, pay rates, strengths, age: the most a career may hold, so
// that years of play can add to them without overflow.
inline constexpr int kMaxCount = 100'000'000;
// The longest text (a name) in bytes; a longer one read from a file is cut to it.
inline constexpr int kMaxTextBytes = 1024;

static_assert(kMaxMatchDays * kMaxDaysBetweenMatches < kMaxDay);

// v, kept within [lo, hi]; computed wide, so that no sum overflows on the way.
inline int bounded(long long v, long long lo, long long hi) {
    return static_cast<int>(std::clamp(v, lo, hi));
}
// A count that never goes below zero (goals, points, games).
inline void addCount(int& v, long long d) {
    v = bounded(static_cast<long long>(v) + d, 0, kMaxCount);
}
// An amount that may go below zero (money, strengths).
inline void addAmount(int& v, long long d) {
    v = bounded(static_cast<long long>(v) + d, -kMaxCount, kMaxCount);
}

} // namespace careerLimits
