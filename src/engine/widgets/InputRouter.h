#pragma once
// Turns the host's pointer stream into events on canvas nodes and world colliders. A press is
// hit-tested through the layers Fix, Pop, Main, last sibling first and children before their
// parent, over active nodes whose graphics are raycast targets. The node hit hands the press to
// the nearest node at or above it with a PointerHandler; drags go to the nearest one that wants
// drags, once the pointer has moved DragThreshold canvas pixels. A hit graphic with no handler
// above it swallows the press (a dimmer). A press that hits no graphic goes to the world.

#include "engine/host/Host.h"
#include "engine/widgets/PointerHandler.h"

#include <map>
#include <vector>

namespace eng {

class UICanvas;
class WorldCollider;

class InputRouter {
public:
    static constexpr float DragThreshold = 12;  // canvas pixels

    explicit InputRouter(UICanvas& canvas) : mCanvas(canvas) {}

    void Dispatch(const PointerEvent& event);
    /// The node whose graphic is hit at a world point, or none.
    Node* Raycast(Vec2 world) const;
    /// Ends every press as if cancelled (a window closing under the finger, the app pausing).
    void CancelAll();

    /// Whether a pointer is down now and where its press went, for tests and tools.
    bool IsDown(int pointer) const;

    /// For checks made once a frame (a drawn link cancelled by the secondary button or a second
    /// finger): whether a press of `button` ended in the current frame, whether pointer `pointer`
    /// lifted in it, and how many pointers were down at some time in it.
    bool ButtonReleasedThisFrame(int button) const;
    bool PointerEndedThisFrame(int pointer) const;
    int TouchCountThisFrame() const;

    /// Where a pointer was last seen, in window pixels with y down as the host reports them, and
    /// whether a press of the primary button (or a finger) began in the current frame; for what
    /// follows the pointer without taking its events (a marker drawn under the finger).
    Vec2 PointerPosition() const { return mPointerPosition; }
    bool PrimaryPressedThisFrame() const;

private:
    struct Pointer {
        bool Down = false;
        int Button = 1;
        Vec2 PressPosition;  // canvas pixels, y up, from the centre
        Vec2 LastPosition;
        bool Dragging = false;
        bool ClickEligible = false;
        bool UpSent = false;
        Handle<Node> Press;  // the node whose handlers took the press
        Handle<Node> Drag;   // the node whose handlers take the drag
        Handle<Node> Hover;  // the handler node under the pointer
        bool ToWorld = false;
        Handle<WorldCollider> WorldPress;
        Handle<WorldCollider> WorldOver;
        int Id = 0;
        uint64_t EndedFrame = UINT64_MAX;  // the frame of its last release or cancel
    };

    /// The mouse's other buttons are pressed and released while the primary one is held; each
    /// gets a state of its own so that it does not end the primary press.
    static int StateKey(const PointerEvent& event);

    PointerEventData MakeData(const Pointer& state, int id, Vec2 position) const;
    void SetHover(Pointer& state, Node* handlerNode, PointerEventData& data);
    void Down(Pointer& state, PointerEventData& data);
    void Move(Pointer& state, PointerEventData& data);
    void Up(Pointer& state, PointerEventData& data, bool cancelled);

    UICanvas& mCanvas;
    std::map<int, Pointer> mPointers;
    Vec2 mPointerPosition;
    uint64_t mPrimaryPressFrame = UINT64_MAX;
};

/// The nearest node at or above `node` with an enabled PointerHandler (one that wants drags when
/// `wantsDrag`), stopping at the canvas root.
Node* FindHandlerNode(Node* node, bool wantsDrag);
/// Calls `event` on every enabled PointerHandler of `node`.
template <class F>
void SendToHandlers(Node* node, F&& event) {
    if (!node) return;
    std::vector<PointerHandler*> handlers;
    for (auto& component : node->Components())
        if (auto* handler = dynamic_cast<PointerHandler*>(component.get()); handler && handler->IsActiveAndEnabled())
            handlers.push_back(handler);
    for (PointerHandler* handler : handlers) event(*handler);
}

}  // namespace eng
