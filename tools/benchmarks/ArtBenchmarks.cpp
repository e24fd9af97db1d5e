// Cost of drawing sprites: a glossy block (plate, gradient, outlined glyph) rasterised afresh at
// 128 pixels, as on the first frame that shows it, and a stone frame stretched to a window.

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int GlyphSide = 128;

void BM_GlyphRaster(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    auto atlas = eng::SpriteAtlas::Load(eng::SpriteAtlas::AddressOf("BlockIcon"));
    if (!atlas) {
        state.SkipWithError("the BlockIcon atlas did not load");
        return;
    }
    for (auto _ : state) {
        eng::Pixmap block = atlas->Render("Attack", GlyphSide, GlyphSide);
        benchmark::DoNotOptimize(block.Rgba.data());
    }
}
BENCHMARK(BM_GlyphRaster)->Unit(benchmark::kMillisecond);

void BM_FrameStretch(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    auto atlas = eng::SpriteAtlas::Load(eng::SpriteAtlas::AddressOf("Common"));
    if (!atlas) {
        state.SkipWithError("the Common atlas did not load");
        return;
    }
    for (auto _ : state) {
        eng::Pixmap panel = atlas->Render("panel_stone", 860, 620);
        benchmark::DoNotOptimize(panel.Rgba.data());
    }
}
BENCHMARK(BM_FrameStretch)->Unit(benchmark::kMillisecond);

}  // namespace
