#pragma once
#include "core/Game.h"

#include <vector>

// The shop's stock: one category per kind of equipment, each a ladder of items in the order
// they are bought, each kind helping its own skill and every rung more than the one before. Prices are set
// against the pay of the leagues, so the first rung of a ladder costs a few matches in the bottom league and
// the last one half a season in the top league.
std::vector<Game::ItemCategory> shopCatalogue();
