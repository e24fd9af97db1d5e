#include "battle/board/BoardFixture.h"
#include "battle/board/PlayMouse.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AtlasLibrary.h"
#include "engine/render/SdlRenderer.h"

#include <cmath>
#include <filesystem>

namespace board_test {
namespace {

using game::PlayMouse;
using Kind = eng::PointerEvent::Kind;

TEST(PlayMouseFormulaTest, ThePlaceIsThePointersOffsetFromTheScreensCentreWithYUp) {
    struct Case {
        eng::SizeInt Screen;
        eng::Vec2 Pointer;  // window pixels, y down
        eng::Vec3 Expected;
    };
    const Case cases[] = {
        {{540, 960}, {270, 480}, {0, 0, 0}},
        {{540, 960}, {0, 0}, {-270, 480, 0}},
        {{540, 960}, {540, 960}, {270, -480, 0}},
        // Odd sizes: the halves are 270 and 480, so the centre counted from sits on the lower
        // right of the true one.
        {{541, 961}, {270, 481}, {0, 0, 0}},
        {{541, 961}, {0, 0}, {-270, 481, 0}},
        {{541, 961}, {541, 961}, {271, -480, 0}},
        {{1280, 1024}, {100.5f, 900.25f}, {-539.5f, -388.25f, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayMouse::MarkerPosition(c.Pointer, c.Screen), c.Expected)
            << c.Screen.w << "x" << c.Screen.h << " at " << c.Pointer.x << "," << c.Pointer.y;
}

class PlayMouseTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        marker = board->PointerMarker;
        ASSERT_NE(marker, nullptr);
        ASSERT_TRUE(engine->RunUntil([&] { return marker->Anim != nullptr; }, 30));
    }

    /// The window pixel over the marker's place.
    eng::Vec2 MarkerWindowPixel() const { return WindowAt(marker->GetNode().Position()); }

    PlayMouse* marker = nullptr;
};

TEST_F(PlayMouseTest, TheMarkerLandsUnderThePointerOnEvenOddAndWideScreens) {
    const eng::SizeInt screens[] = {{540, 960}, {541, 961}, {1280, 1024}, {1081, 2401}};
    for (const eng::SizeInt screen : screens) {
        headless->SetWindowPixels(screen);
        engine->Step();  // the canvas fits itself to a new size when it draws
        const eng::Vec2 pointers[] = {{0, 0}, {float(screen.w) * 0.3f, float(screen.h) * 0.8f}, {float(screen.w) - 1, 17}};
        for (const eng::Vec2 pointer : pointers) {
            Pointer(Kind::Move, pointer);
            const auto label = ::testing::Message() << screen.w << "x" << screen.h << " at " << pointer.x << "," << pointer.y;
            EXPECT_EQ(marker->GetNode().LocalPosition(), PlayMouse::MarkerPosition(pointer, screen)) << label;
            const eng::Vec2 drawn = MarkerWindowPixel();
            EXPECT_NEAR(drawn.x, pointer.x, 0.05f) << label;
            EXPECT_NEAR(drawn.y, pointer.y, 0.05f) << label;
            // What the marker shows is laid out in canvas pixels, as every template is.
            EXPECT_NEAR(marker->GetNode().LossyScale().x, 1 / eng::CanvasPixelsPerUnit, 1e-6f) << label;
            EXPECT_NEAR(marker->GetNode().LossyScale().y, 1 / eng::CanvasPixelsPerUnit, 1e-6f) << label;
        }
    }
}

TEST_F(PlayMouseTest, OnlyTheFrameOfAPrimaryPressPlaysAndThePressStillLinks) {
    Layout({"PPSSPP", "SSPPSS", "PPSSPP", "SSPPSS", "PPSSPP", "AASSPP"});
    eng::Animator& anim = *marker->Anim;
    MoveTo({0, 0});
    EXPECT_TRUE(anim.IsInState("idle"));

    Press({0, 0});
    EXPECT_TRUE(anim.IsInState("play"));
    EXPECT_FALSE(anim.IsTriggerSet(PlayMouse::PlayTrigger));  // taken at once
    EXPECT_TRUE(board->IsMouseDown);  // the marker never takes the press from the block
    EXPECT_TRUE(board->GetBlock(0, 0)->IsLink);

    engine->RunFrames(8);
    const float midway = anim.NormalizedTime();
    EXPECT_GT(midway, 0.2f);
    // A second press restarts the ring from its start.
    Pointer(Kind::Down, WindowAt(GridCell{1, 0}));
    EXPECT_TRUE(anim.IsInState("play"));
    EXPECT_LT(anim.NormalizedTime(), midway);
    EXPECT_TRUE(board->GetBlock(1, 0)->IsLink);

    ASSERT_TRUE(engine->RunUntil([&] { return anim.IsInState("idle"); }, 60));
    // Moving while held, the secondary button and the release play nothing.
    MoveTo({2, 0});
    Pointer(Kind::Down, WindowAt(GridCell{2, 0}), 0, 3);
    Pointer(Kind::Up, WindowAt(GridCell{2, 0}), 0, 3);
    Release({1, 0});
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(anim.IsInState("idle")) << i;
        engine->Step();
    }
    EXPECT_TRUE(TakeErrors().empty());
}

/// Draws the ring a moment after a press above the board and writes the picture beside the test
/// program; the ring is drawn around the pointer, as far out on every side.
TEST_F(PlayMouseTest, PictureOfTheRingUnderAPress) {
    headless->SetWindowPixels({540, 960});
    canvas->SetRenderer(eng::SdlRenderer::Offscreen({540, 960}));
    for (const char* atlas : {"BlockIcon", "Common", "Effect"}) ASSERT_NE(eng::AtlasLibrary::Instance().LoadNow(atlas), nullptr);
    const eng::Vec2 at{200, 180};  // over the backdrop, above the board
    Pointer(Kind::Move, at);
    const eng::Pixmap before = canvas->Capture();
    Pointer(Kind::Down, at);
    engine->RunFrames(8);
    const eng::Pixmap after = canvas->Capture();
    ASSERT_EQ(after.Width, 540);
    EXPECT_TRUE(eng::SavePng(after, (std::filesystem::current_path() / "pointer.png").string()));

    auto changed = [&](int x, int y) {
        const unsigned char* a = before.Row(y) + x * 4;
        const unsigned char* b = after.Row(y) + x * 4;
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 90;
    };
    for (const eng::Vec2 side : {eng::Vec2{1, 0}, eng::Vec2{-1, 0}, eng::Vec2{0, 1}, eng::Vec2{0, -1}}) {
        int first = -1;
        for (int r = 0; r <= 60 && first < 0; ++r)
            if (changed(int(at.x + side.x * float(r)), int(at.y + side.y * float(r))) && r >= 8) first = r;
        EXPECT_GE(first, 8) << side.x << "," << side.y;
        EXPECT_LE(first, 40) << side.x << "," << side.y;
    }
    EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace board_test
