/*
 * Plays a controller by entering a state, advancing its clip once per frame and following the
 * first transition that holds. Enter is the one place where a state begins, reached from Rebind,
 * Play and TakeTransition, and it raises mGeneration so that Update can tell when a handler has
 * moved the animator on. SetController keeps a checked copy of the controller, and mState points
 * into that copy. Binding comes before the first pose, because the values to restore must be read
 * before a clip writes to the nodes.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Log.h"

#include <cmath>

namespace eng {
namespace {

const std::string NoState;

// A parameter that was never set counts as 0, and an empty condition list holds.
bool TransitionHolds(const AnimatorTransition& transition, const std::map<std::string, int, std::less<>>& ints) {
    for (const IntCondition& condition : transition.Conditions) {
        auto found = ints.find(condition.Parameter);
        if (!condition.Holds(found == ints.end() ? 0 : found->second)) return false;
    }
    return true;
}

}  // namespace

// The copy starts without a state, triggers or event handlers; its own OnEnable enters the default
// state, and handlers have to be bound to it separately.
Animator::Animator(const Animator& other)
    : Component(), mController(other.mController), mBinding(other.mBinding.CopyForOtherRoot()), mSpeed(other.mSpeed) {}

std::unique_ptr<Component> Animator::CloneFor(Node&) const { return std::make_unique<Animator>(*this); }

void Animator::SetController(ControllerRef controller) {
    if (controller) {
        // The controller passed in is shared and const, so the pruning below works on a private
        // copy.
        auto checked = std::make_shared<AnimatorController>(*controller);
        // After this pass each To names an existing state, which lets TakeTransition dereference
        // FindState without a check.
        std::erase_if(checked->Transitions, [&](const AnimatorTransition& t) {
            const bool known = (t.From.empty() || checked->FindState(t.From)) && checked->FindState(t.To);
            if (!known) Log::Error("animator {}: a transition from {} to {} names a state it does not have",
                                   GetNode().Name(), t.From.empty() ? "any state" : t.From, t.To);
            return !known;
        });
        // Without this, a transition with nothing to wait for would be taken on the first update
        // after its state was entered.
        for (AnimatorTransition& t : checked->Transitions)
            if (t.Trigger.empty() && t.Conditions.empty()) t.AtEnd = true;
        if (!checked->States.empty() && !checked->Default())
            Log::Error("animator {}: default state {} is not one of its states", GetNode().Name(), checked->DefaultState);
        controller = std::move(checked);
    }
    mController = std::move(controller);
    mBinding = AnimationBinding();
    // The old pointer led into the states of the controller just replaced.
    mState = nullptr;
    mCursor.Clear();
    if (IsActiveAndEnabled()) Rebind();
}

void Animator::Bind() {
    if (!mController) return;
    mBinding.SetRoot(GetNode());
    std::vector<ClipRef> clips;
    for (const AnimatorState& state : mController->States) clips.push_back(state.Clip);
    mBinding.Capture(clips);
}

void Animator::Awake() { Bind(); }

void Animator::OnEnable() {
    mUpdate = Scheduler::Instance().EveryFrame([this](float) { Update(); });
    Rebind();
}

void Animator::OnDisable() { mUpdate.Cancel(); }

void Animator::ResetParameters() {
    mTriggers.clear();
    mInts.clear();
    if (mController)
        for (const auto& [name, value] : mController->IntParameters) mInts[name] = value;
}

void Animator::Rebind() {
    ResetParameters();
    if (!mController) return;
    Bind();
    // The defaults go back before Enter applies the first pose; the other way round they would
    // overwrite it.
    mBinding.Restore();
    if (const AnimatorState* state = mController->Default())
        Enter(*state, 0);
    else
        mState = nullptr;
}

bool Animator::Play(std::string_view name, float normalizedTime) {
    const AnimatorState* state = mController ? mController->FindState(name) : nullptr;
    if (!state) {
        Log::Error("animator {}: no state {}", GetNode().Name(), name);
        return false;
    }
    Bind();
    Enter(*state, normalizedTime);
    return true;
}

void Animator::Enter(const AnimatorState& state, float normalizedTime) {
    mState = &state;
    const Nanos length = state.Clip ? ClipNanos(state.Clip->Length) : 0;
    // A normalised 0.25 of a 0.5 s clip starts at 125,000,000 ns; values outside 0 to 1 are
    // clamped.
    mCursor.Start(state.Clip, Nanos(std::llround(double(std::clamp(normalizedTime, 0.0f, 1.0f)) * double(length))));
    // A count is needed because entering the same state again leaves mState unchanged.
    ++mGeneration;
    mEnteredFrame = Scheduler::Instance().Frame();
    mLastNow = Scheduler::Instance().Now();
    mEndReported = false;
    mBinding.SetRoot(GetNode());
    if (state.Clip) mBinding.Apply(*state.Clip, mCursor.Seconds());
}

const std::string& Animator::CurrentState() const { return mState ? mState->Name : NoState; }

void Animator::SetTrigger(std::string_view name) {
    mTriggers.emplace(name);
    if (IsActiveAndEnabled() && mState) TakeTransition(false);
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto found = mTriggers.find(name); found != mTriggers.end()) mTriggers.erase(found);
}

void Animator::SetInteger(std::string_view name, int value) {
    mInts[std::string(name)] = value;
    if (IsActiveAndEnabled() && mState) TakeTransition(false);
}

int Animator::GetInteger(std::string_view name) const {
    auto found = mInts.find(name);
    return found == mInts.end() ? 0 : found->second;
}

bool Animator::TakeTransition(bool atEnd) {
    if (!mController || !mState) return false;
    for (const AnimatorTransition& transition : mController->Transitions) {
        if (!transition.From.empty() && transition.From != mState->Name) continue;
        if (transition.AtEnd && !atEnd) continue;
        if (!transition.Trigger.empty() && !mTriggers.contains(transition.Trigger)) continue;
        if (!TransitionHolds(transition, mInts)) continue;
        // From any state, a condition that still holds must not restart the state it led to.
        if (transition.From.empty() && transition.Trigger.empty() && transition.To == mState->Name) continue;
        // Only the trigger of the transition taken is used up; others stay set and may serve a
        // later state.
        if (!transition.Trigger.empty()) mTriggers.erase(mTriggers.find(transition.Trigger));
        Enter(*mController->FindState(transition.To), 0);
        return true;
    }
    return false;
}

void Animator::Update() {
    if (!mState) return;
    const Scheduler& scheduler = Scheduler::Instance();
    const Nanos delta = scheduler.Now() - mLastNow;
    mLastNow = scheduler.Now();
    if (mEnteredFrame == scheduler.Frame()) return;
    // This picks up transitions that the setters could not take, such as one from the current
    // state whose trigger was set during an earlier state.
    if (TakeTransition(false)) return;

    // A handler may destroy this animator or enter another state, so the handle is tested before
    // mGeneration is read, and both before going on.
    const auto self = HandleAs<Animator>();
    const uint64_t generation = mGeneration;
    const AnimatorState& state = *mState;
    if (!state.Clip) {  // a state without a clip has ended as soon as it began
        // This branch runs on each frame spent in the state, so the flag keeps the listener to one
        // call per play.
        if (!std::exchange(mEndReported, true)) mEvents.FireClipEnd(state.Name);
        if (self && mGeneration == generation) TakeTransition(true);
        return;
    }
    auto unchanged = [&] { return self && mGeneration == generation; };
    // Both speeds multiply: a 16 ms frame at speeds 2 and 0.5 advances the clip by 16 ms. At 0
    // nothing is applied below, and the pose set by Enter holds.
    const Nanos scaled = Nanos(std::llround(double(delta) * double(mSpeed) * double(state.Speed)));
    const ClipCursor::Step step = mCursor.Advance(scaled, [&](const AnimationEvent& event) {
        mEvents.Fire(event, GetNode(), state.Clip->Name);
        return unchanged();
    });
    // Applying the pose now would draw the old clip over the first pose of a state entered by a
    // handler.
    if (!unchanged()) return;
    if (scaled > 0) mBinding.Apply(*state.Clip, mCursor.Seconds());
    if (step.Ended && !mEndReported) {
        mEndReported = true;
        mEvents.FireClipEnd(state.Name);
        if (!unchanged()) return;
    }
    if (step.Ended || step.Loops > 0) TakeTransition(true);
}

}  // namespace eng
