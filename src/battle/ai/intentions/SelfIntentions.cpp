// What the enemy does to itself and to the two sides' attributes and buffs, with a record (a cure,
// buffs, a shield) or directly through the attribute setters (poison doubled, health drained or
// exchanged).

#include "battle/ai/intentions/IntentionFamilies.h"
#include "battle/ai/intentions/IntentionHelpers.h"

#include <utility>

namespace game {

namespace {

using namespace intentions;

constexpr std::string_view PoisonStem = "Poison";
const std::string EnemyBuffSound = "EnemyBuff";
const std::string DebuffSound = "Debuff";
const std::string PoisonSound = "Poison";

/// The enemy heals half its health, rounded down.
class CureHalfIntention final : public IntentionBase {
public:
    static DamageInfo& Cure(Charactor& source, Charactor& target) {
        DamageInfo& record = Record(source, target);
        record.Cure = DataOf(source).Hp() / 2;
        return record;
    }
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention&) override {
        return Cure(source, target).ResolveDamage();
    }
    DamageInfo* PreExcute(Charactor& source, Charactor& target, const AIIntention&) override {
        return Previewed(Cure(source, target));
    }
};

/// Buffs, stem i with IntParam[i] stacks (1 where the list is short), on the player for TargetType
/// Player and on the enemy itself otherwise.
class AddBuffIntention final : public IntentionBase {
public:
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        DamageInfo& record = Record(source, target);
        bool toEnemy = false;
        for (size_t i = 0; i < intention.StringParam.size(); ++i) {
            const std::string& stem = intention.StringParam[i];
            const int stacks = i < intention.IntParam.size() ? intention.IntParam[i] : 1;
            if (intention.TargetType == ECharactorType::Player) {
                record.AddSTBuff(stem, stacks, BuffLevel);
            } else {
                record.AddSSBuff(stem, stacks, BuffLevel);
                toEnemy = true;
            }
        }
        PlaySound(toEnemy ? EnemyBuffSound : DebuffSound);
        return record.ResolveDamage();
    }
};

/// IntParam[0] shield for the enemy, and the named buffs (stem i with IntParam[i + 1] stacks) for
/// the side the intention targets.
class ShieldBuffIntention final : public IntentionBase {
public:
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        DamageInfo& record = Record(source, target);
        record.LinkBlockType = EBlockType::Shield;
        record.Shield = IntAt(intention, 0);
        QueueTargetedBuffs(record, intention, 1);
        return record.ResolveDamage();
    }
};

/// The player's poison doubles, within the stack cap. The sound plays even when the player
/// carries no poison: the enemy's spell is heard though it finds nothing to feed on.
class DoublePoisonIntention final : public IntentionBase {
public:
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        if (BuffBase* poison = target.Buff() ? target.Buff()->FindBuff(PoisonStem) : nullptr)
            poison->Stack(poison->StackCount());
        PlaySound(PoisonSound);
        return IntentionBase::Excute(source, target, intention);
    }
};

/// The enemy drains IntParam[0] health from the player, shield or not.
class ErosionIntention final : public IntentionBase {
public:
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        const int amount = IntAt(intention, 0);
        DataOf(target).SetHp(DataOf(target).Hp() - amount);
        DataOf(source).SetHp(DataOf(source).Hp() + amount);
        return IntentionBase::Excute(source, target, intention);
    }
};

/// An enemy worse off than the player trades health with it, then shields likewise; the enemy's
/// value is set first.
class SunderIntention final : public IntentionBase {
public:
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        CharactorData& enemy = DataOf(source);
        CharactorData& player = DataOf(target);
        if (enemy.Hp() < player.Hp()) {
            const int enemyHp = enemy.Hp();
            enemy.SetHp(player.Hp());
            player.SetHp(enemyHp);
        }
        if (enemy.Shield() < player.Shield()) {
            const int enemyShield = enemy.Shield();
            enemy.SetShield(player.Shield());
            player.SetShield(enemyShield);
        }
        return IntentionBase::Excute(source, target, intention);
    }
};

}  // namespace

void RegisterSelfIntentions(IntentionRegistry& registry) {
    AddIntention<CureHalfIntention>(registry, "CureHalf");
    AddIntention<AddBuffIntention>(registry, "AddBuff", IntentionNeeds().NamesBuffs());
    AddIntention<ShieldBuffIntention>(registry, "ShieldBuff",
                                      IntentionNeeds().ReadsInts(1).IntPerName().NamesBuffs().GivesBuffsByTarget());
    AddIntention<DoublePoisonIntention>(registry, "DoublePoison");
    AddIntention<ErosionIntention>(registry, "Erosion", IntentionNeeds().ReadsInts(1));
    AddIntention<SunderIntention>(registry, "Sunder");
}

}  // namespace game
