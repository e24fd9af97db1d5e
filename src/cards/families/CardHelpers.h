#pragma once
// What many card classes repeat: a hit on the enemy, a record resolved, the table's buffs queued
// on a record for the row's side.

#include "battle/resolution/DamageInfo.h"
#include "cards/CardBase.h"
#include "cards/CardModel.h"
#include "shell/config/ConfigRows.h"
#include "shell/core/Model.h"

#include <string_view>

namespace game {
class BuffBase;
class CharactorData;
}  // namespace game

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

// ---- what the board, hand and defence cards share ----

/// Entry `index` of the row's `Value`, without the level's part: a type, which an upgrade leaves
/// as it is. 0 (logged) when the row has no such entry.
int RawValue(const CardConfig& row, int index);

/// The buff of `stem` the enemy holds, or none (also outside a battle).
BuffBase* EnemyBuff(std::string_view stem);
/// The buff of `stem` held by the side the row's `Target` names.
BuffBase* TargetBuff(const CardConfig& row, std::string_view stem);

/// Queues each of the card's buffs for the side its row's `Target` names: entry i with
/// V(i + `firstValue`) stacks at buff `level`.
void QueueRowBuffs(const CardBase& card, DamageInfo& record, int firstValue, int level);

/// Link energy + `amount`; a rise is refused while the board's point gain is switched off.
void AddLinkEnergy(int amount);
/// Draws up to `count` cards into the hand.
void Draw(int count);
/// The battle's hero's health and shield data, or none.
CharactorData* Hero();

}  // namespace game::cards
