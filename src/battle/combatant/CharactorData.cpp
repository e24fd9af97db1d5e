/*
 * Holds a fighter's numbers and carries out what follows from changing them. A setter typically
 * works out the change, stores a clamped value, shows a text or feeds the run's statistics, and
 * ends with Report. Reset fills everything from the tables through the same setters, so a refill
 * has the same side effects as a change in play. Hit points that reach 0 lead to OnDeath, which
 * asks the owner's buffs for a revival first.
 */
#include "battle/combatant/CharactorData.h"

#include "battle/combatant/Charactor.h"
#include "battle/resolution/BattleHooks.h"
#include "buffs/BuffGroup.h"
#include "run/AchievementId.h"
#include "run/PlayerModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameConst.h"
#include "shell/config/LanguageModel.h"
#include "shell/config/TextIds.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "shell/core/Utility.h"

#include <algorithm>

namespace game {

namespace {

constexpr int RichGold = 500;
const std::string CureParticle = "CureParticle";
const std::string HealSound = "Heal";

}  // namespace

CharactorData::CharactorData(int charactorId, ECharactorType type, Charactor* owner)
    : CharactorType(type), CharactorID(charactorId), mOwner(owner) {
    // The owner stores this object only once it is built, so during this first Reset its Data() is
    // still null for anyone who hears the events.
    Reset();
}

void CharactorData::Report(EAttrType attr, int change) const {
    EventManager::Instance().Dispatch(EventName::AttrChange, CharactorType, attr, change);
}

void CharactorData::Text(EEffectTextType type, int textId, int value) const {
    if (mOwner) mOwner->PlayEffectText(type, LanguageModel::GetLanguage(textId, value));
}

void CharactorData::SetMaxHp(int value) {
    if (value == mMaxHp) return;
    const int change = value - mMaxHp;
    mMaxHp = std::max(0, value);
    Report(EAttrType::MaxHp, change);
}

void CharactorData::ChangeMaxHp(int amount, bool heal) {
    if (amount == 0) return;
    // The maximum moves first because SetHp clamps to it. At 50 of 50, +10 with `heal` gives 60 of
    // 60; -10 gives a maximum of 40, and the hit points follow down to 40 as a loss of 10.
    SetMaxHp(mMaxHp + amount);
    if (amount > 0 && heal) SetHp(mHp + amount);
    else if (mHp > mMaxHp) SetHp(mMaxHp);
}

void CharactorData::SetHp(int value) {
    if (value == mHp) return;
    // The change is the amount asked for, before clamping: a hit that takes 5 hit points to -3
    // shows and counts 8, while 0 is stored.
    const int change = value - mHp;
    const BattleHooks& hooks = BattleHooks::Instance();
    if (change < 0) {
        Text(EEffectTextType::Hurt, EffectTextId::HpLoss, change);
        if (CharactorType == ECharactorType::Enemy && hooks.IsBattleEnable())
            Model::Instance().Player().TotalDamage += -change;
    } else {
        if (!CureEnable) return;
        // Filling up an enemy between battles is preparation, not healing, so it shows neither
        // particle nor text.
        const bool quietEnemy = CharactorType == ECharactorType::Enemy && !hooks.IsBattleEnable();
        if (!quietEnemy) {
            if (hooks.PlayParticle && mOwner) hooks.PlayParticle(CureParticle, HealSound, mOwner->Position());
            Text(EEffectTextType::Cure, EffectTextId::HpGain, change);
        }
    }
    mHp = std::min(std::max(0, value), mMaxHp);
    // The 0 is stored before the death check, so a revival may set hit points again through this
    // setter; its report then precedes the one for the fatal hit.
    if (mHp == 0) OnDeath();
    Report(EAttrType::Hp, change);
}

void CharactorData::SetAttack(int value) {
    if (value == mAttack) return;
    const int change = value - mAttack;
    mAttack = std::max(0, value);
    Report(EAttrType::Attack, change);
}

void CharactorData::SetShield(int value) {
    const int old = mShield;
    mShield = std::min(std::max(0, value), MaxShield);
    // The change is taken after clamping: from 990, a setting of 1005 stores 999 and counts as a
    // gain of 9, not 15. A setting that changes nothing is still reported, as 0.
    const int change = mShield - old;
    if (change > 0) {
        Text(EEffectTextType::Shield, EffectTextId::ShieldGain, change);
        if (CharactorType == ECharactorType::Player) {
            Model::Instance().Player().TotalShield += change;
            if (mShield == MaxShield) BattleHooks::Instance().Achieve(AchievementId::FullShield);
        }
    } else if (change < 0) {
        Text(EEffectTextType::Shield, EffectTextId::ShieldLoss, change);
        // A shield left over from the last battle is no damage dealt in this one.
        if (CharactorType == ECharactorType::Enemy && BattleHooks::Instance().IsBattleEnable())
            Model::Instance().Player().TotalDamage += -change;
    }
    Report(EAttrType::Shield, change);
}

void CharactorData::SetGold(int value) {
    const int change = value - mGold;
    // Only gains are blocked; spending goes through. A blocked gain also returns before the
    // achievement, which needs more than 500 gold.
    if (change > 0 && !GoldEnable) return;
    if (value > RichGold && CharactorType == ECharactorType::Player)
        BattleHooks::Instance().Achieve(AchievementId::RichPlayer);
    mGold = std::max(0, value);
    Report(EAttrType::Gold, change);
}

void CharactorData::SetPower(int value) {
    const int change = value - mPower;
    mPower = std::max(0, value);
    if (change > 0) Text(EEffectTextType::Power, EffectTextId::PowerGain, change);
    Report(EAttrType::Power, change);
}

void CharactorData::SetMaxEnergy(int value) {
    const int change = value - mMaxEnergy;
    mMaxEnergy = std::max(0, value);
    Report(EAttrType::MaxEnergy, change);
}

void CharactorData::SetEnergy(int value) {
    const int change = value - mEnergy;
    if (change > 0) Text(EEffectTextType::Energy, EffectTextId::EnergyGain, change);
    if (value >= mMaxEnergy) {
        // Either combatant's energy feeds the board.
        if (mMaxEnergy > 0) {
            // With a maximum of 10, going from 8 to 23 hands the board 23 / 10 = 2 and keeps 23 %
            // 10 = 3, while the change reported is the full 15.
            BattleHooks::Instance().AddLinkEnergy(value / mMaxEnergy);
            value %= mMaxEnergy;
        } else {
            BattleHooks::Instance().AddLinkEnergy(0);
        }
    }
    mEnergy = value;
    Report(EAttrType::Energy, change);
}

void CharactorData::Reset() {
    IsDeath = false;
    const ConfigManager& config = ConfigManager::Instance();
    if (CharactorType == ECharactorType::Enemy) {
        const EnemyConfig& row = config.Enemy[CharactorID];
        const int low = row.Hp.empty() ? 0 : row.Hp[0];
        // One entry in the table serves as both bounds, and an empty list makes both 0.
        const int high = row.Hp.size() > 1 ? row.Hp[1] : low;
        SetMaxHp(Utility::EngineRandom().Range(low, high));
        // The maximum has to be set before this, or the new hit points would be cut to the old
        // one. CureEnable is not touched by Reset and still applies to this refill.
        SetHp(MaxHp());
        SetAttack(row.Attack);
        SetShield(row.Shield);
        SetGold(0);
        SetPower(0);
        UnitType = row.UnitType();
        Name = row.Name();
    } else if (CharactorType == ECharactorType::Player) {
        const CharactorConfig& row = config.Charactor[CharactorID];
        SetMaxHp(row.Hp);
        SetHp(MaxHp());
        SetAttack(row.Attack);
        SetShield(0);
        SetGold(GameConst::StartGold);
        SetPower(0);
        UnitType = EUnitType::Player;
        Name = row.Name();
    }
    // The maximum comes before the energy: against a maximum of 0, setting the energy to 0 would
    // count as full and call the board.
    SetMaxEnergy(GameConst::PlayerMaxEnergy);
    SetEnergy(0);
}

void CharactorData::Change(int charactorId) {
    CharactorID = charactorId;
    Reset();
}

void CharactorData::ClearBattle() {
    SetShield(0);
    SetPower(0);
}

void CharactorData::OnDeath() {
    // A successful revival ends here, so IsDeath stays as it was and no OnDie goes out. An owner
    // without buffs yet dies at once.
    if (BuffGroup* group = mOwner ? mOwner->Buff() : nullptr; group && group->Revive(*this)) return;
    IsDeath = true;
    EventManager::Instance().Dispatch(EventName::OnDie, CharactorType);
}

}  // namespace game
