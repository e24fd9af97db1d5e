#pragma once
// Plays an AnimatorController on a node: one state at a time, each with its clip; triggers, int
// parameters and clip ends move it along the controller's transitions. A rebind puts every
// animated property back to its value from before any clip and restarts in the default state;
// enabling the node does the same. Clip events call the handlers bound by function name, and the
// clip-end listener hears once per play when a state's non-looping clip reaches its end.
//
// Timing follows the frame: a state entered during frame F shows its first pose at once and
// moves from frame F + 1 on, so a 0.5 s clip entered in frame F ends on frame F + 30.

#include "engine/animation/ClipPlayback.h"

#include <set>

namespace eng {

class Animator final : public Component {
public:
    Animator() = default;
    Animator(const Animator& other);
    std::unique_ptr<Component> CloneFor(Node& node) const override;

    /// Transitions that name unknown states are reported and left out; a transition without a
    /// trigger or condition waits for its state's end.
    void SetController(ControllerRef controller);
    const AnimatorController* Controller() const { return mController.get(); }

    /// Sets a trigger; it stays set until a transition takes it or the animator is rebound.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const { return mTriggers.contains(std::string(name)); }
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    /// Properties back to their values before any clip, triggers cleared, parameters reset, the
    /// default state from its start.
    void Rebind();
    /// Enters `state` at a normalised time of its clip (0 start, 1 end) and shows that pose at
    /// once; with speed 0 the pose then holds (a scroll position can drive a look this way).
    bool Play(std::string_view state, float normalizedTime = 0);

    float Speed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = speed; }

    /// The current state's name; empty before a controller is set.
    const std::string& CurrentState() const;
    bool IsInState(std::string_view name) const { return mState && mState->Name == name; }
    float NormalizedTime() const { return mCursor.Normalized(); }

    void BindEvent(std::string function, AnimationEvents::Handler handler) { mEvents.Bind(std::move(function), std::move(handler)); }
    void BindEvent(std::string function, std::function<void()> handler) {
        mEvents.Bind(std::move(function), [handler = std::move(handler)](const std::string&) { handler(); });
    }
    /// Hears the name of each state whose clip has played to its end, once per play.
    void OnClipEnd(std::function<void(const std::string& state)> listener) { mEvents.OnClipEnd(std::move(listener)); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { mUpdate.Cancel(); }

private:
    void Bind();
    void Update();
    void Enter(const AnimatorState& state, float normalizedTime);
    bool TakeTransition(bool atEnd);
    void ResetParameters();

    ControllerRef mController;
    const AnimatorState* mState = nullptr;
    ClipCursor mCursor;
    AnimationBinding mBinding;
    AnimationEvents mEvents;
    std::set<std::string, std::less<>> mTriggers;
    std::map<std::string, int, std::less<>> mInts;
    float mSpeed = 1;
    uint64_t mGeneration = 0;
    uint64_t mEnteredFrame = 0;
    Nanos mLastNow = 0;
    bool mEndReported = false;
    Pending mUpdate;
};

}  // namespace eng
