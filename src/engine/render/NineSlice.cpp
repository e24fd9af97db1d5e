/*
 * Resizes a picture by bilinear sampling while its borders keep their pixel size. StretchNineSlice
 * first shrinks the borders with Fit, then prepares each axis separately: Mapping gives a source
 * position for each result pixel, and Taps turns it into two neighbouring indices and a weight.
 * The main loop combines a row tap and a column tap to mix four premultiplied pixels in integer
 * arithmetic, then converts back to straight alpha.
 */
#include "engine/render/NineSlice.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {
namespace {

/// For each result column (or row), where in the source it samples: edges one to one, the
/// middle spread across the source's middle.
std::vector<float> Mapping(int sourceLength, int low, int high, int length) {
    std::vector<float> map(size_t(std::max(length, 0)));
    const int sourceMiddle = sourceLength - low - high;
    const int middle = length - low - high;
    for (int i = 0; i < length; ++i) {
        float at;
        // With a source of 10, borders of 3 and a result of 14, pixel 2 samples 2 and pixel 11
        // samples 10 - 3 = 7. Pixel 3 is the first of the middle and samples 3 + 0.5 * 4 / 8 - 0.5
        // = 2.75. The halves line up pixel centres instead of left edges.
        if (i < low) at = float(i);
        else if (i >= length - high) at = float(sourceLength - (length - i));
        else at = float(low) + (float(i - low) + 0.5f) * float(sourceMiddle) / float(std::max(middle, 1)) - 0.5f;
        // With no border, enlarging puts the first position below zero. The clamp keeps positions
        // inside the source, so the truncation in Taps is a true floor and its indices are valid.
        map[size_t(i)] = std::clamp(at, 0.0f, float(sourceLength - 1));
    }
    return map;
}

/// Two neighbouring source pixels and the weight of the second, in 1/TapOne.
constexpr uint32_t TapOne = 256;
struct Tap {
    int Low, High;
    uint32_t Weight;
};

std::vector<Tap> Taps(const std::vector<float>& positions, int sourceLength) {
    std::vector<Tap> taps;
    taps.reserve(positions.size());
    for (float at : positions) {
        const int low = int(at);
        // Position 2.75 gives pixels 2 and 3 with weight 192 of 256. At the last source pixel both
        // indices are the same, so nothing past the end is read.
        taps.push_back({low, std::min(low + 1, sourceLength - 1), uint32_t((at - float(low)) * TapOne + 0.5f)});
    }
    return taps;
}

void Fit(int& low, int& high, int length) {
    if (low + high <= length) return;
    const float share = float(length) / float(low + high);
    // Borders of 30 and 10 in a length of 20 become 15 and 5. The high side takes the remainder,
    // so rounding never makes the two miss or exceed the length.
    low = int(std::floor(float(low) * share));
    high = length - low;
}

}  // namespace

Pixmap StretchNineSlice(const Pixmap& source, Insets edges, int width, int height) {
    if (source.Empty() || width <= 0 || height <= 0) return {};
    // The smaller of the two sizes is the limit, because the borders must fit in both source and
    // result or a middle would have negative length.
    Fit(edges.Left, edges.Right, std::min(width, source.Width));
    Fit(edges.Top, edges.Bottom, std::min(height, source.Height));
    const auto columns = Taps(Mapping(source.Width, edges.Left, edges.Right, width), source.Width);
    const auto rows = Taps(Mapping(source.Height, edges.Top, edges.Bottom, height), source.Height);

    // Colours are blended premultiplied, so a transparent neighbour does not darken an edge.
    std::vector<uint32_t> premultiplied(size_t(source.Width) * size_t(source.Height) * 4);
    for (size_t i = 0; i < premultiplied.size(); i += 4) {
        const uint32_t alpha = source.Rgba[i + 3];
        for (size_t c = 0; c < 3; ++c) premultiplied[i + c] = (uint32_t(source.Rgba[i + c]) * alpha + 127) / 255;
        premultiplied[i + 3] = alpha;
    }
    // Unpremultiplying divides by alpha; a table of reciprocals in 16.16 keeps that off the loop.
    uint32_t reciprocal[256] = {0};
    for (uint32_t alpha = 1; alpha < 256; ++alpha) reciprocal[alpha] = ((255u << 16) + alpha / 2) / alpha;
    Pixmap result(width, height);
    for (int y = 0; y < height; ++y) {
        const Tap& row = rows[size_t(y)];
        const uint32_t* top = premultiplied.data() + size_t(row.Low) * size_t(source.Width) * 4;
        const uint32_t* bottom = premultiplied.data() + size_t(row.High) * size_t(source.Width) * 4;
        uint8_t* out = result.Row(y);
        for (int x = 0; x < width; ++x) {
            const Tap& column = columns[size_t(x)];
            const uint32_t* a = top + column.Low * 4;
            const uint32_t* b = top + column.High * 4;
            const uint32_t* c = bottom + column.Low * 4;
            const uint32_t* d = bottom + column.High * 4;
            const uint32_t wx = column.Weight, wy = row.Weight;
            uint32_t mixed[4];
            for (int k = 0; k < 4; ++k) {
                const uint32_t upper = a[k] * (TapOne - wx) + b[k] * wx;
                const uint32_t lower = c[k] * (TapOne - wx) + d[k] * wx;
                // Both weightings are divided out together, with half the divisor added to round
                // to nearest. The largest sum, 255 * 65536 + 32768, fits easily in 32 bits.
                mixed[k] = (upper * (TapOne - wy) + lower * wy + TapOne * TapOne / 2) / (TapOne * TapOne);
            }
            // Entry 0 of the table is 0, so a fully transparent result gets black colour without a
            // division by zero.
            const uint32_t alpha = mixed[3];
            for (int k = 0; k < 3; ++k)
                out[x * 4 + k] = uint8_t(std::min<uint32_t>(255, (mixed[k] * reciprocal[alpha] + 0x8000) >> 16));
            out[x * 4 + 3] = uint8_t(alpha);
        }
    }
    return result;
}

}  // namespace eng
