/*
 * Looks up row values, held buffs and hero data for the card classes, and queues a row's buffs.
 * The lookups give null when there is no battle, so callers test the result. Queuing only fills
 * the record; nothing lands until the caller resolves it.
 */
#include "cards/families/CardHelpers.h"

#include "battle/BattleGame.h"
#include "battle/deck/CardPickManager.h"
#include "battle/resolution/BattleHooks.h"
#include "buffs/BuffGroup.h"
#include "engine/core/Log.h"

namespace game::cards {

int RawValue(const CardConfig& row, int index) {
    // With two values, index 2 is logged and yields 0, which a caller cannot tell from a stored 0.
    if (index < 0 || size_t(index) >= row.Value.size()) {
        eng::Log::Error("card {} ({}): no value {}, the row has {}", row.ID, row.ClassName, index, row.Value.size());
        return 0;
    }
    return row.Value[size_t(index)];
}

namespace {

BuffBase* BuffOn(const Charactor& side, std::string_view stem) {
    return side.Buff() ? side.Buff()->FindBuff(stem) : nullptr;
}

}  // namespace

BuffBase* EnemyBuff(std::string_view stem) {
    BattleGame* battle = BattleGame::Instance();
    return battle ? BuffOn(battle->Enemy, stem) : nullptr;
}

BuffBase* TargetBuff(const CardConfig& row, std::string_view stem) {
    BattleGame* battle = BattleGame::Instance();
    if (!battle) return nullptr;
    // Any target but 1 means the enemy, matching QueueForTarget, so stacks are read from the side
    // they are added to.
    return BuffOn(row.Target == TargetPlayer ? battle->Player : battle->Enemy, stem);
}

void QueueRowBuffs(const CardBase& card, DamageInfo& record, int firstValue, int level) {
    const CardConfig* row = card.RefConfig();
    if (!row) return;
    // With `firstValue` 1, buff 0 takes V1 and buff 1 takes V2, leaving V0 for the shield.
    for (size_t i = 0; i < row->Buffs.size(); ++i)
        QueueForTarget(*row, record, row->Buffs[i], card.GetValue(int(i) + firstValue), level);
}

void AddLinkEnergy(int amount) { BattleHooks::Instance().AddLinkEnergy(amount); }

void Draw(int count) { CardPickManager::Instance().AddChooseCard(count); }

CharactorData* Hero() {
    BattleGame* battle = BattleGame::Instance();
    return battle ? battle->Player.Data() : nullptr;
}

}  // namespace game::cards
