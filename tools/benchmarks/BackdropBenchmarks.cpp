// Cost of drawing a battle backdrop afresh at the full 1080 x 1920 canvas, as on the first frame
// of a battle on a new map; the picture is kept from then on, so this is paid once per map.

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int CanvasWidth = 1080;
constexpr int CanvasHeight = 1920;

void BM_BackdropRaster(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    auto atlas = eng::SpriteAtlas::Load(eng::SpriteAtlas::AddressOf("Backdrop"));
    if (!atlas) {
        state.SkipWithError("the Backdrop atlas did not load");
        return;
    }
    const std::string name = "Map" + std::to_string(state.range(0));
    for (auto _ : state) {
        eng::Pixmap picture = atlas->Render(name, CanvasWidth, CanvasHeight);
        benchmark::DoNotOptimize(picture.Rgba.data());
    }
}
BENCHMARK(BM_BackdropRaster)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

}  // namespace
