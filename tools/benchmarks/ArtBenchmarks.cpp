// Cost of drawing sprites: a glossy block (plate, gradient, outlined glyph) rasterised afresh at
// 128 pixels, as on the first frame that shows it, and a stone frame stretched to a window.

#include "SpriteRaster.h"

namespace {

constexpr int GlyphSide = 128;

void BM_GlyphRaster(benchmark::State& state) {
    benchmarks::TimeSpriteRaster(state, "BlockIcon", "Attack", GlyphSide, GlyphSide);
}
BENCHMARK(BM_GlyphRaster)->Unit(benchmark::kMillisecond);

void BM_FrameStretch(benchmark::State& state) {
    benchmarks::TimeSpriteRaster(state, "Common", "panel_stone", 860, 620);
}
BENCHMARK(BM_FrameStretch)->Unit(benchmark::kMillisecond);

}  // namespace
