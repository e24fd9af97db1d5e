#pragma once
// The rectangle of a node on the canvas: anchors into the parent's rectangle, a pivot, an anchored
// position and a size difference, as layout authors think of them. The node's local position is
// derived from these and kept current, so world positions read from the node are right; on a node
// that has one, move it through its RectTransform, not by setting the node's position.
//
// Units are canvas pixels with y up, measured from the parent's pivot. The canvas root carries a
// scale of 1/100, so one world unit is 100 canvas pixels.

#include "engine/scene/Node.h"

namespace eng {

class RectTransform final : public CopyableComponent<RectTransform> {
public:
    Vec2 AnchorMin() const { return mAnchorMin; }
    Vec2 AnchorMax() const { return mAnchorMax; }
    Vec2 Pivot() const { return mPivot; }
    Vec2 AnchoredPosition() const { return mAnchoredPosition; }
    Vec2 SizeDelta() const { return mSizeDelta; }

    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 size);
    /// Sets the size directly, whatever the anchors.
    void SetSize(Vec2 size);
    /// Fills the parent with the given insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    /// The rectangle in the node's own space: its origin is the pivot.
    Rect LocalRect() const;
    Vec2 Size() const { return {LocalRect().w, LocalRect().h}; }
    /// Where the anchors put the pivot before the anchored position is added, in the parent's space.
    Vec2 AnchorReference() const;

    /// The offset of the upper-right corner from the upper-right anchor.
    Vec2 OffsetMax() const;
    void SetOffsetMax(Vec2 offset);

    /// The four corners in world units: bottom left, top left, top right, bottom right.
    void WorldCorners(Vec3 (&corners)[4]) const;
    bool ContainsWorldPoint(Vec2 world) const;
    /// Moves the node so that its pivot lands on a world point.
    void SetWorldPosition(Vec3 world);

    /// Recomputes this node's position and the positions of everything below it, after the
    /// parent's size changed behind its back (a window resize, a re-parenting).
    void RefreshTree();

    static RectTransform* Of(const Node& node) { return node.GetComponent<RectTransform>(); }

protected:
    void Awake() override { RefreshTree(); }

private:
    Rect ParentRect() const;
    void RefreshSelf();

    Vec2 mAnchorMin{0.5f, 0.5f};
    Vec2 mAnchorMax{0.5f, 0.5f};
    Vec2 mPivot{0.5f, 0.5f};
    Vec2 mAnchoredPosition;
    Vec2 mSizeDelta{100, 100};
};

}  // namespace eng
