// Buffs that put debuffs on the holder's opponent: bleeding, poison, weakness, vulnerability and
// fragility, chosen by the kind and length of the holder's links, by the blocks it destroys, by
// hits that break a shield, or by being hit; and one hunger that weakens its own holder.
//
// A debuff is queued on the record and lands at the end of its resolution while both sides live;
// the shield a test reads is the target's before the record's own damage lands.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"

namespace game {

namespace {

using namespace buffs;

constexpr std::string_view Bleed = "Bleed";
constexpr std::string_view Poison = "Poison";
constexpr std::string_view Weak = "Weak";
constexpr std::string_view HarmMore = "HarmMore";
constexpr std::string_view Fragile = "Fragile";

/// Queues on the opponent from the holder's own records (source and back passes).
void OnOpponent(DamageInfo& record, std::string_view stem, int stacks) { QueueOpponent(record, true, stem, stacks); }
/// Queues on whoever hit the holder (target pass).
void OnAttacker(DamageInfo& record, std::string_view stem, int stacks, int level = 1) {
    QueueOpponent(record, false, stem, stacks, level);
}

bool IsAttackLink(const DamageInfo& record) { return record.LinkBlockType == EBlockType::Attack && record.LinkCount > 0; }
int AttackBlocks(const DamageInfo& record) {
    const auto found = record.DestroyBlockDict.find(EBlockType::Attack);
    return found == record.DestroyBlockDict.end() ? 0 : found->second;
}

// ---- by the kind and length of the holder's links ----

/// An attack link of an even length weakens the opponent.
class EvenBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsAttackLink(record) && record.LinkCount % 2 == 0) OnOpponent(record, Weak, StackCount());
    }
};

/// An attack link of an odd length makes the opponent vulnerable.
class OddBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsAttackLink(record) && record.LinkCount % 2 == 1) OnOpponent(record, HarmMore, StackCount());
    }
};

/// The base of a one-use debuff set off by a link of a kind at least value 0 long: it queues
/// value 1 stacks of its debuff, then is used up.
class LongLinkDebuffBuff : public BuffBase {
protected:
    LongLinkDebuffBuff(EBlockType kind, std::string_view debuff) : mKind(kind), mDebuff(debuff) {}

private:
    void SourceDamageFilter(DamageInfo& record) override {
        if (record.LinkBlockType != mKind || record.LinkCount < GetValue(0)) return;
        OnOpponent(record, mDebuff, GetValue(1));
        ClearStack();
    }

    EBlockType mKind;
    std::string_view mDebuff;
};

/// A long enough shield link makes the opponent fragile, once.
class FragileLinkBuff final : public LongLinkDebuffBuff {
public:
    FragileLinkBuff() : LongLinkDebuffBuff(EBlockType::Shield, Fragile) {}
};

/// A long enough attack link makes the opponent vulnerable, once.
class OffensiveBuff final : public LongLinkDebuffBuff {
public:
    OffensiveBuff() : LongLinkDebuffBuff(EBlockType::Attack, HarmMore) {}
};

/// A long enough attack link weakens the opponent, once.
class ThreatenBuff final : public LongLinkDebuffBuff {
public:
    ThreatenBuff() : LongLinkDebuffBuff(EBlockType::Attack, Weak) {}
};

/// Any link at least value 0 long weakens the opponent, every time.
class WeakAttackBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.LinkCount >= GetValue(0)) OnOpponent(record, Weak, GetValue(1));
    }
};

// ---- by the blocks destroyed and the blows struck ----

/// Every attack block destroyed makes the opponent bleed.
class BleedAttackBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (const int blocks = AttackBlocks(record); !IsPreview(record) && blocks > 0)
            OnOpponent(record, Bleed, blocks * GetValue(0));
    }
};

/// The blade is poisoned: per attack block destroyed, or once for an attack without blocks.
class PoisonedKnifeBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (const int blocks = AttackBlocks(record); blocks > 0) OnOpponent(record, Poison, blocks * StackCount());
        else if (record.LinkBlockType == EBlockType::Attack) OnOpponent(record, Poison, StackCount());
    }
};

/// A hard enough attack makes the opponent bleed.
class SharpBladeBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.IsAttack() && record.EndDamage >= StackCount())
            OnOpponent(record, Bleed, GetValue(0));
    }
};

/// What an attack drives past the shield keeps bleeding.
class TearWoundBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        const int excess = record.EndDamage - ShieldOf(record.Target);
        if (record.IsAttack() && excess > 0) OnOpponent(record, Bleed, excess);
    }
};

/// A hit that breaks the opponent's shield leaves it vulnerable.
class ArmorizeBuff final : public BuffBase {
    void BackDamageFilter(DamageInfo& record) override {
        const int shield = ShieldOf(record.Target);
        if (!IsPreview(record) && shield > 0 && shield < record.EndDamage) OnOpponent(record, HarmMore, StackCount());
    }
};

// ---- on every record of the holder ----

/// A steady poison on the opponent.
class FunnelBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record)) OnOpponent(record, Poison, StackCount());
    }
};

/// A fog of poison by value and stacks.
class PoisonousFogBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override { OnOpponent(record, Poison, GetValue(0) * StackCount()); }
};

/// A steady weakness on the opponent.
class IntimidateBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record)) OnOpponent(record, Weak, StackCount());
    }
};

/// A steady vulnerability on the opponent.
class SentryBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record)) OnOpponent(record, HarmMore, GetValue(0));
    }
};

/// Hunger weakens the holder itself.
class HungryBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override { QueueSelf(record, true, Weak, StackCount()); }
};

// ---- on being hit ----

/// Whoever draws blood on the holder bleeds.
class BarbBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.EndDamage > 0) OnAttacker(record, Bleed, StackCount());
    }
};

/// Whoever strikes the holder is left vulnerable at value 0's stacks and level.
class ReboundHarmMoreBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record)) OnAttacker(record, HarmMore, GetValue(0), GetValue(0));
    }
};

}  // namespace

void RegisterAfflictionBuffs(BuffRegistry& registry) {
    registry.Add<ArmorizeBuff>("Armorize");
    registry.Add<BarbBuff>("Barb");
    registry.Add<BleedAttackBuff>("BleedAttack");
    registry.Add<EvenBuff>("Even");
    registry.Add<FragileLinkBuff>("FragileLink");
    registry.Add<FunnelBuff>("Funnel");
    registry.Add<HungryBuff>("Hungry");
    registry.Add<IntimidateBuff>("Intimidate");
    registry.Add<OddBuff>("Odd");
    registry.Add<OffensiveBuff>("Offensive");
    registry.Add<PoisonedKnifeBuff>("PoisonedKnife");
    registry.Add<PoisonousFogBuff>("PoisonousFog");
    registry.Add<ReboundHarmMoreBuff>("ReboundHarmMore");
    registry.Add<SentryBuff>("Sentry");
    registry.Add<SharpBladeBuff>("SharpBlade");
    registry.Add<TearWoundBuff>("TearWound");
    registry.Add<ThreatenBuff>("Threaten");
    registry.Add<WeakAttackBuff>("WeakAttack");

    using T = EBuffTriggerType;
    const std::vector<T> onceATurn = {T::OnTurnStart, T::OnTurnEnd};
    for (const char* stem : {"Even", "Odd"}) BuffRowRules::Declare(stem, BuffRowNeeds().TriggeredBy({T::OnLink}));
    BuffRowRules::Declare("BleedAttack", BuffRowNeeds().ReadsValues(1).TriggeredBy({T::OnLink}));
    // A preview's empty link must never reach the length that uses them up.
    for (const char* stem : {"FragileLink", "Offensive", "Threaten", "WeakAttack"})
        BuffRowRules::Declare(stem, BuffRowNeeds().ReadsValues(2).TriggeredBy({T::OnLink}).ValueAtLeast(0, 1));
    for (const char* stem : {"Funnel", "Hungry", "Intimidate"})
        BuffRowRules::Declare(stem, BuffRowNeeds().TriggeredBy(onceATurn));
    for (const char* stem : {"PoisonousFog", "Sentry"})
        BuffRowRules::Declare(stem, BuffRowNeeds().ReadsValues(1).TriggeredBy(onceATurn));
    for (const char* stem : {"ReboundHarmMore", "SharpBlade"}) BuffRowRules::Declare(stem, BuffRowNeeds().ReadsValues(1));
}

}  // namespace game
