#pragma once
// Plays named clips on a node, one at a time, by name ("talk", "hide"), without states or
// transitions. A clip can be played again from its start at any moment; a non-looping one stops
// at its end, keeps its last pose and tells the clip-end listener once.

#include "engine/animation/ClipPlayback.h"

namespace eng {

class ClipPlayer final : public Component {
public:
    ClipPlayer() = default;
    ClipPlayer(const ClipPlayer& other);
    std::unique_ptr<Component> CloneFor(Node& node) const override;

    void AddClip(ClipRef clip);
    const AnimationClip* FindClip(std::string_view name) const;
    /// The clip played whenever the node becomes active; none by default.
    void SetDefaultClip(std::string name) { mDefaultClip = std::move(name); }

    /// Starts the clip from its beginning and shows its first pose; false (and logged) for a
    /// name it does not hold.
    bool Play(std::string_view name);
    /// Stops where it is.
    void Stop();
    bool IsPlaying() const { return mPlaying; }
    bool IsPlaying(std::string_view name) const { return mPlaying && mCursor.Clip()->Name == name; }

    float Speed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = speed; }

    void BindEvent(std::string function, AnimationEvents::Handler handler) { mEvents.Bind(std::move(function), std::move(handler)); }
    void BindEvent(std::string function, std::function<void()> handler) {
        mEvents.Bind(std::move(function), [handler = std::move(handler)](const std::string&) { handler(); });
    }
    void OnClipEnd(std::function<void(const std::string& clip)> listener) { mEvents.OnClipEnd(std::move(listener)); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { mUpdate.Cancel(); }

private:
    void Update();

    std::vector<ClipRef> mClips;
    std::string mDefaultClip;
    ClipCursor mCursor;
    AnimationBinding mBinding;
    AnimationEvents mEvents;
    bool mPlaying = false;
    float mSpeed = 1;
    uint64_t mGeneration = 0;
    uint64_t mStartedFrame = 0;
    Nanos mLastNow = 0;
    Pending mUpdate;
};

}  // namespace eng
