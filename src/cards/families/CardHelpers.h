#pragma once
// What many card classes repeat: a hit on the enemy, a record resolved, the table's buffs queued
// on a record for the row's side, the battle's sides and board, buffs lent for one hit, and the
// notes texts append.

#include "battle/BattleGame.h"
#include "battle/board/LinkGame.h"
#include "battle/deck/CardPickManager.h"
#include "battle/resolution/BattleHooks.h"
#include "battle/resolution/DamageInfo.h"
#include "buffs/BuffBase.h"
#include "buffs/BuffGroup.h"
#include "buffs/BuffModel.h"
#include "cards/CardBase.h"
#include "cards/CardModel.h"
#include "shell/config/ConfigRows.h"
#include "shell/config/LanguageModel.h"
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

// ---- the battle's sides and its board, as cards read and change them ----

namespace game::cards {

/// The battle's hero and its enemy; none outside a battle.
inline Charactor* Player() {
    BattleGame* battle = BattleGame::Instance();
    return battle ? &battle->Player : nullptr;
}
inline Charactor* Enemy() {
    BattleGame* battle = BattleGame::Instance();
    return battle ? &battle->Enemy : nullptr;
}

/// The first buff a row names, which condition cards look for; empty when it names none.
inline std::string FirstBuff(const CardConfig& row) { return row.Buffs.empty() ? std::string() : row.Buffs.front(); }

/// Whether a combatant holds a live instance of a buff.
inline bool Holds(const Charactor* side, std::string_view stem) {
    return side && side->Buff() && !stem.empty() && side->Buff()->FindBuff(stem);
}

/// The board of the battle scene; none while there is no board.
inline LinkGame* Board() { return LinkGame::Instance(); }

/// Up to `count` random blocks that are not dirt become dirt of `type`.
inline void Pollute(int count, EBlockType type) {
    if (LinkGame* board = Board()) board->PolluteGrid(count, type);
}

/// A record that gives the player a buff of his own, at buff level 1, resolved: what a curse
/// does when it leaves the hand.
inline eng::Task<> GiveSelf(std::string stem, int stacks) {
    DamageInfo& record = Record();
    record.AddSSBuff(stem, stacks, 1);
    co_await record.ResolveDamage();
}

}  // namespace game::cards

// ---- buffs lent to the player for one hit ----

namespace game::cards {

/// A buff lent to a combatant for one hit: the instance that joined its group, or, when it merged
/// into one already held, that one and the stacks it gained. Taking it back removes exactly that.
struct LentBuff {
    BuffBase* Instance = nullptr;
    /// 0 when the instance itself is the lent one.
    int Stacks = 0;
};

/// Gives the holder one stack of a buff at a level, as given by himself.
inline LentBuff Lend(Charactor* holder, const std::string& stem, int level) {
    if (!holder || !holder->Buff()) return {};
    BuffGroup& group = *holder->Buff();
    BuffBase* held = group.FindBuff(stem);
    const int heldStacks = held ? held->StackCount() : 0;
    BuffBase* lent = Model::Instance().Buff().CollectBuff(stem, level, 1);
    if (!lent) return {};
    group.AddBuff(lent, holder, holder);
    if (group.Contains(lent)) return {lent, 0};
    if (held && group.Contains(held) && held->StackCount() > heldStacks) return {held, held->StackCount() - heldStacks};
    return {};
}

/// Takes back what `Lend` gave, if the holder still has it; his own stacks stay.
inline void TakeBack(Charactor* holder, const LentBuff& lent) {
    if (!lent.Instance || !holder || !holder->Buff() || !holder->Buff()->Contains(lent.Instance)) return;
    if (lent.Stacks == 0) holder->Buff()->DeleteBuff(lent.Instance);
    else lent.Instance->Stack(-lent.Stacks);
}

}  // namespace game::cards

// ---- the notes card texts append ----

namespace game::cards {

/// Appended to the battle text of a card whose hit depends on the battle: what it would deal.
inline constexpr int DealsNote = 158;
/// Appended to the battle text of a card that hits by the extra damage buff's stacks: what that
/// hit would come to.
inline constexpr int ExtraDamageNote = 156;

/// A text with a note filled with one number, joined with no separator.
inline std::string WithNote(std::string text, int noteId, int value) {
    return text + LanguageModel::GetLanguage(noteId, value);
}

}  // namespace game::cards

