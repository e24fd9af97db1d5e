#pragma once
// The visual part of a combatant in the scene: its portrait, the animator whose triggers its
// animations fire, and an optional skeleton object made from a template. The combatant's rules
// live elsewhere; bound to a combatant's entity state, this shows what the state is asked: the
// node is active while the combatant is shown.

#include "battle/combatant/CharactorEntityState.h"
#include "engine/scene/Node.h"
#include "shell/core/Enums.h"

#include <string>
#include <string_view>

namespace eng {
class Animator;
class Image;
}

namespace game {

class CharactorEntity final : public eng::Component, public ICharactorView {
public:
    /// Portraits live in this atlas.
    static constexpr std::string_view PortraitAtlas = "Charactor";

    // Scene parts, set when the combatant's node is made.
    eng::Animator* Animator = nullptr;
    eng::Image* Portrait = nullptr;

    /// The portrait of that name from the portrait atlas.
    void SetImage(const std::string& spriteName);
    /// Fires the animator trigger named like the animation ("Hurt" for Hurt).
    void PlayAnimation(ECharactorAnimationType type);
    /// Rebinds the animator, so that its animation starts over.
    void OnShow();
    /// Replaces the skeleton object with a copy of the template of that name, made under the
    /// animator's node when it arrives.
    void SetSkeleton(const std::string& prefabName);
    eng::Node* Skeleton() const { return mSkeleton.Get(); }

    /// The trigger name of an animation; empty for a value outside the list.
    static std::string_view TriggerName(ECharactorAnimationType type);

    /// Becomes the scene side of `state`: the state stands where this node stands, and reads as
    /// absent once the node is destroyed.
    void Bind(CharactorEntityState& state);

    // What the bound state asks.
    void ShowEntity(bool shown) override;
    void ShowImage(const std::string& sprite) override { SetImage(sprite); }
    void ShowAnimation(ECharactorAnimationType type) override { PlayAnimation(type); }

protected:
    void OnDestroy() override;

private:
    CharactorEntityState* mState = nullptr;
    eng::Handle<eng::Node> mSkeleton;
    /// Counts skeleton requests, so a copy that arrives after a later request is dropped.
    int mSkeletonRequest = 0;
};

}  // namespace game
