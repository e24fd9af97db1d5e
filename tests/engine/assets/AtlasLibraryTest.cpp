#include "engine/assets/AtlasLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/UICanvas.h"
#include "support/HeadlessEngine.h"

namespace {

using AtlasLibraryTest = testing_support::HeadlessEngineTest;

TEST_F(AtlasLibraryTest, ImagesDrawTheirSpritesFromTheLoadedAtlases) {
    headless->SetWindowPixels({540, 960});
    eng::UICanvas& canvas = eng::UICanvas::Install(eng::SdlRenderer::Offscreen({540, 960}));
    ASSERT_NE(eng::AtlasLibrary::Instance().LoadNow("BlockIcon"), nullptr);

    eng::Node& node = canvas.Layer(eng::UILayer::Main).AddChild("block");
    node.AddComponent<eng::RectTransform>().SetSizeDelta({200, 200});
    auto& image = node.AddComponent<eng::Image>();
    image.SetSprite(eng::SpriteRef::Parse("BlockIcon/Attack"));
    image.SetNativeSize();
    EXPECT_EQ(eng::RectTransform::Of(node)->Size(), (eng::Vec2{eng::SpriteAtlas::DefaultSide, eng::SpriteAtlas::DefaultSide}));

    const eng::Pixmap picture = canvas.Capture();
    const uint8_t* centre = picture.Row(picture.Height / 2) + (picture.Width / 2) * 4;
    EXPECT_GT(centre[3], 200);  // the plate covers the middle of the canvas
    EXPECT_TRUE(TakeErrors().empty());

    image.SetSprite(eng::SpriteRef::Parse("BlockIcon/NoSuchBlock"));
    canvas.Capture();
    const auto errors = TakeErrors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("NoSuchBlock"), std::string::npos);
}

TEST_F(AtlasLibraryTest, AFrameDrawnInNinePartsMatchesTheFrameStretchedWhole) {
    // The stone panel at a window's size, drawn as nine parts of its own picture, against the same
    // panel stretched into one picture of the window's size and copied one to one.
    headless->SetWindowPixels({1080, 1920});  // one canvas unit a pixel
    eng::UICanvas& canvas = eng::UICanvas::Install(eng::SdlRenderer::Offscreen({1080, 1920}));
    eng::SpriteAtlas* atlas = eng::AtlasLibrary::Instance().LoadNow("Common");
    ASSERT_NE(atlas, nullptr);
    constexpr int Width = 860, Height = 620;
    const auto layout = atlas->Slices("panel_stone", Width, Height);
    ASSERT_TRUE(layout.has_value());
    EXPECT_LT(layout->Picture.x * layout->Picture.y, Width * Height / 4);  // a small picture is kept

    eng::Node& node = canvas.Layer(eng::UILayer::Main).AddChild("panel");
    node.AddComponent<eng::RectTransform>().SetSizeDelta({Width, Height});
    auto& image = node.AddComponent<eng::Image>();
    image.SetSprite(eng::SpriteRef::Parse("Common/panel_stone"));
    const eng::Pixmap nine = canvas.Capture();
    // What the renderer keeps is the small picture, not one of the window's size.
    auto* renderer = static_cast<eng::SdlRenderer*>(canvas.GetRenderer());
    ASSERT_EQ(renderer->TextureCount(), 1u);
    constexpr eng::TextureId First = 1;  // the canvas's renderer is new
    EXPECT_EQ(renderer->TextureSize(First), (eng::Vec2{float(layout->Picture.x), float(layout->Picture.y)}));
    image.SetPicture(std::make_shared<eng::Pixmap>(atlas->Render("panel_stone", Width, Height)), "test/stretched");
    const eng::Pixmap stretched = canvas.Capture();
    ASSERT_TRUE(TakeErrors().empty());

    const int left = (1080 - Width) / 2, top = (1920 - Height) / 2;
    const eng::Insets& edges = layout->Edges;
    int cornerFaults = 0, farOff = 0;
    long long difference = 0;
    for (int y = top - 2; y < top + Height + 2; ++y)
        for (int x = left - 2; x < left + Width + 2; ++x) {
            const int px = x - left, py = y - top;
            const bool corner = (px < edges.Left || px >= Width - edges.Right) && (py < edges.Top || py >= Height - edges.Bottom);
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(int(nine.Row(y)[x * 4 + c]) - int(stretched.Row(y)[x * 4 + c]));
                difference += d;
                cornerFaults += corner && d > 1;
                farOff += d > 8;
            }
        }
    // The corners are the same pixels; the stretched parts differ only by how they sample.
    EXPECT_EQ(cornerFaults, 0);
    EXPECT_EQ(farOff, 0);
    EXPECT_LT(double(difference) / (3.0 * (Width + 4) * (Height + 4)), 1.0);
}

}  // namespace
