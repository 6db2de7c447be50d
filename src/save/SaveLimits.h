#pragma once
// What a save file may hold. Far beyond any real career, and chosen to agree with each other
// and with the rules: a league of the most clubs gets a schedule within the most match days,
// its last match day stays below the last day, and the counters can grow for longer than any
// career lasts before an int would overflow. A file beyond them is not one of ours.
#include "core/Game.h"

namespace saveLimits {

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
// Money, points, goals, skill levels, pay rates, strengths: the most a file may hold, so that
// years of play can add to them without overflow.
inline constexpr int kMaxCount = 100'000'000;

static_assert(Game::kClubsPerLeague <= kMaxClubsPerLeague);
static_assert(kMaxMatchDays * kMaxDaysBetweenMatches < kMaxDay);

} // namespace saveLimits
