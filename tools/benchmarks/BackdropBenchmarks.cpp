// Cost of drawing a battle backdrop afresh at the full 1080 x 1920 canvas, as on the first frame
// of a battle on a new map; the picture is kept from then on, so this is paid once per map.

#include "SpriteRaster.h"

#include <string>

namespace {

constexpr int CanvasWidth = 1080;
constexpr int CanvasHeight = 1920;

void BM_BackdropRaster(benchmark::State& state) {
    const std::string name = "Map" + std::to_string(state.range(0));
    benchmarks::TimeSpriteRaster(state, "Backdrop", name, CanvasWidth, CanvasHeight);
}
BENCHMARK(BM_BackdropRaster)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

}  // namespace
