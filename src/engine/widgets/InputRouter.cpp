/*
 * Routes each pointer event to handlers on canvas nodes or to colliders in the world. Dispatch
 * finds the state kept for that pointer and button, builds the event data from it and passes both
 * to Down, Move or Up. Down decides by raycast whether the canvas or the world owns the press, and
 * that choice holds until Up. Between them the state carries handles to the pressed, dragged and
 * hovered nodes, so later events go to the nodes chosen earlier. The queries asked once a frame
 * compare frame numbers stored in the same states.
 */
#include "engine/widgets/InputRouter.h"

#include "engine/core/Guard.h"
#include "engine/tasks/Scheduler.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/UICanvas.h"
#include "engine/widgets/WorldCollider.h"

namespace eng {
namespace {

constexpr int PrimaryButton = 1;

// Children draw over their parent and later siblings over earlier ones, so they are tried first.
Node* RaycastTree(Node& node, Vec2 world) {
    // An inactive node hides its whole subtree from the pointer, and so does an enabled
    // CanvasGroup that does not block raycasts, whatever the children's own settings are.
    if (!node.ActiveSelf()) return nullptr;
    if (const CanvasGroup* group = node.GetComponent<CanvasGroup>();
        group && group->Enabled() && !group->BlocksRaycasts())
        return nullptr;
    // A mask limits only the children: outside its rectangle they are skipped, while the node's
    // own graphics are still tested below. An enabled mask on a node without a RectTransform
    // counts as a miss everywhere.
    const RectMask* mask = node.GetComponent<RectMask>();
    const bool insideMask = !mask || !mask->Enabled() ||
                            (RectTransform::Of(node) && RectTransform::Of(node)->ContainsWorldPoint(world));
    if (insideMask)
        for (size_t i = node.ChildCount(); i-- > 0;)
            if (Node* hit = RaycastTree(*node.Child(i), world)) return hit;
    for (auto& component : node.Components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()))
            if (graphic->Enabled() && graphic->RaycastTarget() && graphic->HitTest(world)) return &node;
    return nullptr;
}

}  // namespace

Node* FindHandlerNode(Node* node, bool wantsDrag) {
    for (; node; node = node->Parent()) {
        for (auto& component : node->Components())
            if (auto* handler = dynamic_cast<PointerHandler*>(component.get()); handler && handler->IsActiveAndEnabled())
                if (!wantsDrag || handler->WantsDrag()) return node;
        // The root is checked after its own components were tried, so a handler on the canvas root
        // still counts but nothing above it does.
        if (UICanvas::Exists() && node == &UICanvas::Instance().Root()) break;
    }
    return nullptr;
}

Node* InputRouter::Raycast(Vec2 world) const {
    for (UILayer layer : {UILayer::Fix, UILayer::Pop, UILayer::Main})
        if (Node* hit = RaycastTree(mCanvas.Layer(layer), world)) return hit;
    return nullptr;
}

bool InputRouter::IsDown(int pointer) const {
    // Keys equal to a pointer id belong to the primary button, so a press of another button alone
    // does not make this true.
    auto found = mPointers.find(pointer);
    return found != mPointers.end() && found->second.Down;
}

bool InputRouter::ButtonReleasedThisFrame(int button) const {
    const uint64_t frame = Scheduler::Instance().Frame();
    // A state keeps its EndedFrame until the next press resets it, so the answer holds for the
    // rest of the frame in which the press ended. The initial UINT64_MAX stands for no release
    // yet.
    for (const auto& [key, state] : mPointers)
        if (state.Button == button && state.EndedFrame == frame) return true;
    return false;
}

bool InputRouter::PointerEndedThisFrame(int pointer) const {
    const uint64_t frame = Scheduler::Instance().Frame();
    for (const auto& [key, state] : mPointers)
        if (state.Id == pointer && state.Button == PrimaryButton && state.EndedFrame == frame) return true;
    return false;
}

int InputRouter::TouchCountThisFrame() const {
    const uint64_t frame = Scheduler::Instance().Frame();
    int count = 0;
    for (const auto& [key, state] : mPointers)
        count += state.Button == PrimaryButton && (state.Down || state.EndedFrame == frame);
    return count;
}

bool InputRouter::PrimaryPressedThisFrame() const { return mPrimaryPressFrame == Scheduler::Instance().Frame(); }

int InputRouter::StateKey(const PointerEvent& event) {
    // Other buttons get negative keys, which keeps them apart from the pointer ids used for the
    // primary one. For pointer 0 the primary button has key 0 and button 3 has key -3; for pointer
    // 1 button 2 gives -(8 + 2) = -10.
    return event.Button == PrimaryButton ? event.Pointer : -(event.Pointer * 8 + event.Button);
}

PointerEventData InputRouter::MakeData(const Pointer& state, int id, Vec2 position) const {
    PointerEventData data;
    data.Pointer = id;
    data.Button = state.Button;
    data.Position = position;
    data.WorldPosition = position * (1 / CanvasPixelsPerUnit);
    data.PressPosition = state.PressPosition;
    // Delta is measured from the state's LastPosition, so that field must still hold the previous
    // position when this runs.
    data.Delta = position - state.LastPosition;
    data.Dragging = state.Dragging;
    data.PressTarget = state.Press;
    return data;
}

void InputRouter::Dispatch(const PointerEvent& event) {
    mPointerPosition = event.Position;
    if (event.Type == PointerEvent::Kind::Down && event.Button == PrimaryButton)
        mPrimaryPressFrame = Scheduler::Instance().Frame();
    // The first event of a pointer creates its state, so a mouse that only hovers has one too.
    Pointer& state = mPointers[StateKey(event)];
    // Canvas pixels with y up from the centre are world units times 100.
    const Vec2 world = mCanvas.ScreenToWorld(event.Position);
    const Vec2 position = world * CanvasPixelsPerUnit;
    if (event.Type == PointerEvent::Kind::Down) {
        if (state.Down) {  // a press whose release never came ends before the new one
            // The lost press ends where it was last seen and as a cancel, so it can't produce a
            // click at the new position.
            PointerEventData lost = MakeData(state, event.Pointer, state.LastPosition);
            Up(state, lost, true);
        }
        // Starting from a fresh state drops what the last press left behind, such as UpSent and
        // ClickEligible, which Up does not clear.
        state = Pointer{};
        state.Id = event.Pointer;
        state.Button = event.Button;
        state.PressPosition = position;
        state.LastPosition = position;
    }
    // Built after the reset above, so a Down event carries its own position as PressPosition and a
    // Delta of zero.
    PointerEventData data = MakeData(state, event.Pointer, position);
    switch (event.Type) {
        case PointerEvent::Kind::Down: Down(state, data); break;
        case PointerEvent::Kind::Move: Move(state, data); break;
        case PointerEvent::Kind::Up: Up(state, data, false); break;
        case PointerEvent::Kind::Cancel: Up(state, data, true); break;
    }
    // Stored only after the handlers ran; any earlier and the Delta of a move would be zero.
    state.LastPosition = position;
}

void InputRouter::SetHover(Pointer& state, Node* handlerNode, PointerEventData& data) {
    Node* old = state.Hover.Get();
    if (old == handlerNode) return;
    // The new hover is stored before the events go out, so a handler that leads back here for the
    // same node finds nothing left to change. Exit is sent before enter.
    state.Hover = handlerNode ? handlerNode->GetHandle() : Handle<Node>{};
    SendToHandlers(old, [&](PointerHandler& h) { h.OnPointerExit(data); });
    SendToHandlers(handlerNode, [&](PointerHandler& h) { h.OnPointerEnter(data); });
}

void InputRouter::Down(Pointer& state, PointerEventData& data) {
    state.Down = true;
    Node* hit = Raycast(data.WorldPosition);
    if (!hit) {
        // Nothing on the canvas: the world takes the press.
        state.ToWorld = true;
        // The world follows one pointer: the mouse's primary button or the first finger.
        if (data.Button != PrimaryButton || data.Pointer != 0) return;
        if (WorldCollider* collider = WorldCollider::Pick(data.WorldPosition)) {
            state.WorldPress = collider->HandleAs<WorldCollider>();
            // The pressed collider counts as already under the pointer, so moving within it sends
            // no OnMouseEnter.
            state.WorldOver = state.WorldPress;
            collider->OnMouseDown();
        }
        return;
    }
    Node* press = FindHandlerNode(hit, false);
    // The two searches may end at different nodes: for a button inside a scrolling list, the
    // button takes the press and the list, if it is the nearest that wants drags, takes the drag.
    Node* drag = FindHandlerNode(hit, true);
    state.Press = press ? press->GetHandle() : Handle<Node>{};
    state.Drag = drag ? drag->GetHandle() : Handle<Node>{};
    state.ClickEligible = press != nullptr;
    // The data was built before the press node was known, so its target is filled in here for the
    // handlers.
    data.PressTarget = state.Press;
    SetHover(state, press, data);
    SendToHandlers(press, [&](PointerHandler& h) { h.OnPointerDown(data); });
}

void InputRouter::Move(Pointer& state, PointerEventData& data) {
    if (state.ToWorld) {
        if (!state.Down || state.Button != PrimaryButton) return;
        WorldCollider* over = WorldCollider::Pick(data.WorldPosition);
        WorldCollider* old = state.WorldOver.Get();
        // Colliders hear of the pointer only when the one under it changes, and the old one is
        // told first.
        if (over == old) return;
        state.WorldOver = over ? over->HandleAs<WorldCollider>() : Handle<WorldCollider>{};
        if (old) old->OnMouseExit();
        if (over) over->OnMouseEnter();
        return;
    }
    Node* hit = Raycast(data.WorldPosition);
    // Hover follows the pointer with or without a press, and during a drag as well.
    SetHover(state, hit ? FindHandlerNode(hit, false) : nullptr, data);
    if (!state.Down) return;
    // Without a handler that wants drags, moving is no drag: the press holds and may still click.
    Node* drag = state.Drag.Get();
    // The distance is the straight line from the press, not the path travelled. With a threshold
    // of 12, a move of (10, 5) is about 11.2 and holds, while (10, 7) is about 12.2 and starts the
    // drag. From then on the press can't click, even if the pointer comes back.
    if (!state.Dragging && drag && (data.Position - state.PressPosition).Length() >= DragThreshold) {
        state.Dragging = true;
        data.Dragging = true;
        state.ClickEligible = false;
        SendToHandlers(drag, [&](PointerHandler& h) { h.OnBeginDrag(data); });
        // A press that does not take the drag itself is over once the drag begins.
        if (Node* press = state.Press.Get(); press && press != drag) {
            SendToHandlers(press, [&](PointerHandler& h) { h.OnPointerUp(data); });
            // Keeps Up from sending OnPointerUp a second time for this press.
            state.UpSent = true;
        }
    }
    // The move that starts the drag sends OnBeginDrag and then OnDrag as well.
    if (state.Dragging) SendToHandlers(drag, [&](PointerHandler& h) { h.OnDrag(data); });
}

void InputRouter::Up(Pointer& state, PointerEventData& data, bool cancelled) {
    // A release without a press, or a second end of the same one, does nothing. CancelAll relies
    // on this to pass over states that are merely hovering.
    if (!state.Down) return;
    state.Down = false;
    state.EndedFrame = Scheduler::Instance().Frame();
    if (state.ToWorld) {
        state.ToWorld = false;
        // The collider that took the press gets the release wherever the pointer is now, and on a
        // cancel too.
        if (WorldCollider* pressed = state.WorldPress.Get()) pressed->OnMouseUp();
        state.WorldPress = {};
        state.WorldOver = {};
        return;
    }
    Node* press = state.Press.Get();
    if (!state.UpSent) SendToHandlers(press, [&](PointerHandler& h) { h.OnPointerUp(data); });
    if (!cancelled && state.ClickEligible && press) {
        // The click needs the release to resolve to the same handler node, not the same graphic:
        // pressing a button's icon and releasing on its label still clicks the button.
        Node* hit = Raycast(data.WorldPosition);
        if (hit && FindHandlerNode(hit, false) == press)
            SendToHandlers(press, [&](PointerHandler& h) { h.OnPointerClick(data); });
    }
    // Comes after OnPointerUp and any click, and is sent for a cancelled drag too, so each
    // OnBeginDrag is paired with an end while the node exists.
    if (state.Dragging) SendToHandlers(state.Drag.Get(), [&](PointerHandler& h) { h.OnEndDrag(data); });
    // Fingers leave when they lift; the mouse re-enters on its next move.
    SetHover(state, nullptr, data);
    state.Press = {};
    state.Drag = {};
    state.Dragging = false;
}

void InputRouter::CancelAll() {
    for (auto& [key, state] : mPointers) {
        // Using the last position as the current one gives the handlers a Delta of zero.
        PointerEventData data = MakeData(state, state.Id, state.LastPosition);
        Up(state, data, true);
    }
}

}  // namespace eng
