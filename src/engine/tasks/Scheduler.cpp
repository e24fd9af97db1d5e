/*
 * Runs callbacks at fixed points of a frame. One-shot entries take a number from one rising
 * counter, and BeginFrame notes where it stands, so later phases can tell work queued before the
 * frame from work queued during it. Each entry shares a flag with the Pending returned to its
 * caller: cancelling sets it, and the entry is dropped when its phase next reaches it. One-shot
 * callbacks set the flag themselves just before running.
 */
#include "engine/tasks/Scheduler.h"

#include "engine/core/Guard.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace eng {

// Rounds to the nearest nanosecond, so a product that lands just under a whole number does not
// lose one to truncation.
Nanos ToNanos(double seconds) { return Nanos(std::llround(seconds * double(NanosPerSecond))); }

Scheduler& Scheduler::Instance() {
    // Never deleted, so it can still be reached while static objects are being destroyed at exit.
    static Scheduler* scheduler = new Scheduler;
    return *scheduler;
}

void Scheduler::BeginFrame(Nanos now) {
    if (now < mNow) now = mNow;
    // The first frame has no predecessor, so its delta is 0; the clamp above keeps later ones from
    // going negative.
    mDelta = mStarted ? float(double(now - mNow) / NanosPerSecond) : 0.0f;
    mStarted = true;
    mNow = now;
    ++mFrame;
    mFrameStartSequence = mSequence;
}

void Scheduler::RunUpdates() {
    // Updaters added during the walk start next frame; cancelled ones are swept afterwards.
    const size_t count = mUpdaters.size();
    for (size_t i = 0; i < count; ++i) {
        if (*mUpdaters[i].Cancelled) continue;
        // Runs a copy, because the callback may call EveryFrame, and the vector may then move its
        // elements while the callback is still executing.
        auto callback = mUpdaters[i].Callback;
        const float delta = mDelta;
        Guarded("frame update", [&] { callback(delta); });
    }
    std::erase_if(mUpdaters, [](const Updater& u) { return *u.Cancelled; });
}

void Scheduler::RunWaits() {
    // Next-frame callbacks first, in the order queued, then the timers that are due. The queue is
    // in sequence order, so what was queued during this frame is a tail that waits for the next.
    std::vector<Item> ready;
    ready.swap(mNextFrame);
    auto firstLater = std::partition_point(ready.begin(), ready.end(),
                                           [&](const Item& item) { return item.Sequence < mFrameStartSequence; });
    // The tail goes back before any callback runs, so whatever they queue lands behind it and the
    // queue stays sorted for the next partition_point. With the mark at 5 and entries 3, 4, 5 and
    // 7, entries 3 and 4 run while 5 and 7 go back.
    std::move(firstLater, ready.end(), std::back_inserter(mNextFrame));
    ready.erase(firstLater, ready.end());
    for (Item& item : ready) {
        if (*item.Cancelled) continue;
        *item.Cancelled = true;
        Guarded("next-frame callback", item.Callback);
    }

    // The search restarts from the front after each timer, since a callback may have added timers.
    // With now at 100 and the mark at 5, timers (90, 3), (95, 6) and (100, 4) run as 3, then 4; 6
    // is stepped over until the next frame.
    while (!mTimers.empty()) {
        auto first = mTimers.begin();
        if (first->first.first > mNow) break;
        // A timer made during this frame waits for the next one, even when it is already due.
        auto due = first;
        while (due != mTimers.end() && due->first.first <= mNow && due->second.Sequence >= mFrameStartSequence) ++due;
        if (due == mTimers.end() || due->first.first > mNow) break;
        // Taken out of the map before it runs, so the callback can change mTimers without touching
        // its own entry.
        Item item = std::move(due->second);
        mTimers.erase(due);
        if (*item.Cancelled) continue;
        *item.Cancelled = true;
        Guarded("timer", item.Callback);
    }
}

// Unlike next-frame callbacks, those queued earlier in this frame run in it. What they queue in
// turn goes into the replaced mEndOfFrame and waits for the next call.
void Scheduler::RunEndOfFrame() {
    const uint64_t phaseStart = mSequence;
    std::vector<Item> ready;
    std::vector<Item> later;
    for (Item& item : mEndOfFrame) (item.Sequence < phaseStart ? ready : later).push_back(std::move(item));
    mEndOfFrame = std::move(later);
    for (Item& item : ready) {
        if (*item.Cancelled) continue;
        *item.Cancelled = true;
        Guarded("end-of-frame callback", item.Callback);
    }
}

Pending Scheduler::NextFrame(std::function<void()> callback) {
    auto cancelled = std::make_shared<bool>(false);
    mNextFrame.push_back({mSequence++, std::move(callback), cancelled});
    return Pending(cancelled);
}

Pending Scheduler::After(double seconds, std::function<void()> callback) {
    return AfterNanos(ToNanos(seconds), std::move(callback));
}

Pending Scheduler::AfterNanos(Nanos delay, std::function<void()> callback) {
    auto cancelled = std::make_shared<bool>(false);
    const uint64_t sequence = mSequence++;
    // A negative delay counts as 0. The sequence in the key orders timers that share a due time.
    mTimers.emplace(std::pair{mNow + std::max<Nanos>(delay, 0), sequence}, Item{sequence, std::move(callback), cancelled});
    return Pending(cancelled);
}

Pending Scheduler::EndOfFrame(std::function<void()> callback) {
    auto cancelled = std::make_shared<bool>(false);
    mEndOfFrame.push_back({mSequence++, std::move(callback), cancelled});
    return Pending(cancelled);
}

void Scheduler::RunBeforeDraw() {
    // Callbacks added during the walk start next frame; cancelled ones are swept afterwards.
    const size_t count = mBeforeDraw.size();
    for (size_t i = 0; i < count; ++i) {
        if (*mBeforeDraw[i].Cancelled) continue;
        auto callback = mBeforeDraw[i].Callback;
        Guarded("before drawing", callback);
    }
    std::erase_if(mBeforeDraw, [](const Item& item) { return *item.Cancelled; });
}

Pending Scheduler::BeforeDraw(std::function<void()> callback) {
    auto cancelled = std::make_shared<bool>(false);
    mBeforeDraw.push_back({mSequence++, std::move(callback), cancelled});
    return Pending(cancelled);
}

Pending Scheduler::EveryFrame(std::function<void(float)> callback) {
    auto cancelled = std::make_shared<bool>(false);
    mUpdaters.push_back({std::move(callback), cancelled});
    return Pending(cancelled);
}

void Scheduler::Clear() {
    mNextFrame.clear();
    mTimers.clear();
    mEndOfFrame.clear();
    mUpdaters.clear();
    mBeforeDraw.clear();
    // The numbers may restart only because the queues are empty: an old entry with a high number
    // would be taken for one queued during the current frame.
    mSequence = mFrameStartSequence = mFrame = 0;
    mNow = 0;
    mDelta = 0;
    mStarted = false;
}

}  // namespace eng
