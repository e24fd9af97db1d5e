#pragma once
// One of the two fighters of a battle, the hero or the current enemy: its entity, its attributes,
// its equipment bag and its buffs. Both live for the process and are prepared again for every
// battle and run. It hands every resolution record to its buffs in the three passes.

#include "battle/combatant/CharactorEntityState.h"
#include "shell/core/Enums.h"

#include <memory>
#include <string>

namespace game {

class BuffGroup;
class CharactorBag;
class CharactorData;
class DamageInfo;

class Charactor {
public:
    /// Where floating texts start, from the combatant's centre: just past the edge of the portrait
    /// on the side that faces the other fighter, and low on it, so that texts rise in the gap
    /// between the two portraits, clear of both, of the hit-point bars below and of the intention.
    static constexpr float EffectTextSide = 1.25f;
    static constexpr float EffectTextLift = -0.7f;

    Charactor();
    ~Charactor();
    Charactor(const Charactor&) = delete;
    Charactor& operator=(const Charactor&) = delete;

    CharactorEntityState& Entity() { return mEntity; }
    CharactorData* Data() const { return mData.get(); }
    CharactorBag* Bag() const { return mBag.get(); }
    BuffGroup* Buff() const { return mBuff.get(); }

    /// The data's type; None before the first Initialize.
    ECharactorType Type() const;
    bool Present() const { return mEntity.Present(); }
    bool IsDeath() const;
    eng::Vec3 Position() const { return mEntity.Position(); }
    eng::Vec3 EffectPos() const { return mEffectPos; }

    void Initialize(int charactorId, ECharactorType type);
    /// Turns the combatant into another hero or enemy in place.
    void Change(int charactorId);
    void Show();
    void Hide();

    void DamageBeginFilter(DamageInfo& record);
    void DamageHurtFilter(DamageInfo& record);
    void DamageBackFilter(DamageInfo& record);

    /// After an attack step that did damage, on the target.
    void OnHurtEnd(DamageInfo& record);
    /// After its attack step, on the source: the rebound's hit.
    void OnAttackEnd(DamageInfo& record);
    void PlayAnimation(ECharactorAnimationType type) { mEntity.PlayAnimation(type); }
    void PlayEffectText(EEffectTextType type, const std::string& text) const;

private:
    void SetPortrait(int charactorId);

    CharactorEntityState mEntity;
    std::unique_ptr<CharactorData> mData;
    std::unique_ptr<CharactorBag> mBag;
    std::unique_ptr<BuffGroup> mBuff;
    eng::Vec3 mEffectPos{};
};

}  // namespace game
