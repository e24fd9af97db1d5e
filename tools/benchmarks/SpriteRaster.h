#pragma once
// Timing one sprite drawn afresh, as on the first frame that shows it.

#include <benchmark/benchmark.h>

#include <string_view>

namespace benchmarks {

/// Times rasterising `sprite` of the atlas `atlas` at `width` × `height` pixels; the benchmark is
/// skipped with a message when the atlas does not load or lacks the sprite.
void TimeSpriteRaster(benchmark::State& state, std::string_view atlas, std::string_view sprite, int width, int height);

}  // namespace benchmarks
