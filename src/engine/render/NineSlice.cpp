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
        if (i < low) at = float(i);
        else if (i >= length - high) at = float(sourceLength - (length - i));
        else at = float(low) + (float(i - low) + 0.5f) * float(sourceMiddle) / float(std::max(middle, 1)) - 0.5f;
        map[size_t(i)] = std::clamp(at, 0.0f, float(sourceLength - 1));
    }
    return map;
}

void Fit(int& low, int& high, int length) {
    if (low + high <= length) return;
    const float share = float(length) / float(low + high);
    low = int(std::floor(float(low) * share));
    high = length - low;
}

}  // namespace

Pixmap StretchNineSlice(const Pixmap& source, Insets edges, int width, int height) {
    if (source.Empty() || width <= 0 || height <= 0) return {};
    Fit(edges.Left, edges.Right, std::min(width, source.Width));
    Fit(edges.Top, edges.Bottom, std::min(height, source.Height));
    const auto columns = Mapping(source.Width, edges.Left, edges.Right, width);
    const auto rows = Mapping(source.Height, edges.Top, edges.Bottom, height);
    Pixmap result(width, height);
    for (int y = 0; y < height; ++y) {
        const float sy = rows[size_t(y)];
        const int y0 = int(sy), y1 = std::min(y0 + 1, source.Height - 1);
        const float fy = sy - float(y0);
        const uint8_t* top = source.Row(y0);
        const uint8_t* bottom = source.Row(y1);
        uint8_t* out = result.Row(y);
        for (int x = 0; x < width; ++x) {
            const float sx = columns[size_t(x)];
            const int x0 = int(sx), x1 = std::min(x0 + 1, source.Width - 1);
            const float fx = sx - float(x0);
            // Weighted by alpha, so a transparent neighbour does not darken the colour.
            float sum[4] = {0, 0, 0, 0};
            const struct {
                const uint8_t* Pixel;
                float Weight;
            } taps[] = {{top + x0 * 4, (1 - fx) * (1 - fy)},
                        {top + x1 * 4, fx * (1 - fy)},
                        {bottom + x0 * 4, (1 - fx) * fy},
                        {bottom + x1 * 4, fx * fy}};
            for (const auto& tap : taps) {
                const float alpha = float(tap.Pixel[3]) * tap.Weight;
                for (int c = 0; c < 3; ++c) sum[c] += float(tap.Pixel[c]) * alpha;
                sum[3] += alpha;
            }
            for (int c = 0; c < 3; ++c)
                out[x * 4 + c] = sum[3] > 0 ? uint8_t(std::clamp(std::lround(sum[c] / sum[3]), 0L, 255L)) : 0;
            out[x * 4 + 3] = uint8_t(std::clamp(std::lround(sum[3]), 0L, 255L));
        }
    }
    return result;
}

}  // namespace eng
