/*
 * Measures SVG documents with pugixml and draws them through SDL_image into RGBA pixmaps. Failure
 * shows as an empty result, a 0 x 0 size or an empty Pixmap; RasterizeSvg also logs the reason
 * under the caller's label. Each drawing passes through an SDL surface converted to one fixed byte
 * order, and is then copied centred into a picture of exactly the requested size.
 */
#include "engine/render/SvgRaster.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <pugixml.hpp>

namespace eng {
namespace {

/// Largest side we agree to rasterise; a bigger request is a fault upstream, not a picture.
constexpr int MaxSide = 8192;

// Reads the leading number and ignores a unit, so "64px" gives 64. A missing attribute gives 0,
// which sends MeasureSvg on to the view box.
float ParseLength(const char* text) { return text ? std::strtof(text, nullptr) : 0.0f; }

}  // namespace

SvgSize MeasureSvg(std::string_view document) {
    pugi::xml_document xml;
    if (!xml.load_buffer(document.data(), document.size())) return {};
    auto root = xml.child("svg");
    SvgSize size{ParseLength(root.attribute("width").as_string(nullptr)),
                 ParseLength(root.attribute("height").as_string(nullptr))};
    if (size.Width > 0 && size.Height > 0) return size;
    // The four numbers are min-x, min-y, width and height: "0 0 24 32" measures 24 x 32. Numbers
    // that are missing come out as 0.
    float box[4] = {0, 0, 0, 0};
    if (const char* viewBox = root.attribute("viewBox").as_string(nullptr)) {
        char* cursor = const_cast<char*>(viewBox);
        for (float& value : box) {
            while (*cursor == ' ' || *cursor == ',') ++cursor;
            value = std::strtof(cursor, &cursor);
        }
    }
    return {box[2], box[3]};
}

Pixmap RasterizeSvg(std::string_view document, int width, int height, std::string_view what) {
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) {
        Log::Error("{}: cannot draw at {} x {} pixels", what, width, height);
        return {};
    }
    SDL_RWops* source = SDL_RWFromConstMem(document.data(), int(document.size()));
    SDL_Surface* drawn = source ? IMG_LoadSizedSVG_RW(source, width, height) : nullptr;
    // The loader leaves the stream open, so it is closed here whether or not the drawing
    // succeeded.
    if (source) SDL_RWclose(source);
    if (!drawn) {
        Log::Error("{}: the SVG could not be drawn ({})", what, IMG_GetError());
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) {
        Log::Error("{}: {}", what, SDL_GetError());
        return {};
    }
    // The rasteriser rounds the fitted size up, so the drawing may be a pixel off the box.
    Pixmap picture(width, height);
    const int copyWidth = std::min(width, rgba->w);
    const int copyHeight = std::min(height, rgba->h);
    // A 50 x 50 drawing in a 100 x 50 box starts at left 25, top 0.
    const int left = (width - copyWidth) / 2;
    const int top = (height - copyHeight) / 2;
    SDL_LockSurface(rgba);
    for (int y = 0; y < copyHeight; ++y) {
        // Rows are found by pitch, since SDL may pad them beyond width * 4 bytes.
        const auto* from = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
        std::memcpy(picture.Row(top + y) + size_t(left) * 4, from, size_t(copyWidth) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

}  // namespace eng
