/*
 * Shared geometry and colour for what draws on the canvas. Place turns a node's rectangle into an
 * upright box plus a rotation, and PixelSize and PixelAligned fit such a box to whole target
 * pixels.
 */
#include "engine/widgets/Graphic.h"

#include <cmath>

namespace eng {

Vec2Int DrawContext::PixelSize(const eng::Rect& area) const {
    const Vec2 min = Target.CanvasToWindow({area.x, area.y});
    const Vec2 max = Target.CanvasToWindow({area.x + area.w, area.y + area.h});
    // Rounds the edges, not the width, so boxes sharing an edge neither gap nor overlap: edges
    // 10.4 and 20.6 give 21 - 10 = 11 pixels, though the width is 10.2.
    return {int(std::lround(max.x)) - int(std::lround(min.x)), int(std::lround(max.y)) - int(std::lround(min.y))};
}

Rect DrawContext::PixelAligned(Vec2 topLeft, Vec2Int pixels) const {
    const Vec2 target = Target.CanvasToWindow(topLeft);
    const Vec2 snapped = Target.WindowToCanvas({std::round(target.x), std::round(target.y)});
    const float perUnit = Target.PixelsPerCanvasUnit();
    return {snapped.x, snapped.y, float(pixels.x) / perUnit, float(pixels.y) / perUnit};
}

bool Graphic::HitTest(Vec2 world) const {
    const RectTransform* rect = RectTransform::Of(GetNode());
    return rect && rect->ContainsWorldPoint(world);
}

Placement Graphic::Place(const DrawContext& context) const {
    Placement placement;
    const RectTransform* rect = RectTransform::Of(GetNode());
    if (!rect) return placement;
    const eng::Rect local = rect->LocalRect();
    const Node& node = GetNode();
    float rotation = 0;
    // Angles add up along the parent chain. The centre is transformed separately as a point, so
    // turning the upright box about it lands it in place.
    for (const Node* n = &node; n; n = n->Parent()) rotation += n->LocalRotation();
    const Vec3 scale = node.LossyScale();
    const Vec2 centre = context.ToCanvas(node.TransformPoint({local.x + local.w / 2, local.y + local.h / 2, 0}));
    // The magnitude keeps the width positive under a mirrored x scale; the sign survives in FlipX.
    const float w = local.w * std::fabs(scale.x) * CanvasPixelsPerUnit;
    const float h = local.h * std::fabs(scale.y) * CanvasPixelsPerUnit;
    placement.Area = {centre.x - w / 2, centre.y - h / 2, w, h};
    // Node rotations turn anticlockwise with y up; on the canvas, y down, that is clockwise negative.
    placement.Rotation = -rotation;
    placement.FlipX = scale.x < 0;
    return placement;
}

Color Graphic::DrawColor(const DrawContext& context) const {
    return {mColor.r * mStateTint.r, mColor.g * mStateTint.g, mColor.b * mStateTint.b,
            mColor.a * mStateTint.a * context.GroupAlpha};
}

}  // namespace eng
