/*
 * Computes a node's rectangle and position from its parent's rectangle. The anchors are fractions
 * of the parent, the size delta adds to the span between them, and the anchored position offsets
 * the pivot from its reference point. Rectangles are worked out on demand up the parent chain,
 * while positions are written into the nodes, so each setter must refresh what depends on it.
 */
#include "engine/widgets/RectTransform.h"

namespace eng {

Rect RectTransform::ParentRect() const {
    const Node* parent = GetNode().Parent();
    if (const RectTransform* rect = parent ? Of(*parent) : nullptr) return rect->LocalRect();
    return {0, 0, 0, 0};  // outside a canvas the anchors collapse onto the parent's origin
}

Rect RectTransform::LocalRect() const {
    const Rect parent = ParentRect();
    // In a parent 400 wide, anchors at 0.25 and 0.75 with a size delta of 20 give 200 + 20 = 220.
    // The pivot is the origin, so with a pivot of 0.5 the rectangle starts at -110.
    const float width = parent.w * (mAnchorMax.x - mAnchorMin.x) + mSizeDelta.x;
    const float height = parent.h * (mAnchorMax.y - mAnchorMin.y) + mSizeDelta.y;
    return {-mPivot.x * width, -mPivot.y * height, width, height};
}

Vec2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    const Vec2 min{parent.x + parent.w * mAnchorMin.x, parent.y + parent.h * mAnchorMin.y};
    const Vec2 max{parent.x + parent.w * mAnchorMax.x, parent.y + parent.h * mAnchorMax.y};
    return {min.x + (max.x - min.x) * mPivot.x, min.y + (max.y - min.y) * mPivot.y};
}

void RectTransform::RefreshSelf() {
    const Vec2 at = AnchorReference() + mAnchoredPosition;
    const Vec3 local = GetNode().LocalPosition();
    // Only x and y belong to the layout; z stays as it was set on the node.
    GetNode().SetLocalPosition({at.x, at.y, local.z});
}

// Children are placed from this rectangle, so a change to it has to reach them. The walk ends at a
// child without a RectTransform.
void RectTransform::RefreshTree() {
    RefreshSelf();
    Node& node = GetNode();
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (RectTransform* child = Of(*node.Child(i))) child->RefreshTree();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    mAnchorMin = min;
    mAnchorMax = max;
    RefreshTree();
}

void RectTransform::SetPivot(Vec2 pivot) {
    mPivot = pivot;
    RefreshTree();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    mAnchoredPosition = position;
    // Moving leaves the rectangle's size and pivot alone, so the children's local positions still
    // hold and only this node is refreshed.
    RefreshSelf();
}

void RectTransform::SetSizeDelta(Vec2 size) {
    mSizeDelta = size;
    RefreshTree();
}

void RectTransform::SetSize(Vec2 size) {
    const Rect parent = ParentRect();
    // Solves the size formula of LocalRect for the delta, so the result holds for the present
    // anchors and parent size only.
    SetSizeDelta({size.x - parent.w * (mAnchorMax.x - mAnchorMin.x), size.y - parent.h * (mAnchorMax.y - mAnchorMin.y)});
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    mAnchorMin = {0, 0};
    mAnchorMax = {1, 1};
    // In a parent 200 wide, left 10 and right 30 give a delta of -40 and so a width of 160; with a
    // pivot of 0.5 the position is 5 - 15 = -10.
    mSizeDelta = {-(left + right), -(bottom + top)};
    // With the anchors at the parent's corners the rectangle spans [left, w - right]; the pivot's
    // place in it follows from the pivot fraction.
    mAnchoredPosition = {left * (1 - mPivot.x) - right * mPivot.x, bottom * (1 - mPivot.y) - top * mPivot.y};
    RefreshTree();
}

// The upper-right corner measured from the upper anchor; negative values lie inside it.
Vec2 RectTransform::OffsetMax() const {
    return {mAnchoredPosition.x + mSizeDelta.x * (1 - mPivot.x), mAnchoredPosition.y + mSizeDelta.y * (1 - mPivot.y)};
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    // Moving only the upper-right corner changes the size and shifts the pivot by the pivot's share.
    const Vec2 change = offset - OffsetMax();
    mSizeDelta = mSizeDelta + change;
    mAnchoredPosition = mAnchoredPosition + Vec2{change.x * mPivot.x, change.y * mPivot.y};
    RefreshTree();
}

void RectTransform::WorldCorners(Vec3 (&corners)[4]) const {
    const Rect r = LocalRect();
    const Node& node = GetNode();
    // The order is bottom left, top left, top right, bottom right, in the node's own axes.
    corners[0] = node.TransformPoint({r.x, r.y, 0});
    corners[1] = node.TransformPoint({r.x, r.y + r.h, 0});
    corners[2] = node.TransformPoint({r.x + r.w, r.y + r.h, 0});
    corners[3] = node.TransformPoint({r.x + r.w, r.y, 0});
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    // Testing in local space lets the node's rotation and scale count. Points on the edges are
    // inside.
    const Vec3 local = GetNode().InverseTransformPoint({world.x, world.y, 0});
    const Rect r = LocalRect();
    return local.x >= r.x && local.x <= r.x + r.w && local.y >= r.y && local.y <= r.y + r.h;
}

void RectTransform::SetWorldPosition(Vec3 world) {
    const Node* parent = GetNode().Parent();
    const Vec3 local = parent ? parent->InverseTransformPoint(world) : world;
    // Undoes RefreshSelf by taking off the anchor reference; the z of the given point is dropped.
    SetAnchoredPosition(Vec2{local.x, local.y} - AnchorReference());
}

}  // namespace eng
