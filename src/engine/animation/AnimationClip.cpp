/*
 * Samples key-framed tracks, puts a clip's data in time order and answers the comparisons and
 * state lookups a controller needs. Normalise must run before Sample, whose end checks and binary
 * search both rely on keys sorted by time. Sampling changes nothing in the track.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace eng {

KeyValue AnimationTrack::Sample(double time) const {
    if (Keys.empty()) return {};
    if (time <= Keys.front().Time) return Keys.front().Value;
    if (time >= Keys.back().Time) return Keys.back().Value;
    // The returns above leave a time strictly inside the keys, so both next and the key before it
    // exist. Where two keys share a time, the later one becomes the start, which gives an instant
    // jump.
    auto next = std::upper_bound(Keys.begin(), Keys.end(), time, [](double t, const Keyframe& k) { return t < k.Time; });
    const Keyframe& to = *next;
    const Keyframe& from = *(next - 1);
    const double span = to.Time - from.Time;
    if (span <= 0) return to.Value;
    const Ease ease = Property == TrackProperty::Active ? Ease::Step : from.ToNext;
    const float t = Evaluate(ease, float((time - from.Time) / span));
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(from.Value.x, to.Value.x), mix(from.Value.y, to.Value.y), mix(from.Value.z, to.Value.z),
            mix(from.Value.w, to.Value.w)};
}

void AnimationClip::Normalise() {
    double last = 0;
    // Stable sorting keeps keys of equal time in their given order, which decides the direction of
    // such a jump.
    for (auto& track : Tracks) {
        std::stable_sort(track.Keys.begin(), track.Keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
        if (!track.Keys.empty()) last = std::max(last, track.Keys.back().Time);
    }
    std::stable_sort(Events.begin(), Events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
    if (!Events.empty()) last = std::max(last, Events.back().Time);
    // The length only grows: 1.0 with an event at 1.2 becomes 1.2, while 2.0 stays 2.0.
    Length = std::max(Length, last);
}

bool IntCondition::Holds(int actual) const {
    switch (Test) {
        case Compare::Equal: return actual == Value;
        case Compare::NotEqual: return actual != Value;
        case Compare::Greater: return actual > Value;
        case Compare::Less: return actual < Value;
    }
    return false;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const auto& state : States)
        if (state.Name == name) return &state;
    return nullptr;
}

const AnimatorState* AnimatorController::Default() const {
    if (States.empty()) return nullptr;
    if (DefaultState.empty()) return &States.front();
    return FindState(DefaultState);
}

}  // namespace eng
