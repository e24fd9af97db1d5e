/*
 * Keeps a fractional position in items and derives the visible cells from it. Drags and snaps go
 * through SetPosition, which clamps the position and lays the cells out again. A release or
 * SelectCell sets the selection first, then SnapTo records a start and a target, and Tick eases
 * between them each frame while the component is enabled.
 */
#include "engine/widgets/Carousel.h"

#include "engine/core/Guard.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float VelocitySmoothing = 10;
}

void Carousel::SetCellPrefab(Prefab prefab) { mPool.Setup(std::move(prefab), GetNode(), *mContext); }

void Carousel::SetContext(std::shared_ptr<ListContext> context) {
    if (context) mContext = std::move(context);
}

float Carousel::Spacing() const {
    // OnDrag divides by this, so a missing or zero-width rectangle gives 1 rather than 0.
    if (CellSpacing > 0) return CellSpacing;
    const RectTransform* rect = RectTransform::Of(GetNode());
    return rect && rect->Size().x > 0 ? rect->Size().x : 1;
}

void Carousel::SetItemCount(int count) {
    mCount = std::max(0, count);
    // With every cell hidden, Layout treats those it shows as new and calls UpdateContent again,
    // even for indices that stay in view.
    mPool.HideAll();
    if (mCount == 0) {
        mSelected = -1;
        mContext->SelectedIndex = -1;
        mPosition = 0;
        return;
    }
    mPosition = std::clamp(mPosition, 0.0f, float(mCount - 1));
    if (mSelected >= mCount) SetSelection(mCount - 1);
    Layout();
}

void Carousel::SetSelection(int index) {
    // Selecting the same index again calls nobody, though the callers still snap the strip back to
    // it.
    if (index == mSelected) return;
    mSelected = index;
    mContext->SelectedIndex = index;
    if (OnSelectionChanged) Guarded("carousel selection", [&] { OnSelectionChanged(index); });
}

void Carousel::SelectCell(int index) {
    if (mCount == 0) return;
    index = std::clamp(index, 0, mCount - 1);
    SetSelection(index);
    SnapTo(index);
}

void Carousel::SnapTo(int index) {
    mSnapping = true;
    mSnapFrom = mPosition;
    mSnapTo = float(index);
    mSnapStart = Scheduler::Instance().Now();
    // Without a duration there is nothing to ease, and while inactive no Tick would finish the
    // slide, so the position jumps.
    if (SnapDuration <= 0 || !IsActiveAndEnabled()) {
        mSnapping = false;
        SetPosition(mSnapTo);
    }
}

void Carousel::SetPosition(float position) {
    mPosition = mCount > 0 ? std::clamp(position, 0.0f, float(mCount - 1)) : 0;
    Layout();
}

void Carousel::Layout() {
    if (!mPool.Ready() || mCount == 0) return;
    // A cell shows while its place is inside 0..1, which is this many items either side.
    const float reach = CellInterval > 0 ? 0.5f / CellInterval : 0;
    // With CellInterval 0.5 the reach is 1. At position 2.5 items 2 and 3 show; at exactly 2,
    // items 1 to 3 do, the outer ones at places 0 and 1. The 1e-4 keeps such edge cells in despite
    // rounding, and `last` is exclusive.
    const int first = std::max(0, int(std::ceil(mPosition - reach - 1e-4f)));
    const int last = std::min(mCount, int(std::floor(mPosition + reach + 1e-4f)) + 1);
    mPool.HideOutside(first, last);
    const float spacing = Spacing();
    for (int index = first; index < last; ++index) {
        // Must be asked before Show, after which the cell would be found either way.
        const bool wasShown = mPool.Find(index) != nullptr;
        ListCell* cell = mPool.Show(index);
        if (!cell) return;
        if (RectTransform* rect = RectTransform::Of(cell->GetNode())) {
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->SetAnchoredPosition({(index - mPosition) * spacing, 0});
        }
        if (!wasShown) Guarded("cell UpdateContent", [&] { cell->UpdateContent(ListItem{index}); });
        const float place = 0.5f + (index - mPosition) * CellInterval;
        Guarded("cell UpdatePosition", [&] { cell->UpdatePosition(place); });
    }
}

void Carousel::OnBeginDrag(PointerEventData&) {
    mDragging = true;
    mSnapping = false;
    mVelocity = 0;
}

void Carousel::OnDrag(PointerEventData& event) {
    if (!mDragging || mCount == 0) return;
    const Vec2 before = event.WorldPosition - event.Delta * (1.0f / CanvasPixelsPerUnit);
    const float localDelta = GetNode().InverseTransformPoint({event.WorldPosition.x, event.WorldPosition.y, 0}).x -
                             GetNode().InverseTransformPoint({before.x, before.y, 0}).x;
    const float items = -localDelta / Spacing();  // dragging left brings the next item in
    SetPosition(mPosition + items);
    const float dt = Scheduler::Instance().DeltaTime();
    // Closes dt * 10 of the gap to this frame's speed, a fifth at dt 0.02, so one jerky frame
    // doesn't decide the swipe.
    if (dt > 0) mVelocity += (items / dt - mVelocity) * std::min(1.0f, dt * VelocitySmoothing);
}

void Carousel::OnEndDrag(PointerEventData&) {
    if (!mDragging) return;
    mDragging = false;
    if (mCount == 0) return;
    // Released at 2.2, a slow drag settles on 2, a forward swipe on floor + 1 = 3 and a backward
    // one on ceil - 1 = 2.
    int target = int(std::lround(mPosition));
    if (mVelocity > SwipeSpeed) target = int(std::floor(mPosition)) + 1;
    else if (mVelocity < -SwipeSpeed) target = int(std::ceil(mPosition)) - 1;
    target = std::clamp(target, 0, mCount - 1);
    mVelocity = 0;
    SetSelection(target);
    SnapTo(target);
}

void Carousel::OnEnable() {
    mTick = Scheduler::Instance().EveryFrame([this](float delta) { Tick(delta); });
    Layout();
}

void Carousel::OnDisable() {
    mTick.Cancel();
    mDragging = false;
    // No more ticks come after the cancel, so an unfinished snap is completed here.
    if (mSnapping) {
        mSnapping = false;
        SetPosition(mSnapTo);
    }
}

void Carousel::Tick(float) {
    if (!mSnapping) return;
    const Nanos elapsed = Scheduler::Instance().Now() - mSnapStart;
    const Nanos duration = ToNanos(SnapDuration);
    const float t = elapsed >= duration ? 1.0f : float(double(elapsed) / double(duration));
    // Quadratic ease-out: half the time covers 0.75 of the distance.
    const float eased = 1 - (1 - t) * (1 - t);
    if (t >= 1) mSnapping = false;
    SetPosition(mSnapFrom + (mSnapTo - mSnapFrom) * eased);
}

}  // namespace eng
