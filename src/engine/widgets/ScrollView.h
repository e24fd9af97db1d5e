#pragma once
// A viewport that shows part of a larger content node and moves it: by dragging, with optional
// inertia after the release, or by code (an offset, a normalised position, or an animated move).
// The viewport clips what it shows; the content never leaves the viewport's edges. Scroll offsets
// are canvas pixels from the start: how far the content has moved left (x) or up (y).

#include "engine/tasks/Scheduler.h"
#include "engine/widgets/PointerHandler.h"
#include "engine/widgets/RectTransform.h"

#include <functional>

namespace eng {

class ScrollView : public PointerHandler {
public:
    bool Horizontal = false;
    bool Vertical = true;
    bool Inertia = true;
    /// The share of its speed the content keeps after a second of coasting.
    float DecelerationRate = 0.135f;

    /// The owner's callback on every move, with the normalised position.
    std::function<void(Vec2)> OnValueChanged;
    /// The list widget on the same node follows the content with this.
    std::function<void()> OnContentMoved;

    Node* Content() const { return mContent.Get(); }
    void SetContent(Node& content) { mContent = content.GetHandle(); }

    Vec2 ScrollOffset() const;
    void SetScrollOffset(Vec2 offset);
    /// How far the content can move: its size beyond the viewport's, never negative.
    Vec2 MaxScrollOffset() const;
    /// 0 to 1 on each axis: x from the left, y from the bottom (1 is the top), as scroll bars read.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    /// Keeps the content inside its bounds after it or the viewport changed size.
    void Clamp();
    Vec2 ViewportSize() const;

    /// Moves to `offset` over `seconds`, easing out; arrives on the frame the time is up.
    void AnimateTo(Vec2 offset, float seconds);
    bool Moving() const { return mAnimating || mCoasting; }
    /// Stops any animation or coasting where it is.
    void StopMovement();
    Vec2 Velocity() const { return mVelocity; }

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Tick(float delta);
    void Moved();
    /// The drag's movement in the viewport's own units.
    Vec2 LocalDelta(const PointerEventData& event) const;

    Handle<Node> mContent;
    Pending mTick;
    bool mDragging = false;
    bool mCoasting = false;
    Vec2 mVelocity;
    bool mAnimating = false;
    Vec2 mAnimateFrom, mAnimateTo;
    Nanos mAnimateStart = 0, mAnimateDuration = 0;
};

}  // namespace eng
