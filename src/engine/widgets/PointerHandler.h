#pragma once
// What a node can do with the pointer. Components that want pointer events derive from
// PointerHandler and override what they need; the input router calls them on the node hit (and,
// for the drag events, on the node where the drag began). Positions are in canvas pixels, y up,
// from the canvas centre, and in world units.

#include "engine/scene/Node.h"

namespace eng {

struct PointerEventData {
    int Pointer = 0;
    int Button = 1;           // 1 primary, 2 middle, 3 secondary
    Vec2 Position;            // canvas pixels, y up, origin at the canvas centre
    Vec2 WorldPosition;       // world units
    Vec2 PressPosition;       // where the press began
    Vec2 Delta;               // since the last move
    bool Dragging = false;    // moved past the drag threshold since the press
    Handle<Node> PressTarget;  // the node that took the press
    bool Used = false;        // a handler may claim the event so that nothing else reacts
};

class PointerHandler : public Component {
public:
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    /// A press and release on the same node without a drag in between.
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    /// Whether this handler wants drags; a press on one that does not lets a drag go to its parents.
    virtual bool WantsDrag() const { return false; }
};

}  // namespace eng
