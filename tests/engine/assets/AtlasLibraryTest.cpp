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

}  // namespace
