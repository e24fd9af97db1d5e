/*
 * Blends pictures and flat colours into a 32-bit target on the CPU, using premultiplied words so
 * that a blend ends in one addition. SoftPicture::From converts straight-alpha bytes once and
 * notes the opaque rows. Copy then trims the rectangles, picks a tint functor and leaves the loop
 * to CopyWith, while CopyTurned and FillTurned share ForEachTurnedPixel, which maps target pixels
 * back to the upright rectangle. The inner loops check no bounds, so trimming to picture, clip and
 * target has to come first.
 */
#include "engine/render/SoftRaster.h"

#include <cmath>
#include <cstring>

namespace eng {
namespace {

/// x / 255 rounded, exact for any product of two bytes.
inline uint32_t Div255(uint32_t x) {
    // Adding 128 rounds to nearest, and the shifted term makes up for dividing by 256 instead of
    // 255: 128 * 255 = 32640 becomes 32768, then 32896, and the last shift gives 128.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

/// Every channel of a premultiplied word times factor / 255.
inline uint32_t ScaledBy(uint32_t pixel, uint32_t factor) {
    // Two channels share each multiply, 16 bits apart. The largest product plus rounding is 255 *
    // 255 + 128 = 65153, which still fits in 16 bits, so nothing carries into the neighbour as
    // long as factor is at most 255.
    uint32_t rb = (pixel & 0x00FF00FFu) * factor + 0x00800080u;
    uint32_t ag = ((pixel >> 8) & 0x00FF00FFu) * factor + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}

// No colour channel ends up above alpha, which soft::Over relies on to add words without a carry
// between channels. Red 200 at alpha 128 becomes 25600 / 255, stored as 100.
inline uint32_t Premultiplied(Rgba8 color) {
    return uint32_t(color.a) << 24 | Div255(uint32_t(color.r) * color.a) << 16 | Div255(uint32_t(color.g) * color.a) << 8 |
           Div255(uint32_t(color.b) * color.a);
}

// Both shortcuts give what soft::Over would for a premultiplied word: an opaque one keeps nothing
// of the target, and a clear one has nothing to add.
inline void Put(uint32_t& out, uint32_t source) {
    const uint32_t alpha = source >> 24;
    if (alpha == 255) out = source;
    else if (alpha != 0) out = soft::Over(source, out);
}

/// The three ways a tint changes a texel, chosen once per copy rather than per pixel.
struct NoTint {
    uint32_t operator()(uint32_t texel) const { return texel; }
};
struct FadeTint {
    uint32_t Factor;
    uint32_t operator()(uint32_t texel) const { return ScaledBy(texel, Factor); }
};
// Because the colour factors already hold the tint's alpha, a premultiplied texel comes out
// premultiplied again, ready for soft::Over.
struct ColourTint {
    uint32_t R, G, B, A;  // each channel's factor of 255, alpha folded into the colours
    uint32_t operator()(uint32_t texel) const {
        return Div255((texel >> 24) * A) << 24 | Div255(((texel >> 16) & 0xFF) * R) << 16 |
               Div255(((texel >> 8) & 0xFF) * G) << 8 | Div255((texel & 0xFF) * B);
    }
};

// Needs a non-empty source inside the picture and a visible part inside both destination and
// target. Passing `plain` promises that shade returns texels unchanged; only then may opaque rows
// be copied without blending.
template <class Shade>
void CopyWith(const SoftTarget& target, const SoftPicture& picture, const PixelRect& source,
              const PixelRect& destination, const PixelRect& visible, Shade shade, bool plain) {
    const bool oneToOne = source.w == destination.w && source.h == destination.h;
    // Nearest texel to each pixel's centre, reckoned from the whole destination.
    std::vector<int> columns;
    if (!oneToOne) {
        columns.resize(size_t(visible.w));
        // Twice the offset plus one aims at the pixel's centre in whole numbers: two texels over
        // five pixels give 2, 6, 10, 14 and 18 over 10, so columns 0, 0, 1, 1, 1. The quotient
        // stays below source.w, and 64-bit products leave room for large sizes.
        for (int x = visible.x; x < visible.Right(); ++x)
            columns[size_t(x - visible.x)] =
                source.x + int((int64_t(x - destination.x) * 2 + 1) * source.w / (int64_t(destination.w) * 2));
    }
    // Source rows start at 0, so -1 matches none of them. The pointer refers to a finished row of
    // the target itself, which this loop does not write again.
    int lastOpaqueRow = -1;
    const uint32_t* lastOpaqueOut = nullptr;
    for (int y = visible.y; y < visible.Bottom(); ++y) {
        const int sy = oneToOne ? source.y + (y - destination.y)
                                : source.y + int((int64_t(y - destination.y) * 2 + 1) * source.h /
                                                 (int64_t(destination.h) * 2));
        const uint32_t* row = picture.Row(sy);
        uint32_t* out = target.Row(y) + visible.x;
        if (oneToOne) {
            // Skips texels clipped off at the left: with the destination at 10 and the visible
            // part at 13, reading starts three texels in.
            const uint32_t* in = row + source.x + (visible.x - destination.x);
            if (plain && picture.OpaqueRows[size_t(sy)]) {
                std::memcpy(out, in, size_t(visible.w) * 4);
                continue;
            }
            // Branch-free, so the compiler works on several pixels at once: a clear texel leaves
            // the target as it is and an opaque one replaces it, by the same arithmetic.
            for (int i = 0; i < visible.w; ++i) out[i] = soft::Over(shade(in[i]), out[i]);
        } else if (plain && (picture.OpaqueRows[size_t(sy)] || sy == lastOpaqueRow ||
                             std::all_of(row + source.x, row + source.Right(), [](uint32_t t) { return t >> 24 == 255; }))) {
            // An opaque row replaces what lies under it, so a row stretched down several target
            // rows is worked out once and copied.
            if (sy == lastOpaqueRow) std::memcpy(out, lastOpaqueOut, size_t(visible.w) * 4);
            else
                for (int i = 0; i < visible.w; ++i) out[i] = row[columns[size_t(i)]];
            // OpaqueRows speaks for the full picture width, so the scan above also finds rows that
            // are opaque just within the source part. Remembering the row spares its repeats both
            // the scan and the column lookups.
            lastOpaqueRow = sy;
            lastOpaqueOut = out;
        } else {
            lastOpaqueRow = -1;
            for (int i = 0; i < visible.w; ++i) Put(out[i], shade(row[columns[size_t(i)]]));
        }
    }
}

/// The source rectangle kept inside the picture.
PixelRect Inside(const SoftPicture& picture, const PixelRect& source) {
    return source.Intersect({0, 0, picture.Width, picture.Height});
}

// Walks the upright bounds of the turned shape and asks of each pixel where it came from, rather
// than pushing source points forward, so the turned shape gets no holes. The visitor receives the
// target word and the position as fractions of width and height.
template <class Visit>
void ForEachTurnedPixel(const SoftTarget& target, float x, float y, float w, float h, float degrees,
                        const PixelRect& clip, Visit visit) {
    // Also keeps the divisions by w and h below from meeting zero.
    if (w <= 0 || h <= 0) return;
    const PixelRect visible = soft::TurnedBounds(x, y, w, h, degrees).Intersect(clip).Intersect(target.Whole());
    constexpr float RadiansPerDegree = 3.14159265f / 180;
    const float cosine = std::cos(degrees * RadiansPerDegree), sine = std::sin(degrees * RadiansPerDegree);
    const float centreX = x + w / 2, centreY = y + h / 2;
    for (int py = visible.y; py < visible.Bottom(); ++py) {
        uint32_t* out = target.Row(py);
        const float dy = float(py) + 0.5f - centreY;
        for (int px = visible.x; px < visible.Right(); ++px) {
            // Each pixel's centre turned back into the upright rectangle, from its own position
            // alone, so the clip never changes what it samples.
            const float dx = float(px) + 0.5f - centreX;
            // This is the inverse of a clockwise turn with y pointing down. At 90 degrees a pixel
            // 3 right of the centre has dx = 3, dy = 0, so v is h / 2 - 3: it came from 3 above
            // the centre.
            const float u = dx * cosine + dy * sine + w / 2;
            const float v = dy * cosine - dx * sine + h / 2;
            if (u < 0 || u >= w || v < 0 || v >= h) continue;
            visit(out[px], u / w, v / h);
        }
    }
}

}  // namespace

SoftPicture SoftPicture::From(const Pixmap& straight) {
    SoftPicture picture;
    // An empty source gives a picture of zero size, which Copy and CopyTurned then skip because
    // its trimmed source is empty.
    if (straight.Empty()) return picture;
    picture.Width = straight.Width;
    picture.Height = straight.Height;
    picture.Pixels.resize(size_t(straight.Width) * size_t(straight.Height));
    picture.OpaqueRows.resize(size_t(straight.Height));
    for (int y = 0; y < straight.Height; ++y) {
        const uint8_t* in = straight.Row(y);
        uint32_t* out = picture.Pixels.data() + size_t(y) * size_t(straight.Width);
        bool opaque = true;
        for (int x = 0; x < straight.Width; ++x, in += 4) {
            out[x] = Premultiplied({in[0], in[1], in[2], in[3]});
            opaque = opaque && in[3] == 255;
        }
        picture.OpaqueRows[size_t(y)] = opaque;
    }
    // Finds the longest opaque run in one pass; a clear row moves the start past itself. For
    // opaque, clear, opaque, opaque it records [0, 1), then [2, 4). The strict comparison keeps
    // the upper run on a tie.
    for (int y = 0, runStart = 0; y < picture.Height; ++y) {
        if (!picture.OpaqueRows[size_t(y)]) runStart = y + 1;
        else if (y + 1 - runStart > picture.OpaqueBottom - picture.OpaqueTop) {
            picture.OpaqueTop = runStart;
            picture.OpaqueBottom = y + 1;
        }
    }
    return picture;
}

namespace soft {

void Fill(const SoftTarget& target, const PixelRect& rect, Rgba8 color, const PixelRect& clip) {
    const PixelRect visible = rect.Intersect(clip).Intersect(target.Whole());
    if (visible.Empty() || color.a == 0) return;
    const uint32_t word = Premultiplied(color);
    for (int y = visible.y; y < visible.Bottom(); ++y) {
        uint32_t* out = target.Row(y) + visible.x;
        // Over would give the same word for an opaque colour, so the plain fill just saves the
        // reads and multiplies.
        if (color.a == 255) std::fill(out, out + visible.w, word);
        else
            for (int i = 0; i < visible.w; ++i) out[i] = Over(word, out[i]);
    }
}

void Copy(const SoftTarget& target, const SoftPicture& picture, const PixelRect& wanted, const PixelRect& destination,
          Rgba8 tint, const PixelRect& clip) {
    // Scaling is reckoned from this trimmed source, so whatever remains of it spreads over the
    // whole destination.
    const PixelRect source = Inside(picture, wanted);
    if (source.Empty() || destination.Empty() || tint.a == 0) return;
    const PixelRect visible = destination.Intersect(clip).Intersect(target.Whole());
    if (visible.Empty()) return;
    // Only the untinted case may pass `plain` as true: a fade makes opaque texels translucent, and
    // a colour tint changes their values.
    if (tint.White() && tint.a == 255) {
        CopyWith(target, picture, source, destination, visible, NoTint{}, true);
    } else if (tint.White()) {
        CopyWith(target, picture, source, destination, visible, FadeTint{tint.a}, false);
    } else {
        const ColourTint shade{Div255(uint32_t(tint.r) * tint.a), Div255(uint32_t(tint.g) * tint.a),
                               Div255(uint32_t(tint.b) * tint.a), tint.a};
        CopyWith(target, picture, source, destination, visible, shade, false);
    }
}

void CopyTurned(const SoftTarget& target, const SoftPicture& picture, const PixelRect& wanted, float x, float y,
                float w, float h, float degrees, bool flipX, Rgba8 tint, const PixelRect& clip) {
    const PixelRect source = Inside(picture, wanted);
    if (source.Empty() || tint.a == 0) return;
    // One functor serves all tints here: with white, each colour factor equals tint.a, which is
    // the same as a fade.
    const ColourTint shade{Div255(uint32_t(tint.r) * tint.a), Div255(uint32_t(tint.g) * tint.a),
                           Div255(uint32_t(tint.b) * tint.a), tint.a};
    ForEachTurnedPixel(target, x, y, w, h, degrees, clip, [&](uint32_t& out, float across, float down) {
        // The min holds both indices to the last texel, however the float product rounds.
        int sx = std::min(int(across * float(source.w)), source.w - 1);
        const int sy = std::min(int(down * float(source.h)), source.h - 1);
        // Mirroring happens within the source part, before the turn: of four columns, 0 becomes 3.
        if (flipX) sx = source.w - 1 - sx;
        Put(out, shade(picture.Row(source.y + sy)[source.x + sx]));
    });
}

void FillTurned(const SoftTarget& target, float x, float y, float w, float h, float degrees, Rgba8 color,
                const PixelRect& clip) {
    if (color.a == 0) return;
    const uint32_t word = Premultiplied(color);
    // The fractions go unused, since every pixel inside gets the same word.
    ForEachTurnedPixel(target, x, y, w, h, degrees, clip, [&](uint32_t& out, float, float) { Put(out, word); });
}

// The result is not clipped, so it can reach outside the target; ForEachTurnedPixel intersects it
// before touching pixels.
PixelRect TurnedBounds(float x, float y, float w, float h, float degrees) {
    constexpr float RadiansPerDegree = 3.14159265f / 180;
    const float cosine = std::cos(degrees * RadiansPerDegree), sine = std::sin(degrees * RadiansPerDegree);
    // Half the turned rectangle's extent along each axis.
    const float halfW = (std::abs(w * cosine) + std::abs(h * sine)) / 2;
    const float halfH = (std::abs(w * sine) + std::abs(h * cosine)) / 2;
    const float centreX = x + w / 2, centreY = y + h / 2;
    // A spare pixel on each side absorbs float rounding at the edges. A 10 by 4 rectangle at the
    // origin, unturned, gives {-1, -1, 12, 6}; the test inside the pixel loop rejects the extra
    // ones.
    const int x0 = int(std::floor(centreX - halfW)) - 1, y0 = int(std::floor(centreY - halfH)) - 1;
    const int x1 = int(std::ceil(centreX + halfW)) + 1, y1 = int(std::ceil(centreY + halfH)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace soft
}  // namespace eng
