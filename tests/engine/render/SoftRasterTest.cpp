/*
 * Tests the software blitter on 32-bit pixel buffers in two ways. One compares blended copies with
 * the same blend worked out in floating point, allowing a small rounding error. The other draws a
 * scene once whole and once tile by tile through clips, and demands identical pixels. The second
 * property is what allows a changed region to be redrawn alone without visible seams.
 */
#include "engine/render/SoftRaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

/// A spread of straight colours: every alpha from 0 to 255 against varied channels.
eng::Pixmap Spread(int width, int height) {
    eng::Pixmap picture(width, height);
    for (int i = 0; i < width * height; ++i) {
        uint8_t* p = picture.Rgba.data() + i * 4;
        p[0] = uint8_t(i * 37 + 11);
        p[1] = uint8_t(i * 101 + 200);
        p[2] = uint8_t(255 - i * 13);
        // The alpha is the pixel index modulo 256, so a 16x16 picture holds each alpha exactly
        // once, while a 7x5 one reaches only 34.
        p[3] = uint8_t(i);
    }
    return picture;
}

/// Straight source over an opaque target, in real numbers, as the textbook gives it.
double Reference(double source, double tint, double alpha, double target) {
    // For source 200, tint 255, alpha 0.5 and target 100, this gives 200 * 0.5 + 100 * 0.5 = 150.
    const double shown = source / 255 * tint / 255;
    return shown * alpha * 255 + target * (1 - alpha);
}

TEST(SoftRasterTest, BlendsMatchTheReferenceWithinRounding) {
    constexpr int Side = 16;
    const eng::Pixmap straight = Spread(Side, Side);
    const eng::SoftPicture picture = eng::SoftPicture::From(straight);
    struct Case {
        const char* Name;
        eng::Rgba8 Tint;
    };
    for (const Case& c : {Case{"untinted", {255, 255, 255, 255}}, Case{"faded", {255, 255, 255, 128}},
                          Case{"coloured", {200, 90, 255, 230}}}) {
        std::vector<uint32_t> pixels(Side * Side);
        // The product can spill past 24 bits, up to 0x030201F9, but the OR with full alpha absorbs
        // that, so every target pixel starts opaque as the reference assumes.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | uint32_t(i * 0x030507u);
        // Copy blends in place, so the old target colours are saved for the reference.
        const std::vector<uint32_t> before = pixels;
        const eng::SoftTarget target{pixels.data(), Side, Side, Side};
        eng::soft::Copy(target, picture, {0, 0, Side, Side}, {0, 0, Side, Side}, c.Tint, target.Whole());
        for (int i = 0; i < Side * Side; ++i) {
            const uint8_t* s = straight.Rgba.data() + i * 4;
            const double alpha = s[3] / 255.0 * c.Tint.a / 255.0;
            const uint8_t tints[3] = {c.Tint.r, c.Tint.g, c.Tint.b};
            for (int channel = 0; channel < 3; ++channel) {
                const int shift = 16 - channel * 8;  // red, green, blue in 0xAARRGGBB
                const double want = Reference(s[channel], tints[channel], alpha, (before[i] >> shift) & 0xFF);
                const int got = int((pixels[i] >> shift) & 0xFF);
                EXPECT_LE(std::abs(got - want), 1.5) << c.Name << ", pixel " << i << ", channel " << channel;
            }
            EXPECT_EQ(pixels[i] >> 24, 255u) << c.Name << ", pixel " << i;
        }
    }
}

TEST(SoftRasterTest, APartDrawnAgainEqualsTheWholeDrawing) {
    // Scaled, turned and mirrored copies and a turned fill, drawn whole and then drawn again in
    // strips through a clip: the strips must give the same bytes as the whole.
    constexpr int Width = 96, Height = 80;
    const eng::SoftPicture picture = eng::SoftPicture::From(Spread(7, 5));
    eng::Pixmap stone = Spread(6, 4);  // opaque: its rows stretched down are copied
    for (size_t i = 3; i < stone.Rgba.size(); i += 4) stone.Rgba[i] = 255;
    const eng::SoftPicture opaque = eng::SoftPicture::From(stone);
    auto draw = [&](const eng::SoftTarget& target, const eng::PixelRect& clip) {
        // This opaque fill covers the whole clip first. The translucent drawings after it would
        // otherwise blend over whatever each buffer held before.
        eng::soft::Fill(target, target.Whole(), {20, 30, 40, 255}, clip);
        eng::soft::Copy(target, picture, {0, 0, 7, 5}, {3, 4, 50, 33}, {255, 255, 255, 255}, clip);
        eng::soft::Copy(target, picture, {1, 1, 5, 3}, {-6, 40, 61, 29}, {255, 120, 60, 200}, clip);
        eng::soft::CopyTurned(target, picture, {0, 0, 7, 5}, 40.3f, 10.7f, 45, 31, 33, true, {255, 255, 255, 255}, clip);
        eng::soft::FillTurned(target, 10.5f, 50.25f, 70, 9, -20, {250, 200, 10, 150}, clip);
        eng::soft::Fill(target, {60, 0, 30, 80}, {0, 0, 255, 77}, clip);
        eng::soft::Copy(target, opaque, {0, 0, 6, 4}, {30, 20, 37, 53}, {255, 255, 255, 255}, clip);
    };
    // The second buffer starts with a junk value, so a pixel that no tile reaches differs from the
    // whole drawing.
    std::vector<uint32_t> whole(Width * Height), parts(Width * Height, 0xDEADBEEF);
    const eng::SoftTarget wholeTarget{whole.data(), Width, Height, Width};
    const eng::SoftTarget partTarget{parts.data(), Width, Height, Width};
    draw(wholeTarget, wholeTarget.Whole());
    // Neither 13 nor 11 divides the target evenly. The last column starts at 91 and reaches 104,
    // past the width of 96, so clips that overhang the target are covered too.
    for (int x = 0; x < Width; x += 13)
        for (int y = 0; y < Height; y += 11) draw(partTarget, {x, y, 13, 11});
    EXPECT_TRUE(whole == parts);
}

}  // namespace
