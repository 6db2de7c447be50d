#pragma once
#include "engine/Draw.h"

#include <string>

// Draws one list on SDL's software renderer and writes it as a PNG (the runner's `shot`). It
// is the one user of SDL_image: a program that calls it links SDL2_image::SDL2_image itself,
// so the game, which writes no screenshots, does not load the library and its decoders.
bool writePng(const DrawList& list, const std::string& path, int width, int height, std::string* error);
