// Cost of drawing a battle-like screen with the software renderer at 1080 x 1920: a backdrop,
// 36 glossy blocks on a 6 x 6 board, 40 widgets and 20 text labels, one of them changing each
// frame as a counter would.

#include "engine/assets/AtlasLibrary.h"
#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SdlRenderer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UICanvas.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace {

constexpr int BoardSide = 6;
constexpr float BlockSize = 150;
constexpr int WidgetCount = 40;
constexpr int LabelCount = 20;

// Adds a child with a rectangle of the given size, placed at an offset from its anchor. The parent
// owns the node, and the caller gets a reference to add widgets to.
eng::Node& Box(eng::Node& parent, const std::string& name, eng::Vec2 size, eng::Vec2 at) {
    eng::Node& node = parent.AddChild(name);
    auto& rect = node.AddComponent<eng::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return node;
}

// Builds the whole screen once, before timing, and returns the last label made, which the
// benchmark uses as its counter.
eng::Text* BuildBattleLikeScreen(eng::UICanvas& canvas) {
    eng::AtlasLibrary::Instance().LoadNow("BlockIcon");
    eng::AtlasLibrary::Instance().LoadNow("Common");
    eng::Node& layer = canvas.Layer(eng::UILayer::Main);
    eng::Node& sky = layer.AddChild("Backdrop");
    sky.AddComponent<eng::RectTransform>().Stretch();
    auto& skyImage = sky.AddComponent<eng::Image>();
    skyImage.SetPlain();
    skyImage.SetColor({0.11f, 0.1f, 0.26f, 1});

    const char* blockSprites[] = {"BlockIcon/Attack", "BlockIcon/Shield", "BlockIcon/Power", "BlockIcon/Energy"};
    eng::Node& board = Box(layer, "Board", {BlockSize * BoardSide, BlockSize * BoardSide}, {0, -300});
    for (int y = 0; y < BoardSide; ++y)
        for (int x = 0; x < BoardSide; ++x) {
            // A step right or up changes the kind by 3 modulo 4, so neighbours in a row or column
            // never share a sprite. For x = 2, y = 1 the sum is 17, which gives kind 1, the
            // shield.
            const int kind = (x * 7 + y * 3) % 4;
            // The offset 2.5 is (BoardSide - 1) / 2 and centres the board: columns run from -375
            // to 375. It must change along with BoardSide. Blocks are 10 units smaller than their
            // cells, which leaves a gap.
            eng::Node& block = Box(board, fmt::format("Block{}_{}", x, y), {BlockSize - 10, BlockSize - 10},
                                   {(x - 2.5f) * BlockSize, (y - 2.5f) * BlockSize});
            block.AddComponent<eng::Image>().SetSprite(blockSprites[kind]);
        }

    for (int i = 0; i < WidgetCount; ++i) {
        // Five to a row: the integer division i / 5 gives the row and i % 5 the column. Widget 7
        // is in column 2 of row 1, at (0, 790).
        eng::Node& widget = Box(layer, fmt::format("Widget{}", i), {200, 96},
                                {-430.0f + float(i % 5) * 215, 900.0f - float(i / 5) * 110});
        widget.AddComponent<eng::Image>().SetSprite("Common/btn_color_blue");
    }
    eng::Text* counter = nullptr;
    for (int i = 0; i < LabelCount; ++i) {
        // Same positions as the widgets, so label i lies over widget i, and the 20 labels cover
        // the first four rows.
        eng::Node& node = Box(layer, fmt::format("Label{}", i), {200, 80},
                              {-430.0f + float(i % 5) * 215, 900.0f - float(i / 5) * 110});
        auto& label = node.AddComponent<eng::Text>();
        label.SetText(fmt::format("生命 {}/80", 40 + i));
        label.SetFontSize(32);
        counter = &label;
    }
    return counter;
}

void BM_FrameBattleLike(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Engine& engine = eng::Engine::Boot(std::make_unique<eng::HeadlessHost>(), 1);
    eng::UICanvas& canvas = eng::UICanvas::Install(eng::SdlRenderer::Offscreen({1080, 1920}));
    eng::Text* counter = BuildBattleLikeScreen(canvas);
    const bool changing = state.range(0) != 0;
    int frame = 0;
    // The first draw of the screen happens here, outside the timing.
    engine.Step();
    for (auto _ : state) {
        // Counts 1 to 99, then 0, and starts again. Consecutive frames always get different text,
        // so each one has a change to draw.
        if (changing) counter->SetText(fmt::format("回合 {}", ++frame % 100));
        engine.Step();
    }
    eng::Engine::Shutdown();
}
BENCHMARK(BM_FrameBattleLike)->Arg(0)->Arg(1)->ArgName("changingLabel")->Unit(benchmark::kMillisecond);

}  // namespace
