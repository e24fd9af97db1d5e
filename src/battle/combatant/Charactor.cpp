/*
 * Joins a fighter's entity, attributes, bag and buffs and passes calls between them. Initialize
 * has to come first: it makes the parts once and prepares them again on later calls, while Change
 * swaps the fighter behind the same objects. During a resolution the filters let the buffs edit
 * the record, and the two end calls show the hit.
 */
#include "battle/combatant/Charactor.h"

#include "battle/combatant/CharactorBag.h"
#include "battle/combatant/CharactorData.h"
#include "battle/resolution/BattleHooks.h"
#include "battle/resolution/DamageInfo.h"
#include "buffs/BuffGroup.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"

namespace game {

namespace {

constexpr int HitParticle = 2;
const std::string HitParticleName = "Attacked";

}  // namespace

Charactor::Charactor() = default;
Charactor::~Charactor() = default;

ECharactorType Charactor::Type() const { return mData ? mData->CharactorType : ECharactorType::None; }

bool Charactor::IsDeath() const { return mData && mData->IsDeath; }

void Charactor::Initialize(int charactorId, ECharactorType type) {
    if (mData) {
        // The type is fixed when the data is first made, so `type` has no effect on this path.
        mData->CharactorID = charactorId;
        mData->Reset();
    } else {
        mData = std::make_unique<CharactorData>(charactorId, type, this);
    }
    if (mBuff) mBuff->Change(this);
    else mBuff = std::make_unique<BuffGroup>(this);
    if (!mBag) mBag = std::make_unique<CharactorBag>(this);
    // The hero stands on the left and faces right; every enemy faces it.
    const float facing = Type() == ECharactorType::Enemy ? -1.0f : 1.0f;
    // An enemy at x = 3 gets its texts at 3 - 1.25 = 1.75, a hero at x = -3 at -1.75. The place is
    // worked out only here, so an entity moved later keeps the old one until the next Initialize.
    mEffectPos = mEntity.Position() + eng::Vec3{facing * EffectTextSide, EffectTextLift, 0};
    SetPortrait(charactorId);
}

void Charactor::Change(int charactorId) {
    if (!mData) return;
    if (charactorId != mData->CharactorID) SetPortrait(charactorId);
    // Equipment and buffs go before the reset, so that the table values are written after whatever
    // their removal does to the attributes.
    mBag->Clear();
    mBuff->ClearAllBuff();
    mData->CharactorID = charactorId;
    mData->Reset();
    mBuff->Change(this);
}

void Charactor::SetPortrait(int charactorId) {
    switch (Type()) {
        case ECharactorType::Enemy: mEntity.SetImage("Charactor" + std::to_string(charactorId)); break;
        case ECharactorType::Player: mEntity.SetImage("Player" + std::to_string(charactorId)); break;
        default: break;
    }
}

void Charactor::Show() { mEntity.SetShown(true); }
void Charactor::Hide() { mEntity.SetShown(false); }

void Charactor::DamageBeginFilter(DamageInfo& record) {
    if (mBuff) mBuff->SourceDamageFilter(record);
}
void Charactor::DamageHurtFilter(DamageInfo& record) {
    if (mBuff) mBuff->TargetDamageFilter(record);
}
void Charactor::DamageBackFilter(DamageInfo& record) {
    if (mBuff) mBuff->DamageBackFilter(record);
}

void Charactor::OnHurtEnd(DamageInfo&) {
    BattleHooks::Instance().Particle(HitParticle, HitParticleName, {}, Position());
    // A target left at 0 hit points gets the particle but no hurt animation.
    if (mData && mData->Hp() > 0) PlayAnimation(ECharactorAnimationType::Hurt);
}

void Charactor::OnAttackEnd(DamageInfo& record) {
    // Only a rebound strikes the source; without one the attacker shows nothing.
    if (record.ReboundDamage <= 0) return;
    BattleHooks::Instance().Particle(HitParticle, HitParticleName, {}, Position());
    const bool dead = mData && mData->Hp() <= 0;
    PlayAnimation(dead ? ECharactorAnimationType::Death : ECharactorAnimationType::Hurt);
}

void Charactor::PlayEffectText(EEffectTextType type, const std::string& text) const {
    EventManager::Instance().Dispatch(EventName::EffectText, type, text, mEffectPos);
}

}  // namespace game
