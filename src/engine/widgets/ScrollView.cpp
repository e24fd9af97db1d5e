#include "engine/widgets/ScrollView.h"

#include "engine/core/Guard.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float StopSpeed = 1;               // canvas pixels a second below which coasting ends
constexpr float VelocitySmoothing = 10;      // how quickly the drag's speed follows the pointer

/// The content's rectangle in the viewport's space.
Rect ContentRect(const Node& content) {
    const RectTransform* rect = RectTransform::Of(content);
    Rect r = rect ? rect->LocalRect() : Rect{};
    const Vec3 at = content.LocalPosition();
    r.x += at.x;
    r.y += at.y;
    return r;
}

}  // namespace

Vec2 ScrollView::ViewportSize() const {
    const RectTransform* rect = RectTransform::Of(GetNode());
    return rect ? rect->Size() : Vec2{};
}

Vec2 ScrollView::ScrollOffset() const {
    const Node* content = Content();
    const RectTransform* own = RectTransform::Of(GetNode());
    if (!content || !own) return {};
    const Rect view = own->LocalRect();
    const Rect r = ContentRect(*content);
    return {view.x - r.x, (r.y + r.h) - (view.y + view.h)};
}

Vec2 ScrollView::MaxScrollOffset() const {
    const Node* content = Content();
    if (!content) return {};
    const Rect r = ContentRect(*content);
    const Vec2 view = ViewportSize();
    return {std::max(0.0f, r.w - view.x), std::max(0.0f, r.h - view.y)};
}

void ScrollView::SetScrollOffset(Vec2 offset) {
    Node* content = Content();
    RectTransform* rect = content ? RectTransform::Of(*content) : nullptr;
    if (!rect) return;
    const Vec2 max = MaxScrollOffset();
    const Vec2 now = ScrollOffset();
    Vec2 wanted = now;
    if (Horizontal) wanted.x = std::clamp(offset.x, 0.0f, max.x);
    else wanted.x = std::clamp(now.x, 0.0f, max.x);
    if (Vertical) wanted.y = std::clamp(offset.y, 0.0f, max.y);
    else wanted.y = std::clamp(now.y, 0.0f, max.y);
    if (wanted == now) return;
    // Scrolling right moves the content left; scrolling down moves it up.
    rect->SetAnchoredPosition(rect->AnchoredPosition() + Vec2{now.x - wanted.x, wanted.y - now.y});
    Moved();
}

void ScrollView::Clamp() {
    // Moving to where it is brings the content back inside its bounds.
    Node* content = Content();
    RectTransform* rect = content ? RectTransform::Of(*content) : nullptr;
    if (!rect) return;
    const Vec2 now = ScrollOffset();
    const Vec2 max = MaxScrollOffset();
    const Vec2 clamped{std::clamp(now.x, 0.0f, max.x), std::clamp(now.y, 0.0f, max.y)};
    if (clamped == now) return;
    rect->SetAnchoredPosition(rect->AnchoredPosition() + Vec2{now.x - clamped.x, clamped.y - now.y});
    Moved();
}

Vec2 ScrollView::NormalizedPosition() const {
    const Vec2 offset = ScrollOffset();
    const Vec2 max = MaxScrollOffset();
    return {max.x > 0 ? offset.x / max.x : 0, max.y > 0 ? 1 - offset.y / max.y : 1};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    const Vec2 max = MaxScrollOffset();
    SetScrollOffset({position.x * max.x, (1 - position.y) * max.y});
}

void ScrollView::AnimateTo(Vec2 offset, float seconds) {
    StopMovement();
    if (seconds <= 0) {
        SetScrollOffset(offset);
        return;
    }
    mAnimating = true;
    mAnimateFrom = ScrollOffset();
    mAnimateTo = offset;
    mAnimateStart = Scheduler::Instance().Now();
    mAnimateDuration = ToNanos(seconds);
}

void ScrollView::StopMovement() {
    mAnimating = false;
    mCoasting = false;
    mVelocity = {};
}

Vec2 ScrollView::LocalDelta(const PointerEventData& event) const {
    const Vec2 before = event.WorldPosition - event.Delta * (1.0f / CanvasPixelsPerUnit);
    const Vec3 a = GetNode().InverseTransformPoint({before.x, before.y, 0});
    const Vec3 b = GetNode().InverseTransformPoint({event.WorldPosition.x, event.WorldPosition.y, 0});
    return {b.x - a.x, b.y - a.y};
}

void ScrollView::OnBeginDrag(PointerEventData&) {
    StopMovement();
    mDragging = true;
}

void ScrollView::OnDrag(PointerEventData& event) {
    if (!mDragging) return;
    const Vec2 delta = LocalDelta(event);
    // Dragging the content up scrolls down the list; dragging it left scrolls right.
    const Vec2 offset = ScrollOffset();
    SetScrollOffset({offset.x - (Horizontal ? delta.x : 0), offset.y + (Vertical ? delta.y : 0)});
    const float dt = Scheduler::Instance().DeltaTime();
    if (dt > 0) {
        const Vec2 speed{Horizontal ? -delta.x / dt : 0, Vertical ? delta.y / dt : 0};
        const float follow = std::min(1.0f, dt * VelocitySmoothing);
        mVelocity = mVelocity + (speed - mVelocity) * follow;
    }
}

void ScrollView::OnEndDrag(PointerEventData&) {
    mDragging = false;
    mCoasting = Inertia && mVelocity.Length() > StopSpeed;
    if (!mCoasting) mVelocity = {};
}

void ScrollView::OnEnable() {
    mTick = Scheduler::Instance().EveryFrame([this](float delta) { Tick(delta); });
}

void ScrollView::OnDisable() {
    mTick.Cancel();
    mDragging = false;
    StopMovement();
}

void ScrollView::Tick(float delta) {
    if (mAnimating) {
        const Nanos elapsed = Scheduler::Instance().Now() - mAnimateStart;
        const float t = elapsed >= mAnimateDuration ? 1.0f : float(double(elapsed) / double(mAnimateDuration));
        const float eased = 1 - (1 - t) * (1 - t);
        const Vec2 target = mAnimateTo;
        if (t >= 1) mAnimating = false;
        SetScrollOffset(mAnimateFrom + (target - mAnimateFrom) * eased);
        return;
    }
    if (mCoasting && !mDragging) {
        const Vec2 before = ScrollOffset();
        SetScrollOffset(before + mVelocity * delta);
        const Vec2 after = ScrollOffset();
        mVelocity = mVelocity * std::pow(DecelerationRate, delta);
        // An edge stops the content on that axis.
        if (after.x == before.x) mVelocity.x = 0;
        if (after.y == before.y) mVelocity.y = 0;
        if (mVelocity.Length() < StopSpeed) StopMovement();
    }
}

void ScrollView::Moved() {
    if (OnContentMoved) Guarded("scroll listener", [&] { OnContentMoved(); });
    if (OnValueChanged) {
        const Vec2 position = NormalizedPosition();
        Guarded("scroll change", [&] { OnValueChanged(position); });
    }
}

}  // namespace eng
