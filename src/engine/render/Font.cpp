/*
 * Finds the text face on disk, opens it on demand at each requested size, and measures or paints
 * text with it. Width, LineHeight and Paint get their face from Face, which first asks Available
 * to locate the file and start SDL_ttf. That attempt happens once and its outcome is remembered.
 * Without a face, Width answers 0, LineHeight answers the pixel size and Paint leaves the picture
 * unchanged.
 */
#include "engine/render/Font.h"

#include "engine/assets/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/host/Engine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {
namespace {

constexpr std::string_view FaceFileName = "LXGWWenKai-Bold.ttf";
constexpr int MinPixelSize = 1;
constexpr int MaxPixelSize = 512;

Font* instance = nullptr;

// Places are tried in the order listed and the first existing file wins, so a copy in the assets
// takes precedence over an installed one. An empty path means none was found.
std::filesystem::path FindFaceFile() {
    // The assets may carry their own copy; otherwise the system's font package has it.
    std::vector<std::filesystem::path> places{AssetPaths::Resolve("Assets/Fonts") / std::string(FaceFileName)};
    for (const char* folder : {"/usr/share/fonts/truetype/lxgw-wenkai", "/usr/share/fonts/truetype/lxgw",
                               "/usr/local/share/fonts", "/usr/share/fonts"})
        places.push_back(std::filesystem::path(folder) / std::string(FaceFileName));
    if (const char* home = std::getenv("HOME")) places.push_back(std::filesystem::path(home) / ".local/share/fonts" / std::string(FaceFileName));
    // The error_code overload of exists reports a folder that cannot be examined as absent instead
    // of throwing.
    std::error_code ignored;
    for (auto& place : places)
        if (std::filesystem::exists(place, ignored)) return place;
    return {};
}

// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. Values outside 0 to
// 1 are clamped first, since they would not fit a byte.
uint8_t Channel(float value) { return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Works on a converted copy and frees only that copy; the caller still owns `surface`.
void BlendSurface(Pixmap& into, int left, int top, SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    for (int y = 0; y < rgba->h; ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= into.Height) continue;
        const uint8_t* in = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        uint8_t* out = into.Row(ty);
        for (int x = 0; x < rgba->w; ++x, in += 4) {
            const int tx = left + x;
            // Fully transparent source pixels are skipped, so the empty parts of a glyph run leave
            // the picture untouched. The source pointer still advances because the loop header
            // moves it.
            if (tx < 0 || tx >= into.Width || in[3] == 0) continue;
            uint8_t* px = out + tx * 4;
            // Straight-alpha "over".
            const unsigned sa = in[3], da = px[3];
            // The result covers what the source covers plus the destination's share of the rest:
            // alpha 128 over an empty pixel stays 128, and over an opaque one gives 255.
            const unsigned outA = sa + da * (255 - sa) / 255;
            for (int c = 0; c < 3; ++c)
                px[c] = uint8_t((in[c] * sa + px[c] * da * (255 - sa) / 255) / std::max(1u, outA));
            px[3] = uint8_t(outA);
        }
    }
    SDL_FreeSurface(rgba);
}

}  // namespace

Font& Font::Instance() {
    if (!instance) {
        instance = new Font;
        // The hook is registered only if the engine is running when the instance is created. It
        // clears the pointer as well, so a later call builds a new Font instead of returning a
        // deleted one.
        if (Engine::Running()) Engine::AtShutdown([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}

Font::Font() = default;

Font::~Font() {
    for (auto& [key, face] : mFaces) TTF_CloseFont(static_cast<TTF_Font*>(face));
    if (mAvailable) TTF_Quit();
}

bool Font::Available() {
    if (mTried) return mAvailable;
    // Set before the search, so a failure is logged once and later calls return at once.
    mTried = true;
    mFile = FindFaceFile();
    if (mFile.empty()) {
        Log::Error("the text face {} is not installed; texts will not show", FaceFileName);
        return false;
    }
    if (TTF_Init() != 0) {
        Log::Error("cannot start the text renderer: {}", TTF_GetError());
        return false;
    }
    mAvailable = true;
    return true;
}

void* Font::Face(int pixelSize, int outlinePixels) {
    if (!Available()) return nullptr;
    // Clamping comes before the key is made, so sizes 600 and 512 share one cached face.
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    const auto key = std::make_pair(pixelSize, outlinePixels);
    if (auto found = mFaces.find(key); found != mFaces.end()) return found->second;
    TTF_Font* face = TTF_OpenFont(mFile.string().c_str(), pixelSize);
    if (!face) {
        Log::Error("cannot open {} at {} px: {}", mFile.string(), pixelSize, TTF_GetError());
        mAvailable = false;
        return nullptr;
    }
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    // The outline is a setting of the opened face, not of a drawing call, so each outline width
    // needs its own handle and is part of the key.
    if (outlinePixels > 0) TTF_SetFontOutline(face, outlinePixels);
    mFaces[key] = face;
    return face;
}

int Font::Width(std::string_view text, int pixelSize) {
    auto* face = static_cast<TTF_Font*>(Face(pixelSize, 0));
    if (!face || text.empty()) return 0;
    int w = 0, h = 0;
    // SDL_ttf expects a terminated string, which a string_view does not promise.
    const std::string copy(text);
    TTF_SizeUTF8(face, copy.c_str(), &w, &h);
    return w;
}

int Font::LineHeight(int pixelSize) {
    auto* face = static_cast<TTF_Font*>(Face(pixelSize, 0));
    return face ? TTF_FontLineSkip(face) : pixelSize;
}

void Font::Paint(Pixmap& into, int x, int y, std::string_view text, int pixelSize, Color color, int outlinePixels,
                 Color outline) {
    if (text.empty()) return;
    const std::string copy(text);
    // The outline is painted first so that the fill lands on top of it.
    if (outlinePixels > 0) {
        if (auto* face = static_cast<TTF_Font*>(Face(pixelSize, outlinePixels))) {
            const SDL_Color sdl{Channel(outline.r), Channel(outline.g), Channel(outline.b), Channel(outline.a)};
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(face, copy.c_str(), sdl)) {
                BlendSurface(into, x, y, surface);
                SDL_FreeSurface(surface);
            }
        }
    }
    auto* face = static_cast<TTF_Font*>(Face(pixelSize, 0));
    if (!face) return;
    const SDL_Color sdl{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(face, copy.c_str(), sdl)) {
        // The outlined run is larger by the outline width on its left and top, so the fill moves
        // by the same amount to line up: with a 3 pixel outline at (10, 20) the fill starts at
        // (13, 23).
        BlendSurface(into, x + outlinePixels, y + outlinePixels, surface);
        SDL_FreeSurface(surface);
    }
}

}  // namespace eng
