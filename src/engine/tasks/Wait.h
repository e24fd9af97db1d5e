#pragma once
// What a task can wait for: a number of seconds, the next frame, the end of the frame, or a signal.
// A wait that is destroyed before it fires (its task was cancelled) takes its queued callback back.

#include "engine/core/Guard.h"
#include "engine/tasks/Scheduler.h"

#include <coroutine>
#include <memory>
#include <vector>

namespace eng {

namespace detail {

inline void ResumeGuarded(std::coroutine_handle<> handle) {
    Guarded("task", [handle] { handle.resume(); });
}

template <class Queue>
class QueuedWait {
public:
    explicit QueuedWait(Queue queue) : mQueue(std::move(queue)) {}
    QueuedWait(QueuedWait&& other) noexcept : mQueue(std::move(other.mQueue)), mPending(std::move(other.mPending)) {}
    ~QueuedWait() { mPending.Cancel(); }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        mPending = mQueue([handle] { ResumeGuarded(handle); });
    }
    void await_resume() noexcept { mPending = {}; }

private:
    Queue mQueue;
    Pending mPending;
};

template <class Queue>
QueuedWait<Queue> MakeWait(Queue queue) {
    return QueuedWait<Queue>(std::move(queue));
}

}  // namespace detail

/// Ends on the first frame whose time is at least `seconds` after the frame it started in.
inline auto Seconds(double seconds) {
    return detail::MakeWait([delay = ToNanos(seconds)](std::function<void()> resume) {
        return Scheduler::Instance().AfterNanos(delay, std::move(resume));
    });
}

inline auto NextFrame() {
    return detail::MakeWait([](std::function<void()> resume) { return Scheduler::Instance().NextFrame(std::move(resume)); });
}

/// After this frame's updates, waits and drawing.
inline auto EndOfFrame() {
    return detail::MakeWait([](std::function<void()> resume) { return Scheduler::Instance().EndOfFrame(std::move(resume)); });
}

/// A one-shot signal that tasks can wait for; waiting on a signal that has fired goes straight on.
class Signal {
public:
    void Fire();
    bool Fired() const { return mState->Fired; }
    void Reset() { mState->Fired = false; }

    class Awaiter;
    Awaiter operator co_await();

private:
    struct State {
        bool Fired = false;
        std::vector<std::pair<std::coroutine_handle<>, std::shared_ptr<bool>>> Waiters;
    };
    std::shared_ptr<State> mState = std::make_shared<State>();
};

class Signal::Awaiter {
public:
    explicit Awaiter(std::shared_ptr<State> state) : mState(std::move(state)) {}
    Awaiter(Awaiter&& other) noexcept : mState(std::move(other.mState)), mGone(std::move(other.mGone)) {}
    ~Awaiter() {
        if (mGone) *mGone = true;
    }
    bool await_ready() const noexcept { return mState->Fired; }
    void await_suspend(std::coroutine_handle<> handle) {
        mGone = std::make_shared<bool>(false);
        mState->Waiters.emplace_back(handle, mGone);
    }
    void await_resume() noexcept { mGone.reset(); }

private:
    std::shared_ptr<State> mState;
    std::shared_ptr<bool> mGone;
};

inline Signal::Awaiter Signal::operator co_await() { return Awaiter(mState); }

inline void Signal::Fire() {
    auto state = mState;  // a waiter may destroy the signal's owner
    state->Fired = true;
    auto waiters = std::move(state->Waiters);
    state->Waiters.clear();
    for (auto& [handle, gone] : waiters)
        if (!*gone) detail::ResumeGuarded(handle);
}

}  // namespace eng
