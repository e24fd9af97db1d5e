#include "engine/render/SdlRenderer.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UICanvas.h"
#include "support/HeadlessEngine.h"

#include <memory>

namespace {

class CanvasDrawTest : public testing_support::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        headless->SetWindowPixels({540, 960});  // half size: quick, and scaled drawing is exercised
        canvas = &eng::UICanvas::Install(eng::SdlRenderer::Offscreen({540, 960}));
    }

    eng::Node& Box(eng::Node& parent, const char* name, eng::Vec2 size, eng::Vec2 at) {
        eng::Node& node = parent.AddChild(name);
        auto& rect = node.AddComponent<eng::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        return node;
    }

    /// Target pixels in a row whose red channel is over half.
    static int RedPixelsInRow(const eng::Pixmap& picture, int y) {
        int count = 0;
        for (int x = 0; x < picture.Width; ++x) count += picture.Row(y)[x * 4] > 128;
        return count;
    }

    eng::UICanvas* canvas = nullptr;
};

TEST_F(CanvasDrawTest, SameSceneDrawsTheSamePixelsTwice) {
    eng::Node& layer = canvas->Layer(eng::UILayer::Pop);
    auto picture = std::make_shared<eng::Pixmap>(16, 16);
    for (size_t i = 0; i < picture->Rgba.size(); i += 4) {
        picture->Rgba[i] = uint8_t(i * 7);
        picture->Rgba[i + 1] = 200;
        picture->Rgba[i + 3] = uint8_t(100 + i % 150);
    }
    eng::Node& photo = Box(layer, "photo", {300, 300}, {-200, 400});
    photo.AddComponent<eng::Image>().SetPicture(picture, "test/photo");
    photo.SetLocalRotation(15);
    auto& label = Box(layer, "label", {500, 200}, {0, -200}).AddComponent<eng::Text>();
    label.SetText("符石长阶，三张地图。");
    label.SetOutline({0, 0, 0, 1}, 2);
    Box(layer, "faded", {400, 100}, {0, 0}).AddComponent<eng::CanvasGroup>().SetAlpha(0.5f);
    auto& plain = layer.Find("faded")->AddComponent<eng::Image>();
    plain.SetPlain();
    plain.SetColor({0.9f, 0.6f, 0.1f, 1});

    const eng::Pixmap first = canvas->Capture();
    engine->RunFrames(3);
    const eng::Pixmap second = canvas->Capture();
    ASSERT_EQ(first.Width, 540);
    ASSERT_EQ(first.Height, 960);
    EXPECT_TRUE(first.Rgba == second.Rgba);
    // And drawing happened at all: the half-faded orange lies over the indigo background.
    const uint8_t* middle = first.Row(480) + 270 * 4;
    EXPECT_GT(middle[0], 100);
    EXPECT_LT(middle[0], 230);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(CanvasDrawTest, FillAmountsAreClampedAndFillFromTheirOrigin) {
    eng::Node& layer = canvas->Layer(eng::UILayer::Main);
    auto red = std::make_shared<eng::Pixmap>(4, 4);
    for (size_t i = 0; i < red->Rgba.size(); i += 4) red->Rgba[i] = red->Rgba[i + 3] = 255;
    // 800 canvas pixels wide: 400 target pixels at half size, starting at target x 70.
    auto& bar = Box(layer, "bar", {800, 100}, {0, 0}).AddComponent<eng::Image>();
    bar.SetPicture(red, "test/red");
    struct Case {
        eng::FillOrigin Origin;
        float Amount;
        int Red;
        int FirstRedX;
    };
    const Case cases[] = {
        {eng::FillOrigin::None, 0.3f, 400, 70},  {eng::FillOrigin::Left, 0.25f, 100, 70},
        {eng::FillOrigin::Right, 0.25f, 100, 370}, {eng::FillOrigin::Left, 1.7f, 400, 70},
        {eng::FillOrigin::Left, -0.5f, 0, -1},    {eng::FillOrigin::Right, 1, 400, 70},
    };
    for (const Case& c : cases) {
        bar.SetFill(c.Origin);
        bar.SetFillAmount(c.Amount);
        EXPECT_GE(bar.FillAmount(), 0);
        EXPECT_LE(bar.FillAmount(), 1);
        const eng::Pixmap picture = canvas->Capture();
        EXPECT_EQ(RedPixelsInRow(picture, 480), c.Red) << int(c.Origin) << " " << c.Amount;
        int firstRed = -1;
        for (int x = 0; x < picture.Width && firstRed < 0; ++x)
            if (picture.Row(480)[x * 4] > 128) firstRed = x;
        EXPECT_EQ(firstRed, c.FirstRedX) << int(c.Origin) << " " << c.Amount;
    }
}

TEST_F(CanvasDrawTest, PlainFillsTurnWithTheirNode) {
    eng::Node& layer = canvas->Layer(eng::UILayer::Main);
    // 600 by 60 canvas units: a bar 300 target pixels long and 30 thick at half size.
    eng::Node& node = Box(layer, "bar", {600, 60}, {0, 0});
    auto& bar = node.AddComponent<eng::Image>();
    bar.SetPlain();
    bar.SetColor({1, 0, 0, 1});
    struct Case {
        float Rotation;
        int AtCentre;  // red pixels in the row through the bar's centre
        int Above;     // and in a row 40 target pixels higher
    };
    // A bar at 45 degrees crosses a row over its thickness times the square root of two.
    const Case cases[] = {{0, 300, 0}, {90, 30, 30}, {45, 42, 42}, {-45, 42, 42}};
    for (const Case& c : cases) {
        node.SetLocalRotation(c.Rotation);
        const eng::Pixmap picture = canvas->Capture();
        EXPECT_NEAR(RedPixelsInRow(picture, 480), c.AtCentre, 2) << c.Rotation;
        EXPECT_NEAR(RedPixelsInRow(picture, 440), c.Above, 2) << c.Rotation;
    }
    // A node's turn is counter-clockwise on screen: at 45 degrees the bar's upper half leans right.
    node.SetLocalRotation(45);
    const eng::Pixmap picture = canvas->Capture();
    int firstRed = -1;
    for (int x = 0; x < picture.Width && firstRed < 0; ++x)
        if (picture.Row(440)[x * 4] > 128) firstRed = x;
    EXPECT_GT(firstRed, 270);
}

TEST_F(CanvasDrawTest, CanvasFollowsTheWindowAndClipsToMasks) {
    headless->SetWindowPixels({540, 1170});  // taller: the canvas grows to 2340
    engine->Step();
    EXPECT_FLOAT_EQ(canvas->Size().y, 2340);
    eng::Node& top = Box(canvas->Layer(eng::UILayer::Main), "top", {100, 100}, {0, 0});
    top.GetComponent<eng::RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    EXPECT_FLOAT_EQ(top.Position().y, 11.7f);  // hangs from the new top edge

    eng::Node& mask = Box(canvas->Layer(eng::UILayer::Main), "mask", {200, 200}, {0, 0});
    mask.AddComponent<eng::RectMask>();
    auto& inside = Box(mask, "wide", {1000, 100}, {0, 0}).AddComponent<eng::Image>();
    inside.SetPlain();
    inside.SetColor({1, 0, 0, 1});
    EXPECT_EQ(RedPixelsInRow(canvas->Capture(), 585), 100);  // 200 canvas pixels at half size
}

}  // namespace
