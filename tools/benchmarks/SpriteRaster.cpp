/*
 * The atlas is loaded once, ahead of the timed loop, so an iteration covers only drawing the
 * sprite into a new picture and freeing it.
 */
#include "SpriteRaster.h"

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace benchmarks {

void TimeSpriteRaster(benchmark::State& state, std::string_view atlas, std::string_view sprite, int width, int height) {
    eng::Log::SetEchoToStderr(false);
    const auto loaded = eng::SpriteAtlas::Load(eng::SpriteAtlas::AddressOf(atlas));
    if (!loaded || !loaded->Find(sprite)) {
        state.SkipWithError(fmt::format("the {} atlas or its sprite {} did not load", atlas, sprite).c_str());
        return;
    }
    for (auto _ : state) {
        eng::Pixmap picture = loaded->Render(sprite, width, height);
        // Marks the pixels as used, so the compiler cannot drop the drawing.
        benchmark::DoNotOptimize(picture.Rgba.data());
    }
}

}  // namespace benchmarks
