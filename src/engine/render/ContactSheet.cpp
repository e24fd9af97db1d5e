/*
 * Draws the sprites of an atlas into one opaque sheet, saves it as a PNG and writes a text listing
 * beside it. WriteContactSheet works out the grid, paints the background, then for each sprite
 * fills a cell, blends the rasterised picture into it and writes the name below. FillRect and
 * Blend clip to the sheet, so callers need not check bounds themselves. Labels are optional: when
 * the face does not open, Labeller draws nothing and the sheet is still made.
 */
#include "engine/render/ContactSheet.h"

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace eng {
namespace {

constexpr const char* LabelFace = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Bold.ttf";
constexpr int LabelPoints = 18;
constexpr int LabelHeight = 30;
constexpr int TitlePoints = 30;
constexpr int TitleHeight = 60;
constexpr int Margin = 16;

struct Rgb {
    uint8_t R, G, B;
};
constexpr Rgb Night{0x17, 0x15, 0x2e};
constexpr Rgb CellBack{0x26, 0x23, 0x48};
constexpr Rgb LabelInk{0xe8, 0xdc, 0xb8};

// The rectangle is clipped to the sheet before the loops start, so one lying partly or wholly
// outside is fine. It sets alpha to 255, which Blend relies on because it mixes colours only.
void FillRect(Pixmap& sheet, int left, int top, int width, int height, Rgb color) {
    for (int y = std::max(top, 0); y < std::min(top + height, sheet.Height); ++y)
        for (int x = std::max(left, 0); x < std::min(left + width, sheet.Width); ++x) {
            uint8_t* pixel = sheet.Row(y) + x * 4;
            pixel[0] = color.R, pixel[1] = color.G, pixel[2] = color.B, pixel[3] = 255;
        }
}

/// Lays a straight-alpha picture over the opaque sheet.
void Blend(Pixmap& sheet, const uint8_t* source, int pitch, int width, int height, int left, int top) {
    for (int y = 0; y < height; ++y) {
        if (top + y < 0 || top + y >= sheet.Height) continue;
        const uint8_t* from = source + size_t(y) * size_t(pitch);
        uint8_t* to = sheet.Row(top + y);
        for (int x = 0; x < width; ++x) {
            if (left + x < 0 || left + x >= sheet.Width) continue;
            const float alpha = float(from[x * 4 + 3]) / 255.0f;
            // The sheet's own alpha byte is left alone since the background already made it 255. A
            // source value of 200 with alpha 51 (0.2) over 100 gives 200 * 0.2 + 100 * 0.8 = 120.
            for (int c = 0; c < 3; ++c)
                to[(left + x) * 4 + c] =
                    uint8_t(std::lround(float(from[x * 4 + c]) * alpha + float(to[(left + x) * 4 + c]) * (1 - alpha)));
        }
    }
}

class Labeller {
public:
    explicit Labeller(int points) {
        // Starting the library is counted, so each labeller starts and ends it once.
        if (TTF_Init() != 0) return;
        mStarted = true;
        mFont = TTF_OpenFont(LabelFace, points);
        if (!mFont) Log::Warning("contact sheet labels left out: {}", TTF_GetError());
    }
    ~Labeller() {
        // The face has to be closed while the library is still running, so this comes before
        // TTF_Quit.
        if (mFont) TTF_CloseFont(mFont);
        if (mStarted) TTF_Quit();
    }

    /// Writes `text` centred on `centreX`, shrunk to `maxWidth` by cutting its end.
    void Write(Pixmap& sheet, std::string text, int centreX, int top, int maxWidth) {
        if (!mFont || text.empty()) return;
        int width = 0, height = 0;
        // Each pass drops four bytes and adds the three-byte ellipsis, a net loss of one, so the
        // loop ends. Ten bytes "abcdefghij" become "abcdef…", and the next pass removes that
        // ellipsis together with the "f".
        while (text.size() > 3 && TTF_SizeUTF8(mFont, text.c_str(), &width, &height) == 0 && width > maxWidth)
            text = text.substr(0, text.size() - 4) + "…";
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(mFont, text.c_str(), SDL_Color{LabelInk.R, LabelInk.G, LabelInk.B, 255});
        if (!drawn) return;
        // Blend reads bytes in the order R, G, B, A, which this format guarantees on either
        // endianness. Rows may be padded, hence the pitch passed along below.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(drawn);
        if (!rgba) return;
        SDL_LockSurface(rgba);
        Blend(sheet, static_cast<const uint8_t*>(rgba->pixels), rgba->pitch, rgba->w, rgba->h, centreX - rgba->w / 2, top);
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }

private:
    TTF_Font* mFont = nullptr;
    bool mStarted = false;
};

}  // namespace

bool WriteContactSheet(SpriteAtlas& atlas, const std::string& path, const ContactSheetLayout& layout) {
    const auto& sprites = atlas.Sprites();
    const int count = int(sprites.size());
    // At least one column keeps the divisions below valid for an empty atlas, and fewer sprites
    // than columns give a narrower sheet. Rows round up: 14 sprites in 6 columns need (14 + 5) / 6
    // = 3.
    const int columns = std::max(1, std::min(layout.Columns, std::max(count, 1)));
    const int rows = std::max(1, (count + columns - 1) / columns);
    const int cellHeight = layout.PictureSide + LabelHeight + Margin;
    Pixmap sheet(Margin + columns * (layout.CellWidth + Margin), TitleHeight + rows * (cellHeight + Margin));
    FillRect(sheet, 0, 0, sheet.Width, sheet.Height, Night);

    std::string listing;
    Labeller labels(LabelPoints);
    Labeller title(TitlePoints);
    title.Write(sheet, atlas.Name() + " (" + std::to_string(count) + ")", sheet.Width / 2, Margin / 2, sheet.Width);
    for (int i = 0; i < count; ++i) {
        const auto& sprite = sprites[size_t(i)];
        const int left = Margin + (i % columns) * (layout.CellWidth + Margin);
        const int top = TitleHeight + (i / columns) * (cellHeight + Margin);
        FillRect(sheet, left, top, layout.CellWidth, cellHeight, CellBack);
        const float longer = std::max(sprite.Width, sprite.Height);
        // The longer side is scaled to PictureSide unless that would make the picture wider than
        // the cell less its margin. With the default layout a 400 x 200 sprite gets min(0.44,
        // 0.51) = 0.44 and is drawn at 176 x 88.
        const float fit = std::min(float(layout.PictureSide) / longer, float(layout.CellWidth - Margin) / sprite.Width);
        // A very thin sprite could round to zero pixels, so each side is kept at one or more.
        const int width = std::max(1, int(std::lround(sprite.Width * fit)));
        const int height = std::max(1, int(std::lround(sprite.Height * fit)));
        const Pixmap& picture = atlas.Rasterize(sprite.Name, width, height, fit);
        if (!picture.Empty())
            Blend(sheet, picture.Rgba.data(), picture.Width * 4, picture.Width, picture.Height,
                  left + (layout.CellWidth - width) / 2, top + Margin / 2 + (layout.PictureSide - height) / 2);
        labels.Write(sheet, sprite.Name, left + layout.CellWidth / 2, top + layout.PictureSide + Margin / 2,
                     layout.CellWidth - 8);
        // Row and column count from zero: sprite index 13 in six columns is listed as row 2,
        // column 1.
        listing += sprite.Name + " " + std::to_string(i / columns) + " " + std::to_string(i % columns) + "\n";
    }

    // The picture goes first, so a failed PNG leaves the listing unwritten; SavePng has already
    // logged the reason.
    if (!SavePng(sheet, path)) return false;
    auto listPath = std::filesystem::path(path).replace_extension(".txt");
    std::ofstream list(listPath, std::ios::binary);
    list << listing;
    if (!list) {
        Log::Error("cannot write {}", listPath.string());
        return false;
    }
    return true;
}

}  // namespace eng
