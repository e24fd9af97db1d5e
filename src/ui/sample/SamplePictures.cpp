/*
 * Paints plates, glow discs and gradients pixel by pixel into new pixmaps. Each painter raises its
 * size to at least one pixel, works out a float colour per pixel with Mix, and hands it to Put,
 * which turns it into four bytes. Shapes are sampled at pixel centres, and soft edges go into the
 * alpha, not the colour.
 */
#include "ui/sample/SamplePictures.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

using eng::Color;

// Alpha is blended along with the colour. t isn't clamped here, so callers keep it between 0 and
// 1.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Clamps first, then rounds to the nearest step: 0.5 gives 128 and 1.7 gives 255.
uint8_t Byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Has no bounds check; x and y must lie inside the pixmap.
void Put(eng::Pixmap& p, int x, int y, Color c) {
    uint8_t* px = p.Row(y) + x * 4;
    px[0] = Byte(c.r);
    px[1] = Byte(c.g);
    px[2] = Byte(c.b);
    px[3] = Byte(c.a);
}

// Signed distance from a point to a rounded rectangle centred at the origin (negative inside).
float RoundedBoxDistance(float x, float y, float halfW, float halfH, float radius) {
    // Shrinks the box by the radius and measures from that inner box. For half sizes 50 and 30
    // with radius 10, the point (50, 0) gives qx 10 and qy -20, so the distance is 10 - 10 = 0,
    // right on the edge.
    const float qx = std::fabs(x) - (halfW - radius), qy = std::fabs(y) - (halfH - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

std::shared_ptr<eng::Pixmap> PaintPlate(int width, int height, const PlateStyle& style) {
    auto plate = std::make_shared<eng::Pixmap>(std::max(1, width), std::max(1, height));
    const float halfW = plate->Width / 2.0f, halfH = plate->Height / 2.0f;
    // A radius above half the shorter side would turn the inner box inside out, so it's capped
    // there.
    const float radius = std::min({style.Radius, halfW, halfH});
    for (int y = 0; y < plate->Height; ++y)
        for (int x = 0; x < plate->Width; ++x) {
            const float d = RoundedBoxDistance(x + 0.5f - halfW, y + 0.5f - halfH, halfW, halfH, radius);
            // Spreads the edge over one pixel: d of -0.5 or less is fully covered, 0 is half
            // covered, 0.5 or more is skipped.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            const float t = float(y) / float(std::max(1, plate->Height - 1));
            Color c = Mix(style.Top, style.Bottom, t);
            // The gloss is strongest in the top row and gone at 45% of the height; at t 0.225 half
            // of it is left.
            if (t < 0.45f) c = Mix(c, palette::White, style.Gloss * (1 - t / 0.45f));
            const float inner = -d;  // distance inside the edge
            // A border of 4 is pure up to 3 pixels inside the edge, half mixed at 3.5 and gone
            // from 4 on.
            if (inner < style.BorderWidth) c = Mix(style.Border, c, std::clamp(inner - style.BorderWidth + 1, 0.0f, 1.0f));
            c.a *= coverage;
            Put(*plate, x, y, c);
        }
    return plate;
}

std::shared_ptr<eng::Pixmap> PaintGlowDisc(int size, Color core, Color glow) {
    auto disc = std::make_shared<eng::Pixmap>(std::max(1, size), std::max(1, size));
    const float centre = disc->Width / 2.0f, coreRadius = centre * 0.62f;
    for (int y = 0; y < disc->Height; ++y)
        for (int x = 0; x < disc->Width; ++x) {
            const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
            if (d <= coreRadius + 0.5f) {
                Color c = core;
                c.a *= std::clamp(coreRadius + 0.5f - d, 0.0f, 1.0f);
                // Across the core's one-pixel rim the colour moves up to halfway to the glow while
                // the core's alpha falls.
                const float halo = std::clamp((d - coreRadius + 0.5f), 0.0f, 1.0f);
                Put(*disc, x, y, Mix(c, glow, halo * 0.5f));
            } else if (d < centre) {
                Color c = glow;
                // Squaring makes the glow fall quickly near the core and reach zero at the disc's
                // edge, so no outline shows.
                const float fade = 1 - (d - coreRadius) / (centre - coreRadius);
                c.a *= fade * fade * 0.6f;
                Put(*disc, x, y, c);
            }
        }
    return disc;
}

std::shared_ptr<eng::Pixmap> PaintGradient(int width, int height, Color top, Color bottom) {
    auto picture = std::make_shared<eng::Pixmap>(std::max(1, width), std::max(1, height));
    for (int y = 0; y < picture->Height; ++y) {
        const Color c = Mix(top, bottom, float(y) / float(std::max(1, picture->Height - 1)));
        for (int x = 0; x < picture->Width; ++x) Put(*picture, x, y, c);
    }
    return picture;
}

}  // namespace ui
