#pragma once
// A box in world units that takes the pointer when no canvas control does: the board's blocks
// are pressed, entered and released through it. A press calls OnMouseDown on the box under the
// pointer; while the pointer stays down, moving onto another box calls OnMouseEnter on it (and
// OnMouseExit on the one left); the release calls OnMouseUp on the box that took the press,
// wherever the pointer is then. Only the mouse's primary button and the first finger reach
// the world.

#include "engine/scene/Node.h"

#include <functional>

namespace eng {

class WorldCollider : public Component {
public:
    /// The box's size in the node's units (scaled with the node) and its centre's offset from
    /// the node's position.
    Vec2 Size() const { return mSize; }
    void SetSize(Vec2 size) { mSize = size; }
    Vec2 Offset() const { return mOffset; }
    void SetOffset(Vec2 offset) { mOffset = offset; }

    bool Contains(Vec2 world) const;

    virtual void OnMouseDown() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}
    virtual void OnMouseUp() {}

    /// The live box under a world point: the one nearest the viewer (smallest z), and of equals
    /// the one enabled last.
    static WorldCollider* Pick(Vec2 world);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 mSize{1, 1};
    Vec2 mOffset;
};

/// A collider whose reactions are set as callbacks, for owners that are not colliders themselves.
class WorldButton final : public WorldCollider {
public:
    std::function<void()> Down, Enter, Exit, Up;
    void OnMouseDown() override { if (Down) Down(); }
    void OnMouseEnter() override { if (Enter) Enter(); }
    void OnMouseExit() override { if (Exit) Exit(); }
    void OnMouseUp() override { if (Up) Up(); }
};

}  // namespace eng
