#pragma once
// The pixel work of drawing without a graphics device: pictures kept premultiplied as 32-bit
// words, copied, blended, scaled, turned and filled into a target of 32-bit words, always inside a
// clip rectangle. What a pixel becomes depends only on what is drawn, never on the clip, so a part
// of a frame drawn again comes out byte for byte as the same part of the whole frame.

#include "engine/render/Pixmap.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

/// A rectangle of target pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool Empty() const { return w <= 0 || h <= 0; }
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    PixelRect Intersect(const PixelRect& other) const {
        const int x0 = std::max(x, other.x), y0 = std::max(y, other.y);
        const int x1 = std::min(Right(), other.Right()), y1 = std::min(Bottom(), other.Bottom());
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    /// The smallest rectangle holding both; an empty one adds nothing.
    PixelRect Union(const PixelRect& other) const {
        if (Empty()) return other;
        if (other.Empty()) return *this;
        const int x0 = std::min(x, other.x), y0 = std::min(y, other.y);
        return {x0, y0, std::max(Right(), other.Right()) - x0, std::max(Bottom(), other.Bottom()) - y0};
    }
    long long Area() const { return Empty() ? 0 : (long long)w * h; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// A colour as four bytes, straight alpha.
struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool White() const { return r == 255 && g == 255 && b == 255; }
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

/// A picture ready for the software blitter: 0xAARRGGBB words premultiplied by alpha, which rows
/// are opaque from end to end (copied without blending), and the longest run of them,
/// [OpaqueTop, OpaqueBottom) (what it hides of whatever lies under it).
struct SoftPicture {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;
    std::vector<uint8_t> OpaqueRows;
    int OpaqueTop = 0, OpaqueBottom = 0;

    static SoftPicture From(const Pixmap& straight);
    const uint32_t* Row(int y) const { return Pixels.data() + size_t(y) * size_t(Width); }
};

/// Where the blitter draws: rows of 0xAARRGGBB words, `Pitch` words apart.
struct SoftTarget {
    uint32_t* Pixels = nullptr;
    int Width = 0, Height = 0, Pitch = 0;
    uint32_t* Row(int y) const { return Pixels + size_t(y) * size_t(Pitch); }
    PixelRect Whole() const { return {0, 0, Width, Height}; }
};

namespace soft {

/// `color` over each pixel of `rect` inside `clip`; opaque colours replace.
void Fill(const SoftTarget& target, const PixelRect& rect, Rgba8 color, const PixelRect& clip);

/// The `source` part of `picture` placed on `destination`, nearest texel for a scaled copy,
/// multiplied by `tint` and blended over the target.
void Copy(const SoftTarget& target, const SoftPicture& picture, const PixelRect& source, const PixelRect& destination,
          Rgba8 tint, const PixelRect& clip);

/// As Copy, the destination turned by `degrees` clockwise about its centre and mirrored first
/// when `flipX`; the destination is in target pixels and may be fractional.
void CopyTurned(const SoftTarget& target, const SoftPicture& picture, const PixelRect& source, float x, float y,
                float w, float h, float degrees, bool flipX, Rgba8 tint, const PixelRect& clip);

/// A rectangle of target pixels (fractional) turned by `degrees` clockwise about its centre, filled.
void FillTurned(const SoftTarget& target, float x, float y, float w, float h, float degrees, Rgba8 color,
                const PixelRect& clip);

/// The pixels a turned rectangle may touch.
PixelRect TurnedBounds(float x, float y, float w, float h, float degrees);

/// One premultiplied word over another.
inline uint32_t Over(uint32_t source, uint32_t target) {
    const uint32_t keep = 255 - (source >> 24);
    // Two channels in each multiply: red and blue, then alpha and green, 16 bits apart; x / 255
    // is rounded exactly for every product of two bytes.
    uint32_t rb = (target & 0x00FF00FFu) * keep + 0x00800080u;
    uint32_t ag = ((target >> 8) & 0x00FF00FFu) * keep + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    return source + (rb | (ag << 8));
}

}  // namespace soft
}  // namespace eng
