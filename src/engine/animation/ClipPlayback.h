#pragma once
// What the Animator and the ClipPlayer share: binding a clip's tracks to the nodes they drive,
// keeping time through a clip and passing its events, and the handlers those events call.

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Node.h"
#include "engine/tasks/Scheduler.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {

/// Reads and writes the animated properties of the nodes below a root, and remembers their
/// values before any clip touched them so that a rebind can put them back.
class AnimationBinding {
public:
    void SetRoot(Node& root);
    /// Remembers the current value of every property the clips drive; only the first call counts.
    void Capture(const std::vector<ClipRef>& clips);
    bool Captured() const { return mCaptured; }
    void Restore();
    /// Sets the pose of `clip` at `seconds`.
    void Apply(const AnimationClip& clip, double seconds);
    /// A copy for another root: the remembered values, none of the resolved nodes.
    AnimationBinding CopyForOtherRoot() const;

private:
    struct Key {
        std::string Path;
        TrackProperty Property;
        auto operator<=>(const Key&) const = default;
    };
    Node* Resolve(const std::string& path, const std::string& clipName);
    void ReportOnce(const std::string& what);

    Node* mRoot = nullptr;
    bool mCaptured = false;
    std::map<Key, KeyValue> mDefaults;
    std::map<std::string, Handle<Node>> mResolved;
    std::set<std::string> mReported;
};

/// The time of one play of a clip. Events between the old and the new time are passed in time
/// order; the first step of a play includes its start time. A non-looping clip stops at its end
/// and reports that once; a looping one wraps and counts its cycles.
class ClipCursor {
public:
    void Start(ClipRef clip, Nanos at);
    void Clear() { *this = {}; }

    struct Step {
        bool Ended = false;  // a non-looping clip reached its end in this step
        int Loops = 0;       // cycles a looping clip completed in this step
    };
    /// Moves on by `delta`; `fire` is called for each event passed and returns false to stop
    /// when the caller changed under it.
    Step Advance(Nanos delta, const std::function<bool(const AnimationEvent&)>& fire);

    const ClipRef& Clip() const { return mClip; }
    double Seconds() const { return double(mTime) / NanosPerSecond; }
    float Normalized() const;
    bool Ended() const { return mEnded; }

private:
    bool FireRange(Nanos from, Nanos to, bool inclusive, const std::function<bool(const AnimationEvent&)>& fire) const;

    ClipRef mClip;
    Nanos mTime = 0;
    Nanos mLength = 0;
    bool mInclusive = true;
    bool mEnded = false;
    bool mWrapPending = false;
};

/// The code that clip events call, by the function name the clip gives.
class AnimationEvents {
public:
    using Handler = std::function<void(const std::string& argument)>;
    void Bind(std::string function, Handler handler) { mHandlers.insert_or_assign(std::move(function), std::move(handler)); }
    void Unbind(const std::string& function) { mHandlers.erase(function); }
    void OnClipEnd(std::function<void(const std::string& name)> listener) { mClipEnd = std::move(listener); }

    /// Calls the handler of `event`; an event nobody handles is logged once per function name.
    void Fire(const AnimationEvent& event, const Node& owner, const std::string& clipName);
    void FireClipEnd(const std::string& name);

private:
    std::map<std::string, Handler, std::less<>> mHandlers;
    std::function<void(const std::string&)> mClipEnd;
    std::set<std::string, std::less<>> mReported;
};

/// Nanoseconds of a clip time, rounded to the microsecond so that authored times land on frames.
Nanos ClipNanos(double seconds);

}  // namespace eng
