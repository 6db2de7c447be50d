#pragma once
// What a save file may hold: the career's own limits (core/CareerLimits.h), which play keeps to.
// A file beyond them is not one of ours.
#include "core/CareerLimits.h"
#include "core/Game.h"

namespace saveLimits = careerLimits;

static_assert(Game::kClubsPerLeague <= careerLimits::kMaxClubsPerLeague);
