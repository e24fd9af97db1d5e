#pragma once
// What many card classes repeat: a hit on the enemy, a record resolved, the table's buffs queued
// on a record for the row's side.

#include "battle/resolution/DamageInfo.h"
#include "cards/CardBase.h"
#include "cards/CardModel.h"
#include "shell/config/ConfigRows.h"
#include "shell/core/Model.h"

namespace game::cards {

/// A row's `Target` that sends the card's buffs to the player.
inline constexpr int TargetPlayer = 1;

/// A fresh record from the player to the enemy, trigger OnBattle.
inline DamageInfo& Record() { return Model::Instance().Card().CollectCardDamageInfo(); }

/// A record carrying a hit of `damage`, as a link of attack blocks would.
inline DamageInfo& Hit(int damage) {
    DamageInfo& record = Record();
    record.LinkBlockType = EBlockType::Attack;
    record.OriginalDamage = damage;
    record.EndDamage = damage;
    return record;
}

/// Queues a buff for the side the row's `Target` names: the player gives it to himself, or puts
/// it on the enemy.
inline void QueueForTarget(const CardConfig& row, DamageInfo& record, const std::string& stem, int stacks, int level) {
    if (row.Target == TargetPlayer) record.AddSSBuff(stem, stacks, level);
    else record.AddSTBuff(stem, stacks, level);
}

}  // namespace game::cards
