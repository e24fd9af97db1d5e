// Cost of drawing sprites: a glossy block (plate, gradient, outlined glyph) rasterised afresh at
// 128 pixels, as on the first frame that shows it, and a stone frame the size of a window drawn
// for the first time: its picture rasterised and made a texture, and the frame drawn on a canvas.

#include "SpriteRaster.h"
#include "engine/assets/AtlasLibrary.h"
#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SdlRenderer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/UICanvas.h"

namespace {

constexpr int GlyphSide = 128;

void BM_GlyphRaster(benchmark::State& state) {
    benchmarks::TimeSpriteRaster(state, "BlockIcon", "Attack", GlyphSide, GlyphSide);
}
BENCHMARK(BM_GlyphRaster)->Unit(benchmark::kMillisecond);

constexpr eng::Vec2 WindowFrame{860, 620};

void BM_FrameStretch(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Engine& engine = eng::Engine::Boot(std::make_unique<eng::HeadlessHost>(), 1);
    eng::UICanvas& canvas = eng::UICanvas::Install(eng::SdlRenderer::Offscreen({1080, 1920}));
    if (!eng::AtlasLibrary::Instance().LoadNow("Common")) {
        state.SkipWithError("the Common atlas did not load");
        eng::Engine::Shutdown();
        return;
    }
    eng::Node& frame = canvas.Layer(eng::UILayer::Pop).AddChild("Frame");
    frame.AddComponent<eng::RectTransform>().SetSizeDelta(WindowFrame);
    frame.AddComponent<eng::Image>().SetSprite("Common/panel_stone");
    engine.Step();
    for (auto _ : state) {
        canvas.Textures()->Clear();  // as if it had never been shown
        engine.Step();
    }
    for (const eng::LogLine& line : eng::Log::TakeCaptured())
        if (line.Level == eng::LogLevel::Error) state.SkipWithError("drawing the frame logged a fault");
    eng::Engine::Shutdown();
}
BENCHMARK(BM_FrameStretch)->Unit(benchmark::kMillisecond);

}  // namespace
