/*
 * Turns what a combatant's state asks into scene work: portrait sprites, animator triggers and a
 * skeleton built asynchronously. Bind ties the component to one state at a time and OnDestroy
 * unties it, so the state is not left calling a view that is gone. Skeleton requests are numbered,
 * since a template can arrive after a newer request or after this entity is destroyed.
 */
#include "battle/effects/CharactorEntity.h"

#include "battle/effects/EntityManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/widgets/Image.h"
#include "shell/assets/SpriteManager.h"

#include <array>

namespace game {

namespace {

// Indexed by the numeric value of ECharactorAnimationType, so the order here has to follow the
// enum: value 3 fires "Attack".
constexpr std::array<std::string_view, 11> TriggerNames = {
    "Idle", "Born", "Death", "Attack", "Hurt", "Shake", "Stun", "Fail", "Win", "Talk", "Ability",
};

}  // namespace

std::string_view CharactorEntity::TriggerName(ECharactorAnimationType type) {
    const size_t index = size_t(type);
    return index < TriggerNames.size() ? TriggerNames[index] : std::string_view{};
}

void CharactorEntity::SetImage(const std::string& spriteName) {
    if (!Portrait) {
        eng::Log::Error("combatant {}: no portrait to show '{}' on", GetNode().Name(), spriteName);
        return;
    }
    SpriteManager::Instance().SetSprite(*Portrait, PortraitAtlas, spriteName);
}

void CharactorEntity::PlayAnimation(ECharactorAnimationType type) {
    const std::string_view trigger = TriggerName(type);
    if (!Animator || trigger.empty()) return;
    Animator->SetTrigger(trigger);
}

void CharactorEntity::OnShow() {
    if (Animator) Animator->Rebind();
}

void CharactorEntity::Bind(CharactorEntityState& state) {
    // Binding the same state again skips the detach; a different one is released first, so that it
    // stops driving this node.
    if (mState && mState != &state) mState->Bind(nullptr);
    mState = &state;
    state.SetPosition(GetNode().Position());
    state.SetPresent(true);
    state.Bind(this);
}

void CharactorEntity::ShowEntity(bool shown) {
    GetNode().SetActive(shown);
    if (shown) OnShow();
}

void CharactorEntity::OnDestroy() {
    if (!mState) return;
    mState->Bind(nullptr);
    mState->SetPresent(false);
    mState = nullptr;
}

void CharactorEntity::SetSkeleton(const std::string& prefabName) {
    if (eng::Node* old = mSkeleton.Get()) old->Destroy();
    mSkeleton = {};
    EntityManager* manager = EntityManager::Instance();
    if (!manager) {
        eng::Log::Error("combatant {}: no effect manager to make skeleton '{}'", GetNode().Name(), prefabName);
        return;
    }
    // Numbered before the call because a cached template is answered inside CreatePrefabAsync. Two
    // quick calls take 1 and 2, and the copy for 1 is destroyed if it arrives after that.
    const int request = ++mSkeletonRequest;
    eng::Node& under = Animator ? Animator->GetNode() : GetNode();
    const eng::Handle<CharactorEntity> self = HandleAs<CharactorEntity>();
    manager->CreatePrefabAsync(prefabName, &under, [self, request](eng::Node* copy) {
        CharactorEntity* entity = self.Get();
        if (!copy) return;
        if (!entity || entity->mSkeletonRequest != request) {
            copy->Destroy();  // a later request replaced it while it loaded
            return;
        }
        entity->mSkeleton = copy->GetHandle();
    }, true, true);
}

}  // namespace game
