/*
 * Checks how anchors, pivot, size delta and offsets turn into sizes, local positions and world
 * corners. The tests hang a child on a canvas of 1080 by 1920 pixels whose root is scaled by 0.01,
 * so local values are pixels from the canvas centre and world values are a hundredth of that.
 */
#include "engine/widgets/RectTransform.h"
#include "support/HeadlessEngine.h"

namespace {

using RectTransformTest = testing_support::HeadlessEngineTest;

// Both references point into a node that the scene owns, so a Canvas is good only as long as that
// node is.
struct Canvas {
    eng::Node& Root;
    eng::RectTransform& Rect;
};

Canvas MakeCanvas() {
    eng::Node& root = eng::Scene::Instance().CreateRoot("Canvas");
    auto& rect = root.AddComponent<eng::RectTransform>();
    rect.SetSizeDelta({1080, 1920});
    root.SetLocalScale({0.01f, 0.01f, 1});
    return {root, rect};
}

TEST_F(RectTransformTest, AnchorsPlaceAndSizeChildren) {
    Canvas canvas = MakeCanvas();
    eng::Node& bar = canvas.Root.AddChild("TopBar");
    auto& rect = bar.AddComponent<eng::RectTransform>();
    rect.SetPivot({0.5f, 1});
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetSizeDelta({-40, 120});
    // The anchors span the full width, so the delta of -40 shrinks it: 1080 - 40 = 1040. They
    // coincide in y, so 120 is the height itself.
    EXPECT_EQ(rect.Size(), (eng::Vec2{1040, 120}));
    // The pivot is on the bar's top edge, which lies on the canvas top at 1920 / 2 = 960.
    EXPECT_EQ(bar.LocalPosition(), (eng::Vec3{0, 960, 0}));
    EXPECT_FLOAT_EQ(bar.Position().y, 9.6f);  // the canvas root turns pixels into world units

    canvas.Rect.SetSizeDelta({1080, 2340});  // a taller screen moves what hangs from the top
    EXPECT_EQ(bar.LocalPosition(), (eng::Vec3{0, 1170, 0}));
}

TEST_F(RectTransformTest, StretchAndOffsetMaxFollowTheParent) {
    Canvas canvas = MakeCanvas();
    eng::Node& panel = canvas.Root.AddChild("Panel");
    auto& rect = panel.AddComponent<eng::RectTransform>();
    rect.Stretch(10, 20, 30, 40);
    // The insets are left, bottom, right and top: 1080 - 10 - 30 = 1040 and 1920 - 20 - 40 = 1860.
    EXPECT_EQ(rect.Size(), (eng::Vec2{1040, 1860}));
    eng::Vec3 corners[4];
    rect.WorldCorners(corners);
    EXPECT_NEAR(corners[0].x * 100, -540 + 10, 1e-3);
    EXPECT_NEAR(corners[0].y * 100, -960 + 20, 1e-3);
    EXPECT_NEAR(corners[2].x * 100, 540 - 30, 1e-3);
    EXPECT_NEAR(corners[2].y * 100, 960 - 40, 1e-3);

    rect.SetOffsetMax({0, 0});  // the upper-right corner back onto its anchor
    rect.WorldCorners(corners);
    EXPECT_NEAR(corners[2].x * 100, 540, 1e-3);
    // The lower-left corner stays where it was, so the change widens the rectangle instead of
    // moving it.
    EXPECT_NEAR(corners[0].x * 100, -530, 1e-3);
    EXPECT_TRUE(rect.ContainsWorldPoint({0, 0}));
    // The right edge is at 5.4 world units, so x = 6 lies just outside.
    EXPECT_FALSE(rect.ContainsWorldPoint({6, 0}));
}

}  // namespace
