#pragma once
// Drag events on one element: the start, each move and the end of a drag, with the pointer's
// screen, canvas and world positions, and a tap when a press ends without having moved past the
// input router's drag threshold. Only the primary button drags or taps. The element needs a
// graphic that catches the pointer (an invisible one will do); a hand card follows the pointer
// with it and decides on the release where it was let go.

#include "engine/widgets/InputRouter.h"
#include "engine/widgets/PointerHandler.h"

#include <functional>

namespace eng {

/// Where the pointer is, three ways.
struct DragPoint {
    Vec2 Screen;  // window pixels, y down from the top left
    Vec2 Canvas;  // canvas pixels, y up from the centre
    Vec2 World;   // world units
};

class DragEvents final : public PointerHandler {
public:
    static constexpr float Threshold = InputRouter::DragThreshold;

    std::function<void(const DragPoint&)> Began, Dragged, Ended, Tapped;

    bool IsDragging() const { return mDragging; }

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

    /// The three positions of a pointer event.
    static DragPoint PointOf(const PointerEventData& data);

protected:
    void OnDisable() override { mDragging = false; }

private:
    static constexpr int PrimaryButton = 1;
    bool mDragging = false;
};

}  // namespace eng
