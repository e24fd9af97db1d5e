/*
 * Passes a drag on to optional callbacks. A flag set by a primary-button start gates the moves and
 * the end, so a drag begun with another button, or interrupted by disabling, reports nothing more.
 */
#include "engine/widgets/DragEvents.h"

#include "engine/widgets/UICanvas.h"

namespace eng {

DragPoint DragEvents::PointOf(const PointerEventData& data) {
    DragPoint point{{}, data.Position, data.WorldPosition};
    if (UICanvas::Exists()) {
        const UICanvas& canvas = UICanvas::Instance();
        const Vec2 size = canvas.Size();
        // Moves the origin from the centre to the top left and flips y: on a 1000 by 600 canvas,
        // (100, 50) becomes (600, 250).
        point.Screen = canvas.CanvasToWindow({data.Position.x + size.x / 2, size.y / 2 - data.Position.y});
    }
    return point;
}

void DragEvents::OnBeginDrag(PointerEventData& data) {
    if (data.Button != PrimaryButton) return;
    mDragging = true;
    if (Began) Began(PointOf(data));
}

void DragEvents::OnDrag(PointerEventData& data) {
    if (!mDragging) return;
    if (Dragged) Dragged(PointOf(data));
}

void DragEvents::OnEndDrag(PointerEventData& data) {
    if (!mDragging) return;
    mDragging = false;
    if (Ended) Ended(PointOf(data));
}

void DragEvents::OnPointerClick(PointerEventData& data) {
    if (data.Button != PrimaryButton) return;
    if (Tapped) Tapped(PointOf(data));
}

}  // namespace eng
