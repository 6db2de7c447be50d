/*
 * Renders a draw list to an SDL surface, saves that as a PNG and frees it whether or not saving
 * worked.
 */
#include "engine/PngShot.h"

#include "engine/SdlRenderer.h"

#include <SDL_image.h>

bool writePng(const DrawList& list, const std::string& path, int width, int height, std::string* error) {
    SDL_Surface* surf = SdlRenderer::renderToSurface(list, width, height, error);
    if (!surf) return false;
    bool ok = IMG_SavePNG(surf, path.c_str()) == 0;
    if (!ok && error) *error = SDL_GetError();
    SDL_FreeSurface(surf);
    return ok;
}
