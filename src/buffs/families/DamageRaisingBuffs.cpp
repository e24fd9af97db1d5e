// Buffs that raise or reshape what the holder's own records deal: flat and per-block bonuses,
// multipliers, the first attack and every n-th attack, heals turned into blows, the drain of the
// foe's energy, a doubled link and a bomb that goes off on the last turn of its countdown.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

using namespace buffs;

/// Dirt blocks, Wound to Web, which the curse turns into blows.
bool IsDirt(EBlockType type) { return type >= EBlockType::Wound && type <= EBlockType::Web; }

/// Every block the link destroyed deals value 1 more.
class AmplifierBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        int total = 0;
        for (const auto& [type, count] : record.DestroyBlockDict) total += count;
        if (total > 0) record.EndDamage += total * GetValue(1);
    }
};

/// Against an elite the blow past the shield is the stacks in percent of the elite's maximum
/// health, whatever earlier buffs made it; the hit itself still lands on top.
class BattleWillBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        const CharactorData* foe = record.Target ? record.Target->Data() : nullptr;
        if (foe && foe->UnitType == EUnitType::Elite) record.HpDamage = Percent::FloorPct(foe->MaxHp(), StackCount());
    }
};

/// Every dirt block the link destroyed deals the stacks in damage.
class CurseAttackBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        for (const auto& [type, count] : record.DestroyBlockDict)
            if (IsDirt(type)) record.EndDamage += StackCount() * count;
    }
};

/// Value 0 percent less shield, and value 1 times the damage.
class ExtremeOffenseBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        record.Shield = Percent::FloorPct(int(Percent::Whole) - GetValue(0), record.Shield);
        record.EndDamage *= GetValue(1);
    }
};

/// A face and nothing behind it.
class FakeFaceBuff final : public BuffBase {};

/// The holder's first attack of each battle deals the stacks more; previews show it until then.
class FirstAttackBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsTrigger(record, EBuffTriggerType::OnBattleStart)) {
            if (!Enable()) SetEnable(true);
            return;
        }
        if (!Enable() || !record.IsAttack()) return;
        record.EndDamage += StackCount();
        if (!IsPreview(record)) SetEnable(false);
    }
};

/// Every heal of the holder strikes its foe for the same share of the foe's maximum health as it
/// restored of the holder's; from level 2 the blow passes the shield. A heal with no foe as its
/// target (a rest, the heal after a won battle) strikes no one.
class HolyLightBuff final : public BuffBase {
    std::string GetDesc() const override { return DescByLevel(*this); }
    void SourceDamageFilter(DamageInfo& record) override {
        if (record.Cure <= 0 || record.Target == record.Source || !record.Source || !record.Target) return;
        const CharactorData& self = *record.Source->Data();
        if (self.MaxHp() <= 0) return;
        const int healed = self.Hp() + record.Cure > self.MaxHp() ? self.MaxHp() - self.Hp() : record.Cure;
        const float share = float(healed) / float(self.MaxHp());
        const int bonus = Percent::CheckedFloor(share * float(record.Target->Data()->MaxHp()));
        if (Level() == 1) record.EndDamage += bonus;
        else record.HpDamage += bonus;
    }
};

/// Every gated record deals value 0 more per stack.
class LinkDamageBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override { record.EndDamage += StackCount() * GetValue(0); }
};

/// Attacks drain the foe's block energy, the stacks per linked block, and deal what they drained.
class ManaDamageBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!record.IsAttack() || !record.Target || !record.Target->Data()) return;
        CharactorData& foe = *record.Target->Data();
        const int wanted = std::max(1, record.LinkCount) * StackCount();
        const int drained = std::clamp(foe.Energy(), 0, std::max(0, wanted));
        if (!IsPreview(record)) foe.SetEnergy(foe.Energy() - drained);
        record.EndDamage += drained;
    }
};

/// Power blocks in the link yield value 0 times over, and every destroyed type gains what that
/// adds, as the power bonus would.
class PowerEvolutionBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        const int power = record.CountOf(EBlockType::Power);
        const int extra = power * GetValue(0) - power;
        if (extra == 0) return;
        const int attack = HasHolder() ? Target()->Data()->Attack() : 0;
        for (const auto& [type, count] : record.DestroyBlockDict) AddYield(record, type, extra, attack);
    }
};

/// Every gated record strikes for the stacks more.
class PreemptionBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        record.OriginalDamage += StackCount();
        record.EndDamage += StackCount();
    }
};

/// The holder burns itself for the stacks, and its blow becomes value 0 per stack.
class SelfIgniteBuff final : public BuffBase {
    std::string GetDesc() const override { return DescWith(*this, {StackCount(), GetValue(0) * StackCount()}); }
    void SourceDamageFilter(DamageInfo& record) override {
        const int blow = GetValue(0) * StackCount();
        record.SelfDamage += StackCount();
        record.OriginalDamage = blow;
        record.EndDamage += blow;
    }
};

/// Doubles what a link yields by its type and the length later buffs of the pass read; each stack
/// doubles one link.
class TempLinkDoubleBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (record.LinkCount <= 0) return;
        switch (record.LinkBlockType) {
            case EBlockType::Attack:
                record.OriginalDamage *= 2;
                record.EndDamage *= 2;
                break;
            case EBlockType::Shield: record.Shield *= 2; break;
            case EBlockType::Power: record.Power *= 2; break;
            case EBlockType::Energy: record.Energy *= 2; break;
            case EBlockType::Poison: record.Poison *= 2; break;
            case EBlockType::Sacrifice: record.Sacrifice *= 2; break;
            case EBlockType::Cure: record.Cure *= 2; break;
            case EBlockType::MaxType:
                for (int* field : {&record.OriginalDamage, &record.EndDamage, &record.Shield, &record.Cure, &record.Power,
                                   &record.Poison, &record.Sacrifice, &record.Energy})
                    *field *= 2;
                break;
            default: break;
        }
        record.LinkCount *= 2;
        if (!IsPreview(record)) Stack(-1);
    }
};

/// Every stacks-th attack link deals value 0 times as much; a preview shows the coming link's
/// multiplier without counting it.
class ThirdBashBuff final : public BuffBase {
public:
    std::string GetDesc() const override { return DescWith(*this, {StackCount(), GetValue(0)}); }
    void Attach(Charactor* source, Charactor* target) override {
        InitCollect(1);
        BuffBase::Attach(source, target);
    }
    void Disattach() override {
        SetCollect(0, 0);
        BuffBase::Disattach();
    }

private:
    void SourceDamageFilter(DamageInfo& record) override {
        if (record.LinkBlockType != EBlockType::Attack || CollectCount().empty()) return;
        const NthStep step = CountTowards(CollectCount()[0], StackCount(), NthRule::Equal);
        if (step.Fires) record.EndDamage *= GetValue(0);
        if (!IsPreview(record)) SetCollect(0, step.Count);
    }
};

/// On the last turn of its countdown every record of the holder deals the stacks more.
class TurnBombBuff final : public BuffBase {
    static constexpr int LastTurn = 1;
    void SourceDamageFilter(DamageInfo& record) override {
        if (CD() == LastTurn) record.EndDamage += StackCount();
    }
};

/// A record that gains shield also strikes, value 0 per stack.
class UnstoppableBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (record.Shield > 0) record.EndDamage += GetValue(0) * StackCount();
    }
};

}  // namespace

void RegisterDamageRaisingBuffs(BuffRegistry& registry) {
    registry.Add<AmplifierBuff>("Amplifier");
    registry.Add<BattleWillBuff>("BattleWill");
    registry.Add<CurseAttackBuff>("CurseAttack");
    registry.Add<ExtremeOffenseBuff>("ExtremeOffense");
    registry.Add<FakeFaceBuff>("FakeFace");
    registry.Add<FirstAttackBuff>("FirstAttack");
    registry.Add<HolyLightBuff>("HolyLight");
    registry.Add<LinkDamageBuff>("LinkDamage");
    registry.Add<ManaDamageBuff>("ManaDamage");
    registry.Add<PowerEvolutionBuff>("PowerEvolution");
    registry.Add<PreemptionBuff>("Preemption");
    registry.Add<SelfIgniteBuff>("SelfIgnite");
    registry.Add<TempLinkDoubleBuff>("TempLinkDouble");
    registry.Add<ThirdBashBuff>("ThirdBash");
    registry.Add<TurnBombBuff>("TurnBomb");
    registry.Add<UnstoppableBuff>("Unstoppable");

    using T = EBuffTriggerType;
    const std::vector<T> links = {T::OnLink};
    // Dirt and destroyed-block sums exist only on links.
    BuffRowRules::Declare("Amplifier", BuffRowNeeds().ReadsValues(2).TriggeredBy(links));
    BuffRowRules::Declare("CurseAttack", BuffRowNeeds().TriggeredBy(links));
    BuffRowRules::Declare("ExtremeOffense", BuffRowNeeds().ReadsValues(2));
    // Re-arming needs the battle-start record, which only a trigger covering every record lets in.
    BuffRowRules::Declare("FirstAttack", BuffRowNeeds().TriggeredBy({T::OnBattle}));
    BuffRowRules::Declare("LinkDamage", BuffRowNeeds().ReadsValues(1));
    BuffRowRules::Declare("PowerEvolution", BuffRowNeeds().ReadsValues(1).TriggeredBy(links).ValueNot(0, 1));
    BuffRowRules::Declare("SelfIgnite", BuffRowNeeds().ReadsValues(1));
    BuffRowRules::Declare("TempLinkDouble", BuffRowNeeds().StackingAs(AddingStacks).TriggeredBy(links));
    BuffRowRules::Declare("ThirdBash", BuffRowNeeds().ReadsValues(1));
    BuffRowRules::Declare("TurnBomb", BuffRowNeeds().CountingTurns());
    BuffRowRules::Declare("Unstoppable", BuffRowNeeds().ReadsValues(1));
}

}  // namespace game
