/*
 * Saves a pixmap as a PNG through SDL_image, refusing an empty one.
 */
#include "engine/render/Pixmap.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

bool SavePng(const Pixmap& pixmap, const std::string& path) {
    if (pixmap.Empty()) {
        Log::Error("cannot write {}: the picture is empty", path);
        return false;
    }
    // The surface borrows the pixmap's memory rather than copying it, so the pixmap must stay
    // alive until SDL_FreeSurface, which leaves those pixels alone. The cast only satisfies SDL's
    // non-const parameter.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixmap.Rgba.data()), pixmap.Width,
                                                              pixmap.Height, 32, pixmap.Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("cannot write {}: {}", path, SDL_GetError());
        return false;
    }
    const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!written) Log::Error("cannot write {}: {}", path, IMG_GetError());
    SDL_FreeSurface(surface);
    return written;
}

}  // namespace eng
