/*
 * Passes requests for sprite pictures, sizes and slice layouts to callbacks that atlas code
 * installs, and does two pixel operations on finished pictures. The callbacks and the list of
 * sprites already logged live in one shared Hooks object. Each setter also arranges for that
 * object to be emptied when the running engine shuts down. Requests made with no callback set
 * return nothing instead of failing.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/host/Engine.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace eng {
namespace {

struct Hooks {
    SpriteHooks::Rasteriser Rasteriser;
    SpriteHooks::NativeSizer NativeSizer;
    SpriteHooks::SliceMeasurer SliceMeasurer;
    SpriteHooks::SlicePainter SlicePainter;
    // Shared by Rasterise and PaintSlices, so a sprite that fails in both is logged once.
    std::set<std::string> Reported;  // sprites already reported missing
    bool RegisteredShutdown = false;
};

// Created on first use and not deleted, so the reference stays valid even while static objects are
// being destroyed at exit.
Hooks& TheHooks() {
    static auto* hooks = new Hooks;
    return *hooks;
}

// The hooks belong to the engine that set them; the next engine's atlases set their own.
void EndWithEngine() {
    Hooks& hooks = TheHooks();
    // Registers one callback per engine however many setters run. With no engine running nothing
    // is registered, and the next setter call tries again.
    if (hooks.RegisteredShutdown || !Engine::Running()) return;
    hooks.RegisteredShutdown = true;
    Engine::AtShutdown([] {
        Hooks& h = TheHooks();
        h.Rasteriser = nullptr;
        h.NativeSizer = nullptr;
        h.SliceMeasurer = nullptr;
        h.SlicePainter = nullptr;
        h.Reported.clear();
        // Lets the first setter call under the next engine register its own cleanup.
        h.RegisteredShutdown = false;
    });
}

}  // namespace

// Splits at the last slash, so "UI/Common/btn" gives atlas "UI/Common" and name "btn". A path
// ending in a slash gives an empty name, which counts as Empty().
SpriteRef SpriteRef::Parse(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {"", std::string(path)};
    return {std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

void SpriteHooks::SetRasteriser(Rasteriser rasteriser) {
    TheHooks().Rasteriser = std::move(rasteriser);
    EndWithEngine();
}

void SpriteHooks::SetNativeSizer(NativeSizer sizer) {
    TheHooks().NativeSizer = std::move(sizer);
    EndWithEngine();
}

// Both are replaced together because the painter is asked for the picture size that the measurer's
// layout names.
void SpriteHooks::SetSlicers(SliceMeasurer measurer, SlicePainter painter) {
    TheHooks().SliceMeasurer = std::move(measurer);
    TheHooks().SlicePainter = std::move(painter);
    EndWithEngine();
}

std::optional<SliceLayout> SpriteHooks::MeasureSlices(const SpriteRef& sprite, Vec2Int pixels, float pixelsPerUnit) {
    Hooks& hooks = TheHooks();
    // Not logged, since no layout is also the normal answer for a sprite drawn whole.
    if (!hooks.SliceMeasurer || pixels.x <= 0 || pixels.y <= 0) return std::nullopt;
    return hooks.SliceMeasurer(sprite, pixels, pixelsPerUnit);
}

std::optional<Pixmap> SpriteHooks::PaintSlices(const SpriteRef& sprite, Vec2Int picture) {
    Hooks& hooks = TheHooks();
    std::optional<Pixmap> result;
    if (hooks.SlicePainter && picture.x > 0 && picture.y > 0) result = hooks.SlicePainter(sprite, picture);
    // The insert runs only after a failure, and its second is true just the first time for a path.
    // A missing hook or a non-positive size counts as a failure too.
    if ((!result || result->Empty()) && hooks.Reported.insert(sprite.Path()).second)
        Log::Error("no picture for sprite {}", sprite.Path());
    return result;
}

std::optional<Pixmap> SpriteHooks::Rasterise(const SpriteRef& sprite, Vec2Int pixels, float pixelsPerUnit) {
    Hooks& hooks = TheHooks();
    std::optional<Pixmap> result;
    if (hooks.Rasteriser && pixels.x > 0 && pixels.y > 0) result = hooks.Rasteriser(sprite, pixels, pixelsPerUnit);
    if ((!result || result->Empty()) && hooks.Reported.insert(sprite.Path()).second)
        Log::Error("no picture for sprite {}", sprite.Path());
    // May hold an empty picture if the hook returned one, so callers need to check for more than a
    // value.
    return result;
}

std::optional<Vec2> SpriteHooks::NativeSize(const SpriteRef& sprite) {
    Hooks& hooks = TheHooks();
    return hooks.NativeSizer ? hooks.NativeSizer(sprite) : std::nullopt;
}

// The weights add up to 1000, so white stays 255 and the result fits a byte; pure red gives (76245
// + 500) / 1000 = 76.
Pixmap Greyscale(const Pixmap& source) {
    Pixmap grey = source;
    for (size_t i = 0; i + 3 < grey.Rgba.size(); i += 4) {
        // Rec. 601 weights in integers: the result is the same on every machine.
        const unsigned luma = (299u * grey.Rgba[i] + 587u * grey.Rgba[i + 1] + 114u * grey.Rgba[i + 2] + 500u) / 1000u;
        grey.Rgba[i] = grey.Rgba[i + 1] = grey.Rgba[i + 2] = uint8_t(luma);
    }
    return grey;
}

Pixmap Resample(const Pixmap& source, int width, int height) {
    if (source.Empty() || width <= 0 || height <= 0) return {};
    if (source.Width == width && source.Height == height) return source;
    Pixmap result(width, height);
    const float sx = float(source.Width) / float(width), sy = float(source.Height) / float(height);
    for (int y = 0; y < height; ++y) {
        uint8_t* out = result.Row(y);
        for (int x = 0; x < width; ++x, out += 4) {
            // Average the source area under this pixel in premultiplied form, so that transparent
            // neighbours do not darken edges; one tap (bilinear-ish centre) when growing.
            const float x0 = x * sx, x1 = std::max(x0 + 1.0f, (x + 1) * sx);
            const float y0 = y * sy, y1 = std::max(y0 + 1.0f, (y + 1) * sy);
            // The clamps leave at least one source column, so n is never zero below. Shrinking 4
            // to 2, pixel 0 averages columns 0 and 1; growing 2 to 4, pixel 1 spans 0.5 to 1.5 and
            // averages both, while pixel 0 takes column 0 alone.
            const int ix0 = std::clamp(int(x0), 0, source.Width - 1), ix1 = std::clamp(int(std::ceil(x1)), ix0 + 1, source.Width);
            const int iy0 = std::clamp(int(y0), 0, source.Height - 1), iy1 = std::clamp(int(std::ceil(y1)), iy0 + 1, source.Height);
            uint32_t r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int yy = iy0; yy < iy1; ++yy) {
                const uint8_t* in = source.Row(yy) + ix0 * 4;
                for (int xx = ix0; xx < ix1; ++xx, in += 4) {
                    r += in[0] * in[3];
                    g += in[1] * in[3];
                    b += in[2] * in[3];
                    a += in[3];
                    ++n;
                }
            }
            // Dividing by the alpha sum undoes the weighting: opaque red beside a clear pixel
            // gives 65025 / 255 = 255 for red, with alpha 255 / 2 = 127. With no alpha at all
            // there is no colour to recover.
            if (a > 0) {
                out[0] = uint8_t(r / a);
                out[1] = uint8_t(g / a);
                out[2] = uint8_t(b / a);
            }
            out[3] = uint8_t(a / n);
        }
    }
    return result;
}

}  // namespace eng
