/*
 * Checks how a target size in pixels maps to a canvas 1080 units wide, covering canvas size, scale
 * and side offset, and that a point survives the trip to the target and back.
 */
#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

namespace {

TEST(LetterboxTest, CanvasKeepsItsWidthAndGrowsOnlyInHeight) {
    struct Case {
        eng::Vec2Int Target;
        eng::Vec2 Canvas;
        float Scale;
        float SideBar;
    };
    // For 1920x1080 the height decides: 1080 / 1920 = 0.5625. The canvas is then 1080 * 0.5625 =
    // 607.5 pixels wide, which leaves (1920 - 607.5) / 2 = 656.25 on each side.
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}, 1, 0},
        {{540, 960}, {1080, 1920}, 0.5f, 0},
        {{1080, 2340}, {1080, 2340}, 1, 0},      // taller: more canvas height
        {{1920, 1080}, {1080, 1920}, 0.5625f, 656.25f},  // wider: bars at the sides
        {{0, 0}, {1080, 1920}, 1, 0},            // no target yet
    };
    for (const Case& c : cases) {
        const auto box = eng::Letterbox::For(c.Target);
        EXPECT_FLOAT_EQ(box.Canvas.x, c.Canvas.x) << c.Target.x << "x" << c.Target.y;
        EXPECT_FLOAT_EQ(box.Canvas.y, c.Canvas.y) << c.Target.x << "x" << c.Target.y;
        EXPECT_FLOAT_EQ(box.Scale, c.Scale) << c.Target.x << "x" << c.Target.y;
        EXPECT_FLOAT_EQ(box.Offset.x, c.SideBar) << c.Target.x << "x" << c.Target.y;
        const eng::Vec2 back = box.ToCanvas(box.ToTarget({100, 200}));
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 200, 1e-3);
    }
}

}  // namespace
