/*
 * Connects clips to the nodes they drive, moves a playhead through a clip and calls the code bound
 * to its events. AnimationBinding needs a root first, then Capture before the first Apply, so that
 * Restore has the values from before the animation. ClipCursor works in whole nanoseconds and
 * reports each event its step passes to a callback, which can stop the step by returning false.
 * AnimationEvents looks handlers up by name and runs them.
 */
#include "engine/animation/ClipPlayback.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float ActiveThreshold = 0.5f;

const char* PropertyName(TrackProperty property) {
    switch (property) {
        case TrackProperty::Position: return "position";
        case TrackProperty::Scale: return "scale";
        case TrackProperty::Rotation: return "rotation";
        case TrackProperty::Alpha: return "alpha";
        case TrackProperty::Color: return "color";
        case TrackProperty::Active: return "active";
    }
    return "?";
}

/// Whether the node has what the property drives: a canvas group or a graphic for alpha, a
/// graphic for colour.
bool CanTake(const Node& node, TrackProperty property) {
    if (property == TrackProperty::Alpha) return node.GetComponent<CanvasGroup>() || node.GetComponent<Graphic>();
    if (property == TrackProperty::Color) return node.GetComponent<Graphic>();
    return true;
}

// Uses the same layout and the same choice of component as Write, so a value read here can be
// written back unchanged. A node without a graphic or group yields a stand-by value that Write
// then ignores.
KeyValue Read(const Node& node, TrackProperty property) {
    switch (property) {
        case TrackProperty::Position: {
            if (const RectTransform* rect = RectTransform::Of(node)) {
                const Vec2 at = rect->AnchoredPosition();
                return {at.x, at.y, node.LocalPosition().z};
            }
            const Vec3 at = node.LocalPosition();
            return {at.x, at.y, at.z};
        }
        case TrackProperty::Scale: {
            const Vec3 scale = node.LocalScale();
            return {scale.x, scale.y, scale.z};
        }
        case TrackProperty::Rotation: return {node.LocalRotation()};
        case TrackProperty::Alpha: {
            if (const CanvasGroup* group = node.GetComponent<CanvasGroup>()) return {group->Alpha()};
            const Graphic* graphic = node.GetComponent<Graphic>();
            return {graphic ? graphic->Alpha() : 1.0f};
        }
        case TrackProperty::Color: {
            const Graphic* graphic = node.GetComponent<Graphic>();
            const Color color = graphic ? graphic->GetColor() : Color{};
            return {color.r, color.g, color.b, color.a};
        }
        case TrackProperty::Active: return {node.ActiveSelf() ? 1.0f : 0.0f};
    }
    return {};
}

void Write(Node& node, TrackProperty property, const KeyValue& value) {
    switch (property) {
        case TrackProperty::Position:
            if (RectTransform* rect = RectTransform::Of(node)) {
                rect->SetAnchoredPosition({value.x, value.y});
                // Read after the anchored position is set, so that writing z keeps the x and y
                // that call produced.
                const Vec3 local = node.LocalPosition();
                node.SetLocalPosition({local.x, local.y, value.z});
            } else {
                node.SetLocalPosition({value.x, value.y, value.z});
            }
            break;
        case TrackProperty::Scale: node.SetLocalScale({value.x, value.y, value.z}); break;
        case TrackProperty::Rotation: node.SetLocalRotation(value.x); break;
        case TrackProperty::Alpha:
            if (CanvasGroup* group = node.GetComponent<CanvasGroup>())
                group->SetAlpha(value.x);
            else if (Graphic* graphic = node.GetComponent<Graphic>())
                graphic->SetAlpha(value.x);
            break;
        case TrackProperty::Color:
            if (Graphic* graphic = node.GetComponent<Graphic>()) graphic->SetColor({value.x, value.y, value.z, value.w});
            break;
        case TrackProperty::Active: node.SetActive(value.x >= ActiveThreshold); break;
    }
}

}  // namespace

// Rounds to the nearest microsecond and turns negative times into 0: 1,234,567 ns becomes
// 1,235,000. Lengths and event times both pass through here, so an event placed at the clip's
// length compares equal to it.
Nanos ClipNanos(double seconds) {
    const Nanos nanos = ToNanos(std::max(seconds, 0.0));
    return (nanos + 500) / 1000 * 1000;
}

// ---- AnimationBinding ----

void AnimationBinding::SetRoot(Node& root) {
    // Cached handles belong to nodes under the previous root. The defaults are keyed by path and
    // stay.
    if (mRoot != &root) mResolved.clear();
    mRoot = &root;
}

Node* AnimationBinding::Resolve(const std::string& path, const std::string& clipName) {
    if (!mRoot) return nullptr;
    if (path.empty()) return mRoot;
    auto found = mResolved.find(path);
    // A handle that no longer yields a node falls through to a new search by path, which finds a
    // replacement of the same name.
    if (found != mResolved.end())
        if (Node* node = found->second.Get()) return node;
    Node* node = mRoot->Find(path);
    if (!node) {
        ReportOnce(fmt::format("animation on {}: clip {} drives {}, which is not there", mRoot->Name(), clipName, path));
        return nullptr;
    }
    mResolved[path] = node->GetHandle();
    return node;
}

void AnimationBinding::ReportOnce(const std::string& what) {
    // Apply can hit the same missing node on every frame, so each distinct message is logged once.
    if (mReported.insert(what).second) Log::Error("{}", what);
}

void AnimationBinding::Capture(const std::vector<ClipRef>& clips) {
    // A second capture would record values already changed by a clip and make them the defaults.
    if (mCaptured || !mRoot) return;
    mCaptured = true;
    for (const ClipRef& clip : clips) {
        if (!clip) continue;
        for (const AnimationTrack& track : clip->Tracks) {
            Node* node = Resolve(track.Path, clip->Name);
            if (!node) continue;
            if (!CanTake(*node, track.Property))
                ReportOnce(fmt::format("animation on {}: clip {} drives the {} of {}, which has nothing to take it", mRoot->Name(),
                                       clip->Name, PropertyName(track.Property), track.Path.empty() ? mRoot->Name() : track.Path));
            // A property driven by several clips gets a single entry, taken from the first track
            // that names it.
            mDefaults.try_emplace(Key{track.Path, track.Property}, Read(*node, track.Property));
        }
    }
}

void AnimationBinding::Restore() {
    for (const auto& [key, value] : mDefaults)
        if (Node* node = Resolve(key.Path, "(rebind)")) Write(*node, key.Property, value);
}

void AnimationBinding::Apply(const AnimationClip& clip, double seconds) {
    for (const AnimationTrack& track : clip.Tracks) {
        // Sampling a track without keys gives all zeros, which would shrink a node to nothing or
        // hide it.
        if (track.Keys.empty()) continue;
        if (Node* node = Resolve(track.Path, clip.Name)) Write(*node, track.Property, track.Sample(seconds));
    }
}

// Defaults are stored by path, so they fit a cloned tree, while the root and cached handles point
// at the source's nodes and are left out. Carrying mCaptured over stops a clone made in mid-clip
// from taking that pose as its defaults.
AnimationBinding AnimationBinding::CopyForOtherRoot() const {
    AnimationBinding copy;
    copy.mCaptured = mCaptured;
    copy.mDefaults = mDefaults;
    return copy;
}

// ---- ClipCursor ----

void ClipCursor::Start(ClipRef clip, Nanos at) {
    mClip = std::move(clip);
    mLength = mClip ? ClipNanos(mClip->Length) : 0;
    mTime = std::clamp<Nanos>(at, 0, mLength);
    // The first step includes its starting point, so an event at time 0 fires.
    mInclusive = true;
    mEnded = false;
    mWrapPending = false;
}

float ClipCursor::Normalized() const { return mLength > 0 ? float(double(mTime) / double(mLength)) : 1.0f; }

// Fires events after from and up to to, plus those exactly at from when inclusive. Steps of 84 to
// 100 ms and 100 to 116 ms therefore fire an event at 100 ms once, in the first step. Returns
// false as soon as a callback does, leaving the remaining events unfired.
bool ClipCursor::FireRange(Nanos from, Nanos to, bool inclusive,
                           const std::function<bool(const AnimationEvent&)>& fire) const {
    for (const AnimationEvent& event : mClip->Events) {
        const Nanos at = ClipNanos(event.Time);
        const bool after = inclusive ? at >= from : at > from;
        if (after && at <= to && !fire(event)) return false;
    }
    return true;
}

ClipCursor::Step ClipCursor::Advance(Nanos delta, const std::function<bool(const AnimationEvent&)>& fire) {
    Step step;
    if (!mClip || delta <= 0) return step;
    // A looping clip of zero length is played as a non-looping one, since the loop below would
    // subtract 0 without end.
    const bool loops = mClip->Loop && mLength > 0;
    if (!loops) {
        if (mEnded) return step;
        const Nanos from = mTime;
        const bool inclusive = std::exchange(mInclusive, false);
        // Time and end flag are set before events fire, so a callback that restarts the cursor
        // does not have its new position overwritten.
        mTime = std::min(mTime + delta, mLength);
        if (mTime >= mLength) mEnded = step.Ended = true;
        FireRange(from, mTime, inclusive, fire);
        return step;
    }
    Nanos from = mTime;
    bool inclusive = std::exchange(mInclusive, false);
    Nanos to = mTime + delta;
    // The last step landed exactly on the end and left the final pose showing. The new lap starts
    // at 0 and includes events there.
    if (mWrapPending) {
        mWrapPending = false;
        from = 0;
        to = delta;
        inclusive = true;
    }
    // One pass per lap. With a 1000 ms clip at 900 ms and a 250 ms step, the first pass fires
    // events after 900 up to 1000 and counts a loop; the second fires those from 0 to 150 and
    // leaves the time at 150.
    while (true) {
        if (!FireRange(from, std::min(to, mLength), inclusive, fire)) return step;
        if (to < mLength) {
            mTime = to;
            return step;
        }
        ++step.Loops;
        // Stopping at the length instead of wrapping to 0 lets the last key be shown for this
        // step.
        if (to == mLength) {
            mTime = mLength;
            mWrapPending = true;
            return step;
        }
        to -= mLength;
        from = 0;
        inclusive = true;
    }
}

// ---- AnimationEvents ----

void AnimationEvents::Fire(const AnimationEvent& event, const Node& owner, const std::string& clipName) {
    auto found = mHandlers.find(event.Function);
    if (found == mHandlers.end()) {
        if (mReported.insert(event.Function).second)
            Log::Error("animation on {}: clip {} calls {}, which nothing handles", owner.Name(), clipName, event.Function);
        return;
    }
    auto handler = found->second;  // a handler may rebind the events
    Guarded("animation event", [&] { handler(event.Argument); });
}

void AnimationEvents::FireClipEnd(const std::string& name) {
    if (!mClipEnd) return;
    // The copy keeps the function alive if the listener replaces itself while running.
    auto listener = mClipEnd;
    Guarded("animation end", [&] { listener(name); });
}

}  // namespace eng
