#pragma once
// The main thread's clock and queues. The host drives one frame at a time:
//   BeginFrame(time) - input - RunUpdates() - RunWaits() - (drawing) - RunEndOfFrame()
// Next-frame callbacks and timers queued during a frame never run in that same frame. Timers that
// fall due together run in the order they were made.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace eng {

/// Time in nanoseconds. Frame times are computed from the frame count, so 60 frames at 60 Hz
/// are exactly one second and 12 frames exactly 0.2 s.
using Nanos = int64_t;
constexpr Nanos NanosPerSecond = 1'000'000'000;
Nanos ToNanos(double seconds);

/// A queued callback that can be cancelled; cancelling one that already ran does nothing.
class Pending {
public:
    Pending() = default;
    explicit Pending(std::shared_ptr<bool> cancelled) : mCancelled(std::move(cancelled)) {}
    void Cancel() {
        if (mCancelled) *mCancelled = true;
    }
    bool Valid() const { return bool(mCancelled); }

private:
    std::shared_ptr<bool> mCancelled;
};

class Scheduler {
public:
    static Scheduler& Instance();

    /// Starts a frame at `now`; `now` never goes back.
    void BeginFrame(Nanos now);
    void RunUpdates();
    void RunWaits();
    void RunBeforeDraw();
    void RunEndOfFrame();

    uint64_t Frame() const { return mFrame; }
    Nanos Now() const { return mNow; }
    double Time() const { return double(mNow) / NanosPerSecond; }
    float DeltaTime() const { return mDelta; }

    Pending NextFrame(std::function<void()> callback);
    Pending After(double seconds, std::function<void()> callback);
    Pending AfterNanos(Nanos delay, std::function<void()> callback);
    Pending EndOfFrame(std::function<void()> callback);

    /// Called every frame with the frame's delta time, in the order added, until cancelled.
    Pending EveryFrame(std::function<void(float)> callback);
    /// Called every frame after the waits and before drawing, until cancelled: for what must
    /// settle before a frame is drawn, such as a layout whose children a window's show changed
    /// during the waits. One added during the waits already runs in that frame.
    Pending BeforeDraw(std::function<void()> callback);

    /// Drops everything queued; used when an engine shuts down.
    void Clear();

    size_t QueuedCount() const { return mNextFrame.size() + mTimers.size() + mEndOfFrame.size(); }

private:
    struct Item {
        uint64_t Sequence;
        std::function<void()> Callback;
        std::shared_ptr<bool> Cancelled;
    };
    struct Updater {
        std::function<void(float)> Callback;
        std::shared_ptr<bool> Cancelled;
    };

    uint64_t mSequence = 0;
    uint64_t mFrameStartSequence = 0;
    uint64_t mFrame = 0;
    Nanos mNow = 0;
    float mDelta = 0;
    bool mStarted = false;
    std::vector<Item> mNextFrame;
    std::multimap<std::pair<Nanos, uint64_t>, Item> mTimers;
    std::vector<Item> mEndOfFrame;
    std::vector<Updater> mUpdaters;
    std::vector<Item> mBeforeDraw;
};

}  // namespace eng
