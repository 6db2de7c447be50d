#pragma once
// The game's fonts: the shipped DejaVu Sans (regular and bold) and, for letters it lacks, a
// system font that has them, found through fontconfig where the platform has it. Text is
// drawn in runs of one font each, so a name with a letter from another script shows that
// letter instead of a box. A letter that no font here can draw is refused by the text fields
// (see InputField::accepts), so nothing the user types is ever drawn as a box.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>

namespace Fonts {

// Opens the shipped fonts (TTF_Init included); answers false, and logs, when they are missing.
bool init();
// Closes every font this module opened.
void close();
bool ready();

// The shipped font at a pixel size; null when it cannot be opened.
TTF_Font* get(int px, bool bold);

// Whether the fonts can draw the code point: the shipped font has it, or a system fallback
// does. Answers true when no font could be opened at all (there is then nothing to judge by).
bool canDraw(uint32_t codePoint);
// The first character of `utf8` that canDraw refuses, as UTF-8; empty when all can be drawn.
std::string firstUndrawable(const std::string& utf8);

// Size of one line of plain UTF-8 text, with the fallback fonts where the shipped one lacks a
// letter. False when no font is open.
bool sizeText(const std::string& utf8, int px, bool bold, int* w, int* h);
// The line drawn on a new surface (blended, in `color`), the same way; null when nothing is drawn.
SDL_Surface* renderText(const std::string& utf8, int px, bool bold, SDL_Color color);

// Width and height of a label's text when drawn as the renderer draws it: mark-up removed,
// split at spaces and, with wrapWidth > 0, wrapped greedily into lines of that width.
struct Extent {
    int w = 0, h = 0, lines = 0;
};
Extent measure(const std::string& text, bool rich, int px, bool bold, int wrapWidth = 0);

// Tests: switch the system fallback off (or on again), as on a machine without such fonts.
void useSystemFallback(bool on);
// Whether fontconfig is compiled in.
bool hasFontconfig();

} // namespace Fonts
