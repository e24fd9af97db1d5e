#pragma once
// Tweens: a property of a node (its position, scale, a graphic's alpha, any float) driven from its
// value when the tween starts to a target over a duration, along an ease. A tween belongs to its
// node: when the node is destroyed the tween dies with it and calls nothing. Its owner can kill it
// first. A tween made during frame F first moves on frame F + 1 and completes exactly on the frame
// its delay and duration have passed (0.3 s is 18 frames of the headless clock), with its end
// value set before its completion callback runs.
//
//   Tween::MoveLocal(cell, {0, 0, 0}, 0.3).OnComplete([this] { mDraging = false; });
//   const bool completed = co_await Tween::Scale(icon, {1.2f, 1.2f, 1}, 0.2).SetEase(Ease::OutBack);

#include "engine/animation/Ease.h"
#include "engine/scene/Node.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Wait.h"

#include <functional>
#include <memory>

namespace eng {

class CanvasGroup;
class Graphic;

namespace detail {
struct TweenState;
}

/// A tween handed to its maker: settings that chain, a kill, and `co_await` for its end, which
/// gives true when it completed and false when it was killed (a task in the node's scope is
/// cancelled with the node and never sees the end at all).
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenState> state) : mState(std::move(state)) {}

    TweenHandle& SetEase(Ease ease);
    /// Seconds before it starts; its start value is read when the delay ends.
    TweenHandle& SetDelay(double seconds);
    TweenHandle& OnComplete(std::function<void()> done);

    /// Stops it where it is, calling nothing; with `complete` it jumps to its end and calls back.
    void Kill(bool complete = false);
    /// Neither completed nor killed.
    bool IsActive() const;

    class Awaiter;
    Awaiter operator co_await() const;

private:
    std::shared_ptr<detail::TweenState> mState;
};

class Tween {
public:
    /// To a local position; on a node with a RectTransform its anchored position is moved so that
    /// the local position ends at `to`.
    static TweenHandle MoveLocal(Node& node, Vec3 to, double seconds);
    /// A RectTransform's anchored position (canvas pixels).
    static TweenHandle MoveAnchored(Node& node, Vec2 to, double seconds);
    /// To a world position, read where the target is at the start.
    static TweenHandle Move(Node& node, Vec3 worldTo, double seconds);
    static TweenHandle Scale(Node& node, Vec3 to, double seconds);
    static TweenHandle Rotate(Node& node, float toDegrees, double seconds);
    /// A graphic's alpha.
    static TweenHandle Fade(Graphic& graphic, float to, double seconds);
    /// A canvas group's alpha, which fades its whole subtree.
    static TweenHandle Fade(CanvasGroup& group, float to, double seconds);
    /// Any float owned by `owner`: from `read()` at the start to `to`, handed to `write` each frame.
    static TweenHandle Value(Node& owner, std::function<float()> read, std::function<void(float)> write, float to,
                             double seconds);

    /// Kills every tween of `node` (not of its children).
    static void KillAll(Node& node, bool complete = false);
    static bool IsTweening(const Node& node);
    /// Tweens neither completed nor killed, for tools that wait for the screen to settle.
    static size_t LiveCount();
};

namespace detail {

struct TweenState {
    Handle<Node> Target;
    Handle<Component> Part;  // the component driven, when there is one
    bool HasPart = false;
    Nanos Duration = 0;
    Nanos Delay = 0;
    Ease Curve = DefaultEase;
    std::function<void()> Begin;   // reads the start value
    std::function<void(float)> Apply;
    std::function<void()> Done;
    Nanos Made = 0;
    uint64_t MadeFrame = 0;
    bool Started = false;
    bool Finished = false;
    bool Completed = false;
    Signal Ended;

    bool TargetAlive() const;
};

}  // namespace detail

class TweenHandle::Awaiter {
public:
    explicit Awaiter(std::shared_ptr<detail::TweenState> state)
        : mState(std::move(state)), mInner(mState->Ended.operator co_await()) {}
    bool await_ready() const noexcept { return mInner.await_ready(); }
    void await_suspend(std::coroutine_handle<> handle) { mInner.await_suspend(handle); }
    bool await_resume() noexcept {
        mInner.await_resume();
        return mState->Completed;
    }

private:
    std::shared_ptr<detail::TweenState> mState;
    Signal::Awaiter mInner;
};

}  // namespace eng
