// Buffs that put bleeding, poison, weakness, vulnerability or fragility on the holder's foe, by
// the kind and length of its links, the blocks it destroys, a blow that breaks a shield or a blow
// it takes; and the hunger that weakens the holder itself.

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

/// From the holder's own records the foe is the record's target.
void Afflict(DamageInfo& record, std::string_view stem, int stacks, int level = 1) {
    QueueOpponent(record, true, stem, stacks, level);
}
/// From a blow the holder takes, the foe is the attacker.
void AfflictAttacker(DamageInfo& record, std::string_view stem, int stacks, int level = 1) {
    QueueOpponent(record, false, stem, stacks, level);
}

bool AttackLinkOf(const DamageInfo& record, int least) {
    return record.LinkBlockType == EBlockType::Attack && record.LinkCount >= least;
}

/// A blow that breaks the foe's shield makes it vulnerable.
class ArmorizeBuff final : public BuffBase {
    void BackDamageFilter(DamageInfo& record) override {
        const int shield = ShieldOf(record.Target);
        if (!IsPreview(record) && shield > 0 && shield < record.EndDamage) Afflict(record, HarmMore, StackCount());
    }
};

/// Whoever lands a blow on the holder bleeds.
class BarbBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.EndDamage > 0) AfflictAttacker(record, Bleed, StackCount());
    }
};

/// Every attack block the holder destroys makes the foe bleed value 0.
class BleedAttackBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        const int attacks = record.CountOf(EBlockType::Attack);
        if (!IsPreview(record) && attacks > 0) Afflict(record, Bleed, attacks * GetValue(0));
    }
};

/// An attack link of an even length weakens the foe.
class EvenBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (AttackLinkOf(record, 1) && record.LinkCount % 2 == 0) Afflict(record, Weak, StackCount());
    }
};

/// Once: a shield link of at least value 0 makes the foe fragile for value 1.
class FragileLinkBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (record.LinkBlockType != EBlockType::Shield || record.LinkCount < GetValue(0)) return;
        Afflict(record, Fragile, GetValue(1));
        ClearStack();
    }
};

/// Each record of the holder poisons the foe.
class FunnelBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record)) Afflict(record, Poison, StackCount());
    }
};

/// Each record of the holder weakens the holder itself.
class HungryBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override { QueueSelf(record, true, Weak, StackCount()); }
};

/// Each record of the holder weakens the foe.
class IntimidateBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record)) Afflict(record, Weak, StackCount());
    }
};

/// An attack link of an odd length makes the foe vulnerable.
class OddBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (AttackLinkOf(record, 1) && record.LinkCount % 2 == 1) Afflict(record, HarmMore, StackCount());
    }
};

/// Once: an attack link of at least value 0 makes the foe vulnerable for value 1.
class OffensiveBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!AttackLinkOf(record, GetValue(0))) return;
        Afflict(record, HarmMore, GetValue(1));
        ClearStack();
    }
};

/// Every attack block poisons the foe by the stacks; an attack without blocks, once.
class PoisonedKnifeBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (const int attacks = record.CountOf(EBlockType::Attack); attacks > 0) Afflict(record, Poison, attacks * StackCount());
        else if (record.LinkBlockType == EBlockType::Attack) Afflict(record, Poison, StackCount());
    }
};

/// Each record of the holder poisons the foe value 0 per stack.
class PoisonousFogBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override { Afflict(record, Poison, GetValue(0) * StackCount()); }
};

/// Whoever lands a blow on the holder becomes vulnerable: value 0 stacks at level value 0.
class ReboundHarmMoreBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record)) AfflictAttacker(record, HarmMore, GetValue(0), GetValue(0));
    }
};

/// Each record of the holder makes the foe vulnerable for value 0.
class SentryBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record)) Afflict(record, HarmMore, GetValue(0));
    }
};

/// An attack of at least the stacks makes the foe bleed value 0.
class SharpBladeBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.IsAttack() && record.EndDamage >= StackCount()) Afflict(record, Bleed, GetValue(0));
    }
};

/// What an attack takes past the foe's shield, the foe bleeds.
class TearWoundBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        const int passing = record.EndDamage - ShieldOf(record.Target);
        if (record.IsAttack() && passing > 0) Afflict(record, Bleed, passing);
    }
};

/// Once: an attack link of at least value 0 weakens the foe for value 1.
class ThreatenBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!AttackLinkOf(record, GetValue(0))) return;
        Afflict(record, Weak, GetValue(1));
        ClearStack();
    }
};

/// A link of at least value 0 blocks of any kind weakens the foe for value 1.
class WeakAttackBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.LinkCount >= GetValue(0)) Afflict(record, Weak, GetValue(1));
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
    const std::vector<T> links = {T::OnLink};
    auto gives = [](std::string_view stem) { return BuffRowNeeds().Queueing({std::string(stem)}); };
    BuffRowRules::Declare("Armorize", gives(HarmMore));
    BuffRowRules::Declare("Barb", gives(Bleed));
    BuffRowRules::Declare("BleedAttack", gives(Bleed).ReadsValues(1));
    BuffRowRules::Declare("Even", gives(Weak).TriggeredBy(links));
    BuffRowRules::Declare("FragileLink", gives(Fragile).ReadsValues(2).TriggeredBy(links).WithValue0AtLeast(1));
    BuffRowRules::Declare("Funnel", gives(Poison));
    BuffRowRules::Declare("Hungry", gives(Weak));
    BuffRowRules::Declare("Intimidate", gives(Weak));
    BuffRowRules::Declare("Odd", gives(HarmMore).TriggeredBy(links));
    BuffRowRules::Declare("Offensive", gives(HarmMore).ReadsValues(2).TriggeredBy(links).WithValue0AtLeast(1));
    BuffRowRules::Declare("PoisonedKnife", gives(Poison));
    BuffRowRules::Declare("PoisonousFog", gives(Poison).ReadsValues(1));
    BuffRowRules::Declare("ReboundHarmMore", gives(HarmMore).ReadsValues(1).WithValue0AtLeast(1));
    BuffRowRules::Declare("Sentry", gives(HarmMore).ReadsValues(1));
    BuffRowRules::Declare("SharpBlade", gives(Bleed).ReadsValues(1));
    BuffRowRules::Declare("TearWound", gives(Bleed));
    BuffRowRules::Declare("Threaten", gives(Weak).ReadsValues(2).TriggeredBy(links).WithValue0AtLeast(1));
    BuffRowRules::Declare("WeakAttack", gives(Weak).ReadsValues(2).TriggeredBy(links).WithValue0AtLeast(1));
}

}  // namespace game
