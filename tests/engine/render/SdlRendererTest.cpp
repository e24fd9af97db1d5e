#include "engine/render/SdlRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

// At the reference size one canvas unit is one target pixel, so rectangles below are pixels.
constexpr eng::Vec2Int Target{1080, 1920};
constexpr eng::Color Background{100 / 255.0f, 50 / 255.0f, 200 / 255.0f, 1};

using Rgba = std::array<int, 4>;

Rgba At(const eng::Pixmap& picture, int x, int y) {
    const uint8_t* p = picture.Row(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST(SdlRendererTest, TranslucentFillsBlendInsideTheClipOnly) {
    auto renderer = eng::SdlRenderer::Offscreen(Target);
    renderer->BeginFrame(Background);
    renderer->PushClip({100, 100, 200, 200});
    // Reaches past the clip on every side and past the target's left edge.
    renderer->Fill({-50, 150, 400, 100}, {1, 1, 1, 0.5f});
    renderer->PopClip();
    renderer->Fill({500, 500, 10, 10}, {1, 0, 0, 0.5f});
    renderer->EndFrame();
    const eng::Pixmap picture = renderer->ReadPixels();

    // Alpha 128 of 255: each channel keeps 127/255 of the background and gains 128/255 of the fill.
    EXPECT_EQ(At(picture, 100, 150), (Rgba{177, 152, 227, 255}));
    EXPECT_EQ(At(picture, 299, 249), (Rgba{177, 152, 227, 255}));
    EXPECT_EQ(At(picture, 505, 505), (Rgba{177, 24, 99, 255}));
    for (auto [x, y] : {std::pair{99, 150}, {300, 150}, {150, 149}, {150, 250}, {0, 200}})
        EXPECT_EQ(At(picture, x, y), (Rgba{100, 50, 200, 255})) << x << "," << y;
}

TEST(SdlRendererTest, OneToOneDrawingBlendsOnlyTranslucentRows) {
    // Green, opaque but for row 2 (half-transparent red) and a transparent last row: the longest
    // opaque run is rows 3 to 78, large enough to be copied straight, with rows of each kind around it.
    constexpr int Width = 1000, Height = 80;
    eng::Pixmap pixels(Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            uint8_t* p = pixels.Row(y) + x * 4;
            const bool half = y == 2, clear = y == Height - 1;
            p[0] = half ? 255 : 0;
            p[1] = half ? 0 : 255;
            p[2] = 0;
            p[3] = clear ? 0 : half ? 128 : 255;
        }
    auto renderer = eng::SdlRenderer::Offscreen(Target);
    const eng::TextureId texture = renderer->CreateTexture(pixels);
    renderer->BeginFrame(Background);
    renderer->Draw({texture, {}, {10, 10, Width, Height}, {1, 1, 1, 1}});
    // Rows 1 to 78 of the texture, placed lower.
    renderer->Draw({texture, {0, 1, Width, Height - 2}, {20, 400, Width, Height - 2}, {1, 1, 1, 1}});
    renderer->EndFrame();
    const eng::Pixmap picture = renderer->ReadPixels();

    // Blending a texture may round a step differently from blending a fill.
    auto near = [](const Rgba& got, const Rgba& want) {
        for (int c = 0; c < 4; ++c)
            if (std::abs(got[c] - want[c]) > 2) return false;
        return true;
    };
    const Rgba green{0, 255, 0, 255}, blended{177, 24, 99, 255}, background{100, 50, 200, 255};
    struct Row {
        int Y;  // target row
        Rgba Colour;
    };
    for (const Row& row : {Row{10, green}, {11, green}, {12, blended}, {13, green}, {50, green}, {88, green},
                           {89, background}, {399, background}, {400, green}, {401, blended}, {402, green},
                           {477, green}, {478, background}})
        EXPECT_TRUE(near(At(picture, 500, row.Y), row.Colour)) << "target row " << row.Y;
}

TEST(SdlRendererTest, BackgroundShowsWhereverTheFirstDrawingLeavesItVisible) {
    // A backdrop the size of the canvas whose first and last rows are half transparent red.
    eng::Pixmap backdrop(Target.x, Target.y);
    for (int y = 0; y < Target.y; ++y) {
        const bool edge = y == 0 || y == Target.y - 1;
        for (int x = 0; x < Target.x; ++x) {
            uint8_t* p = backdrop.Row(y) + x * 4;
            p[0] = edge ? 255 : 10;
            p[1] = edge ? 0 : 20;
            p[2] = edge ? 0 : 30;
            p[3] = edge ? 128 : 255;
        }
    }
    auto renderer = eng::SdlRenderer::Offscreen(Target);
    const eng::TextureId texture = renderer->CreateTexture(backdrop);
    const eng::Quad whole{texture, {}, {0, 0, float(Target.x), float(Target.y)}, {1, 1, 1, 1}};
    const Rgba background{100, 50, 200, 255}, inside{10, 20, 30, 255};
    struct Case {
        const char* Name;
        bool Clipped;   // a clip is pushed before the backdrop
        bool Drawn;     // the backdrop is drawn at all
        Rgba Middle;
    };
    for (const Case& c : {Case{"across the canvas", false, true, inside}, Case{"clipped", true, true, inside},
                          Case{"nothing drawn", false, false, background}}) {
        renderer->BeginFrame({0.9f, 0.9f, 0.9f, 1});  // a frame of another background first
        renderer->EndFrame();
        renderer->BeginFrame(Background);
        if (c.Clipped) renderer->PushClip({0, 0, 540, float(Target.y)});
        if (c.Drawn) renderer->Draw(whole);
        if (c.Clipped) renderer->PopClip();
        renderer->EndFrame();
        const eng::Pixmap picture = renderer->ReadPixels();
        EXPECT_EQ(At(picture, 300, 960), c.Middle) << c.Name;
        // The half-transparent rows lie over this frame's background; the clipped half shows it bare.
        const Rgba edge = c.Drawn ? Rgba{177, 24, 99, 255} : background;
        for (int y : {0, Target.y - 1})
            for (int channel = 0; channel < 4; ++channel)
                EXPECT_NEAR(At(picture, 300, y)[channel], edge[channel], 2) << c.Name << ", row " << y;
        if (c.Clipped) EXPECT_EQ(At(picture, 800, 960), background) << c.Name;
    }
}

}  // namespace
