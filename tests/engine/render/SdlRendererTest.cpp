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

    // Alpha 128 of 255: each channel keeps 127/255 of the background and gains 128/255 of the fill,
    // rounded to the nearest step.
    EXPECT_EQ(At(picture, 100, 150), (Rgba{178, 153, 228, 255}));
    EXPECT_EQ(At(picture, 299, 249), (Rgba{178, 153, 228, 255}));
    EXPECT_EQ(At(picture, 505, 505), (Rgba{178, 25, 100, 255}));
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

TEST(SdlRendererTest, AFrameDrawnInPartsEqualsTheFrameDrawnWhole) {
    // One scene in several states. After each, the renderer that keeps its last frame and draws
    // only what changed, skipping what later drawings hide, must hold the same picture as every
    // drawing painted in order, over the background, straight with the blitter.
    eng::Pixmap sprite(20, 12);
    for (int i = 0; i < 20 * 12; ++i) {
        uint8_t* p = sprite.Rgba.data() + i * 4;
        p[0] = uint8_t(i * 9);
        p[1] = uint8_t(255 - i);
        p[2] = 90;
        p[3] = uint8_t(i % 3 == 0 ? 255 : i);
    }
    // A backdrop opaque but for its first and last rows, as a battle's is.
    eng::Pixmap backdrop(Target.x, Target.y);
    for (int y = 0; y < Target.y; ++y)
        for (int x = 0; x < Target.x; ++x) {
            uint8_t* p = backdrop.Row(y) + x * 4;
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = 60;
            p[3] = y == 0 || y == Target.y - 1 ? 100 : 255;
        }
    struct State {
        const char* Name;
        float MoveX = 0;     // of the sprite
        float Turn = 0;      // of the sprite
        float Fade = 1;      // of the sprite
        bool Banner = true;  // a translucent fill under a clip
        float ClipWidth = 500;
        eng::Color Background = {0.1f, 0.1f, 0.3f, 1};
        eng::Color Spot = {1, 0, 0, 0.5f};  // over an opaque fill that hides most of another
    };
    const State states[] = {
        {"first"},
        {"unchanged"},
        {"moved", 200},
        {"turned", 200, 30},
        {"faded", 200, 30, 0.4f},
        {"banner gone", 200, 30, 0.4f, false},
        {"banner back, clip narrowed", 200, 30, 0.4f, true, 120},
        {"background", 200, 30, 0.4f, true, 120, {0.5f, 0.1f, 0.1f, 1}},
        {"unchanged again", 200, 30, 0.4f, true, 120, {0.5f, 0.1f, 0.1f, 1}},
        {"spot", 200, 30, 0.4f, true, 120, {0.5f, 0.1f, 0.1f, 1}, {0, 1, 1, 0.7f}},
    };
    struct Textures {
        eng::TextureId Sprite, Backdrop;
    };
    auto draw = [&](eng::SdlRenderer& renderer, Textures textures, const State& state) {
        renderer.BeginFrame(state.Background);
        renderer.Draw({textures.Backdrop, {}, {0, 0, float(Target.x), float(Target.y)}, {1, 1, 1, 1}});
        renderer.Fill({0, 0, 1080, 300}, {0.2f, 0.6f, 0.2f, 1});
        renderer.Fill({300, 20, 500, 260}, {0.1f, 0.1f, 0.6f, 1});
        renderer.Fill({310, 100, 80, 80}, state.Spot);
        renderer.Draw({textures.Sprite, {}, {100 + state.MoveX, 500, 200, 120}, {1, 1, 1, state.Fade}, state.Turn});
        renderer.Draw({textures.Sprite, {2, 2, 10, 6}, {600, 900, 333, 222}, {0.5f, 1, 1, 1}});
        renderer.PushClip({50, 1000, state.ClipWidth, 400});
        if (state.Banner) renderer.Fill({0, 1100, 1080, 120}, {1, 1, 0, 0.5f});
        renderer.Fill({300, 1300, 300, 300}, {0, 0.4f, 1, 1}, 12);
        renderer.PopClip();
        renderer.EndFrame();
    };
    const eng::SoftPicture softSprite = eng::SoftPicture::From(sprite), softBackdrop = eng::SoftPicture::From(backdrop);
    auto bytes = [](eng::Color c) {
        auto channel = [](float v) { return uint8_t(v * 255 + 0.5f); };
        return eng::Rgba8{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    };
    auto paint = [&](const State& state) {
        std::vector<uint32_t> pixels(size_t(Target.x) * Target.y);
        const eng::SoftTarget target{pixels.data(), Target.x, Target.y, Target.x};
        const eng::PixelRect all = target.Whole();
        const eng::Rgba8 white{255, 255, 255, 255};
        eng::soft::Fill(target, all, bytes(state.Background), all);
        eng::soft::Copy(target, softBackdrop, all, all, white, all);
        eng::soft::Fill(target, {0, 0, 1080, 300}, bytes({0.2f, 0.6f, 0.2f, 1}), all);
        eng::soft::Fill(target, {300, 20, 500, 260}, bytes({0.1f, 0.1f, 0.6f, 1}), all);
        eng::soft::Fill(target, {310, 100, 80, 80}, bytes(state.Spot), all);
        const eng::Rgba8 faded = bytes({1, 1, 1, state.Fade});
        if (state.Turn == 0)
            eng::soft::Copy(target, softSprite, {0, 0, 20, 12}, {100 + int(state.MoveX), 500, 200, 120}, faded, all);
        else
            eng::soft::CopyTurned(target, softSprite, {0, 0, 20, 12}, 100 + state.MoveX, 500, 200, 120, state.Turn, false,
                                  faded, all);
        eng::soft::Copy(target, softSprite, {2, 2, 10, 6}, {600, 900, 333, 222}, bytes({0.5f, 1, 1, 1}), all);
        const eng::PixelRect clip{50, 1000, int(state.ClipWidth), 400};
        if (state.Banner) eng::soft::Fill(target, {0, 1100, 1080, 120}, bytes({1, 1, 0, 0.5f}), clip);
        eng::soft::FillTurned(target, 300, 1300, 300, 300, 12, bytes({0, 0.4f, 1, 1}), clip);
        eng::Pixmap picture(Target.x, Target.y);
        for (size_t i = 0; i < pixels.size(); ++i) {
            const uint32_t p = pixels[i];
            picture.Rgba[i * 4] = uint8_t(p >> 16);
            picture.Rgba[i * 4 + 1] = uint8_t(p >> 8);
            picture.Rgba[i * 4 + 2] = uint8_t(p);
            picture.Rgba[i * 4 + 3] = uint8_t(p >> 24);
        }
        return picture;
    };
    auto kept = eng::SdlRenderer::Offscreen(Target);
    const Textures keptTextures{kept->CreateTexture(sprite), kept->CreateTexture(backdrop)};
    for (const State& state : states) {
        draw(*kept, keptTextures, state);
        const eng::Pixmap painted = paint(state);
        EXPECT_TRUE(kept->ReadPixels().Rgba == painted.Rgba) << state.Name;
        auto fresh = eng::SdlRenderer::Offscreen(Target);
        draw(*fresh, {fresh->CreateTexture(sprite), fresh->CreateTexture(backdrop)}, state);
        EXPECT_TRUE(fresh->ReadPixels().Rgba == painted.Rgba) << state.Name;
        const bool unchanged = std::string_view(state.Name).starts_with("unchanged");
        EXPECT_EQ(kept->Redrawn().empty(), unchanged) << state.Name;
        // Only the moved sprite's old and new places are drawn again, not the frame.
        if (std::string_view(state.Name) == "moved") {
            long long area = 0;
            for (const eng::PixelRect& part : kept->Redrawn()) area += part.Area();
            EXPECT_LT(area, Target.x * Target.y / 8);
        }
    }
}

}  // namespace
