// Rewards for a link that leaves no block of a type on the board: strength, shield, healing, a
// multiplied amount, or a link energy and a card.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"

namespace game {

namespace {

using namespace buffs;

/// Strength, value 0 a stack, for a record that destroyed blocks and left no Attack block.
class AttackClearBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.DestroyCount > 0 && Cleared(EBlockType::Attack))
            QueueSelf(record, true, "ExtraHarm", GetValue(0) * StackCount());
    }
};

/// Shield, one a stack, for destroying the last Attack block.
class AttackClearShieldBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (DestroyedTheLast(record, EBlockType::Attack)) record.Shield += StackCount();
    }
};

/// Lasting shield, value 0 a stack, for a record that destroyed blocks and left no Shield block.
class ShieldGridClearBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.DestroyCount > 0 && Cleared(EBlockType::Shield))
            QueueSelf(record, true, "ShieldBonus", GetValue(0) * StackCount());
    }
};

/// Healing over turns, one a stack, for destroying the last Sacrifice block.
class ExhaustedBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (DestroyedTheLast(record, EBlockType::Sacrifice)) QueueSelf(record, true, "SelfCure", StackCount());
    }
};

/// Healing over turns, one a stack, for destroying the last Cure block.
class SproutBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (DestroyedTheLast(record, EBlockType::Cure)) QueueSelf(record, true, "SelfCure", StackCount());
    }
};

/// Once: the poison of the record that destroys the last Poison block is multiplied by value 0.
class PoisonClearBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!DestroyedTheLast(record, EBlockType::Poison)) return;
        record.Poison *= GetValue(0);
        ClearStack();
    }
};

/// Once: the bleeding a record inflicts is multiplied by value 0 when it leaves no Sacrifice block.
class SacrificeClearBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || record.Sacrifice <= 0 || !Cleared(EBlockType::Sacrifice)) return;
        record.Sacrifice *= GetValue(0);
        ClearStack();
    }
};

/// A link energy and a card whenever no Energy block is left.
class EnergyClearBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        // The enemy's board previews pass as links too, and must not pay.
        if (IsPreview(record) || !Cleared(EBlockType::Energy)) return;
        BattleHooks::Instance().AddLinkEnergy(1);
        Draw(1);
    }
};

/// A link energy and a card when one of the plain types is gone from the board; one reward
/// however many went.
class EmptyBottleBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        for (int type = int(EBlockType::Attack); type <= int(EBlockType::Cure); ++type)
            if (Cleared(EBlockType(type))) {
                BattleHooks::Instance().AddLinkEnergy(1);
                Draw(1);
                return;
            }
    }
};

}  // namespace

void RegisterClearRewardBuffs(BuffRegistry& registry) {
    registry.Add<AttackClearBuff>("AttackClear");
    registry.Add<AttackClearShieldBuff>("AttackClearShield");
    registry.Add<ShieldGridClearBuff>("ShieldGridClear");
    registry.Add<ExhaustedBuff>("Exhausted");
    registry.Add<SproutBuff>("Sprout");
    registry.Add<PoisonClearBuff>("PoisonClear");
    registry.Add<SacrificeClearBuff>("SacrificeClear");
    registry.Add<EnergyClearBuff>("EnergyClear");
    registry.Add<EmptyBottleBuff>("EmptyBottle");

    // What the last board action cleared stays true until the next one begins: only the link
    // (or the card's destruction) that cleared it may read it, or every later record pays again.
    const BuffRowNeeds onTheLink = BuffRowNeeds().TriggeredBy({EBuffTriggerType::OnLink});
    for (const char* stem : {"AttackClearShield", "Exhausted", "Sprout", "EnergyClear", "EmptyBottle"})
        BuffRowRules::Declare(stem, onTheLink);
    for (const char* stem : {"AttackClear", "ShieldGridClear", "PoisonClear", "SacrificeClear"})
        BuffRowRules::Declare(stem, BuffRowNeeds(onTheLink).ReadsValues(1));
}

}  // namespace game
