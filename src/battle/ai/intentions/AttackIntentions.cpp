// The enemy's blows. Each is one record with link type Attack from the enemy against the player,
// resolved like a link so that the buffs of both sides take part; the preview is the same blow
// without what execution adds on the side (shield, buffs, gold).

#include "battle/ai/intentions/IntentionFamilies.h"
#include "battle/ai/intentions/IntentionHelpers.h"
#include "battle/resolution/Percent.h"

namespace game {

namespace {

using namespace intentions;

constexpr std::string_view TempAttackStem = "TempAttack";
constexpr std::string_view CopyStem = "Copy";
constexpr std::string_view DestroyCountStem = "DestroyCount";
/// What every turn after the first adds to a lazy enemy's blow.
constexpr int LazyPerTurn = 10;

/// The counter `index` of the enemy's newest buff of a stem; 0 without the buff or the counter.
int CounterOf(Charactor& holder, std::string_view stem, size_t index) {
    BuffBase* buff = holder.Buff() ? holder.Buff()->FindBuff(stem) : nullptr;
    if (!buff || index >= buff->CollectCount().size()) return 0;
    return buff->CollectCount()[index];
}

/// A blow of IntParam[0] plus the enemy's attack.
class AttackIntention final : public IntentionBase {
public:
    static DamageInfo& Blow(Charactor& source, Charactor& target, const AIIntention& intention) {
        return AttackRecord(source, target, IntAt(intention, 0) + DataOf(source).Attack());
    }
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        return Blow(source, target, intention).ResolveDamage();
    }
    DamageInfo* PreExcute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        return Previewed(Blow(source, target, intention));
    }
};

/// A blow, and IntParam[1] shield for the enemy.
class AttackShieldIntention final : public IntentionBase {
public:
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        DamageInfo& record = AttackIntention::Blow(source, target, intention);
        record.Shield = IntAt(intention, 1);
        return record.ResolveDamage();
    }
    DamageInfo* PreExcute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        return Previewed(AttackIntention::Blow(source, target, intention));
    }
};

/// A blow that also gives the named buffs, stem i with IntParam[i + 1] stacks, to the side the
/// intention targets.
class AttackBuffIntention final : public IntentionBase {
public:
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        DamageInfo& record = AttackIntention::Blow(source, target, intention);
        QueueTargetedBuffs(record, intention, 1);
        return record.ResolveDamage();
    }
    DamageInfo* PreExcute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        return Previewed(AttackIntention::Blow(source, target, intention));
    }
};

/// The enemy strikes with its shield: the shield plus its attack.
class AttackByShieldIntention final : public IntentionBase {
public:
    static DamageInfo& Blow(Charactor& source, Charactor& target) {
        return AttackRecord(source, target, DataOf(source).Shield() + DataOf(source).Attack());
    }
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention&) override {
        return Blow(source, target).ResolveDamage();
    }
    DamageInfo* PreExcute(Charactor& source, Charactor& target, const AIIntention&) override {
        return Previewed(Blow(source, target));
    }
};

/// A blow that takes IntParam[1] gold from a player who has it, and angers the enemy (one stack
/// of TempAttack) when the player has less.
class MoneyAttackIntention final : public IntentionBase {
public:
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        DamageInfo& record = AttackIntention::Blow(source, target, intention);
        const int price = IntAt(intention, 1);
        CharactorData& player = DataOf(target);
        if (player.Gold() >= price) player.SetGold(player.Gold() - price);
        else record.AddSSBuff(TempAttackStem, 1, BuffLevel);
        return record.ResolveDamage();
    }
    DamageInfo* PreExcute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        return Previewed(AttackIntention::Blow(source, target, intention));
    }
};

/// The enemy returns the health it has lost; its attack is not added.
class PawPawIntention final : public IntentionBase {
public:
    static DamageInfo& Blow(Charactor& source, Charactor& target) {
        return AttackRecord(source, target, DataOf(source).MaxHp() - DataOf(source).Hp());
    }
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention&) override {
        return Blow(source, target).ResolveDamage();
    }
    DamageInfo* PreExcute(Charactor& source, Charactor& target, const AIIntention&) override {
        return Previewed(Blow(source, target));
    }
};

/// IntParam[0] percent of the player's maximum health, rounded up, taken past any shield.
class PercentHpAttackIntention final : public IntentionBase {
public:
    static DamageInfo& Blow(Charactor& source, Charactor& target, const AIIntention& intention) {
        DamageInfo& record = Record(source, target);
        record.LinkBlockType = EBlockType::Attack;
        record.HpDamage = Percent::CeilPct(DataOf(target).MaxHp(), IntAt(intention, 0));
        return record;
    }
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        return Blow(source, target, intention).ResolveDamage();
    }
    DamageInfo* PreExcute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        return Previewed(Blow(source, target, intention));
    }
};

/// The enemy returns what it suffered since its last turn: the damage and poison its Copy buff
/// counted as damage, the shield it saw as shield.
class CopyIntention final : public IntentionBase {
public:
    static DamageInfo& Blow(Charactor& source, Charactor& target) {
        DamageInfo& record = AttackRecord(source, target, CounterOf(source, CopyStem, 0));
        record.Shield = CounterOf(source, CopyStem, 1);
        return record;
    }
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention&) override {
        return Blow(source, target).ResolveDamage();
    }
    DamageInfo* PreExcute(Charactor& source, Charactor& target, const AIIntention&) override {
        return Previewed(Blow(source, target));
    }
};

/// A blow that grows by 10 each turn and shrinks by the blocks the player destroyed against the
/// enemy since its last turn (its DestroyCount buff; none counts 0). When those outweigh the
/// blow, the enemy heals by the difference instead.
class LazyIntention final : public IntentionBase {
public:
    static DamageInfo& Blow(Charactor& source, Charactor& target, const AIIntention& intention) {
        const int value = IntAt(intention, 0) + LazyPerTurn * Battle().TurnCount() - LazyPerTurn;
        const int destroyed = CounterOf(source, DestroyCountStem, 0);
        if (value < destroyed) {
            DamageInfo& record = Record(source, target);
            record.Cure = destroyed - value;
            return record;
        }
        return AttackRecord(source, target, value + DataOf(source).Attack() - destroyed);
    }
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        return Blow(source, target, intention).ResolveDamage();
    }
    DamageInfo* PreExcute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        return Previewed(Blow(source, target, intention));
    }
};

}  // namespace

void RegisterAttackIntentions(IntentionRegistry& registry) {
    AddIntention<AttackIntention>(registry, "Attack", IntentionNeeds().ReadsInts(1));
    AddIntention<AttackShieldIntention>(registry, "AttackShield", IntentionNeeds().ReadsInts(2));
    AddIntention<AttackBuffIntention>(registry, "AttackBuff",
                                      IntentionNeeds().ReadsInts(1).IntPerName().NamesBuffs().GivesBuffsByTarget());
    AddIntention<AttackByShieldIntention>(registry, "AttackByShield", IntentionNeeds().HolderNeeds({"ShieldChangeAI"}));
    AddIntention<MoneyAttackIntention>(registry, "MoneyAttack", IntentionNeeds().ReadsInts(2));
    AddIntention<PawPawIntention>(registry, "PawPaw", IntentionNeeds().HolderNeeds({"HurtChangeAI"}));
    AddIntention<PercentHpAttackIntention>(registry, "PercentHpAttack", IntentionNeeds().ReadsInts(1));
    AddIntention<CopyIntention>(registry, "Copy", IntentionNeeds().HolderNeeds({"Copy"}));
    AddIntention<LazyIntention>(registry, "Lazy", IntentionNeeds().ReadsInts(1).HolderNeeds({"DestroyCount", "LinkChangeAI"}));
}

}  // namespace game
