#pragma once
// What many executors repeat: reading a parameter that may be missing, drawing the records an
// intention makes, queueing its buffs, and the plain end of an executor that makes no record.

#include "battle/ai/AIData.h"
#include "battle/ai/AIManager.h"
#include "battle/combatant/Charactor.h"
#include "battle/combatant/CharactorData.h"
#include "battle/resolution/BattleHooks.h"
#include "battle/resolution/DamageInfo.h"
#include "battle/resolution/DamageSystem.h"
#include "buffs/BuffBase.h"
#include "buffs/BuffGroup.h"

#include <string>
#include <string_view>
#include <vector>

namespace game::intentions {

/// Stack level of every buff an intention gives.
inline constexpr int BuffLevel = 1;

/// Parameter `index`, or 0 when the intention has none there (tables are checked, direct calls
/// are not).
inline int IntAt(const AIIntention& intention, size_t index) {
    return index < intention.IntParam.size() ? intention.IntParam[index] : 0;
}
inline std::string_view NameAt(const AIIntention& intention, size_t index) {
    return index < intention.StringParam.size() ? std::string_view(intention.StringParam[index]) : std::string_view();
}

inline CharactorData& DataOf(Charactor& side) { return *side.Data(); }

/// A record of the intention, the enemy against the player.
inline DamageInfo& Record(Charactor& source, Charactor& target, EBuffTriggerType trigger = EBuffTriggerType::OnBattle) {
    return DamageSystem::CollectDamageInfo(&source, &target, trigger);
}

/// A blow: link type Attack, and `damage` before the shield.
inline DamageInfo& AttackRecord(Charactor& source, Charactor& target, int damage) {
    DamageInfo& record = Record(source, target);
    record.LinkBlockType = EBlockType::Attack;
    record.OriginalDamage = damage;
    record.EndDamage = damage;
    return record;
}

/// The record resolved in preview mode, for the caller to read and release.
inline DamageInfo* Previewed(DamageInfo& record) {
    record.ResolvePreDamage();
    return &record;
}

/// Queues every buff the intention names: stem i with stacks IntParam[i + offset], on the player
/// for TargetType Player, on the enemy itself for Enemy, and on no one for any other target.
inline void QueueTargetedBuffs(DamageInfo& record, const AIIntention& intention, size_t offset) {
    for (size_t i = 0; i < intention.StringParam.size(); ++i) {
        const std::string& stem = intention.StringParam[i];
        const int stacks = IntAt(intention, i + offset);
        if (intention.TargetType == ECharactorType::Player) record.AddSTBuff(stem, stacks, BuffLevel);
        else if (intention.TargetType == ECharactorType::Enemy) record.AddSSBuff(stem, stacks, BuffLevel);
    }
}

inline void PlaySound(const std::string& item) { BattleHooks::Instance().Sound(item); }

/// The battle the intentions act in.
inline IAIBattle& Battle() { return AIManager::Instance().Battle(); }

}  // namespace game::intentions
