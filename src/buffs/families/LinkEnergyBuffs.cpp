// Buffs that pay the player in link energy or destroyed blocks: at once, for a big action, each
// turn, against strong foes, once enough links, attack links or reshuffles have come together,
// and for every change of the holder's energy.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"
#include "shell/core/EventName.h"

namespace game {

namespace {

using namespace buffs;

/// Value 0 link energy on the next record the row lets through, once.
class CollectEnergyBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo&) override {
        BattleHooks::Instance().AddLinkEnergy(GetValue(0));
        ClearStack();
    }
};

/// A player's action that destroys at least value 0 blocks pays value 1 link energy, once.
class ClearRewardEnergyBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPlayer(record.Source) || record.DestroyCount < GetValue(0)) return;
        BattleHooks::Instance().AddLinkEnergy(GetValue(1));
        ClearStack();
    }
};

/// Link energy by the stacks on each of the player's records the row lets through.
class LaunchBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && IsPlayer(record.Source)) BattleHooks::Instance().AddLinkEnergy(StackCount());
    }
};

/// One more link energy on each record the row lets through while the foe is an elite or a boss.
class NeckRingBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (StrongFoe(record)) BattleHooks::Instance().AddLinkEnergy(1);
    }
    static bool StrongFoe(const DamageInfo& record) {
        const Charactor* foe = BattleHooks::Instance().Foe();
        if (!foe) foe = IsEnemy(record.Target) ? record.Target : IsEnemy(record.Source) ? record.Source : nullptr;
        if (!foe || !foe->Data()) return false;
        return foe->Data()->UnitType == EUnitType::Elite || foe->Data()->UnitType == EUnitType::Boss;
    }
};

/// Gathers link lengths; once they reach the stacks, pays a link energy for every stacks' worth
/// and goes.
class LinkPointBuff final : public CountingBuff {
    void SourceDamageFilter(DamageInfo& record) override {
        if (StackCount() < 1) return;
        const Payout pay = AccumulatePay(Counter(), record.LinkCount, StackCount());
        if (pay.Payouts == 0) {
            SetCounter(pay.Remainder);
            return;
        }
        BattleHooks::Instance().AddLinkEnergy(pay.Payouts);
        ClearStack();
    }
};

/// Every stacks-th attack link pays a link energy. The count is written to the save record when a
/// battle starts and ends.
class RepeatAttackPointBuff final : public CountingBuff {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsTrigger(record, EBuffTriggerType::OnBattleStart) || IsTrigger(record, EBuffTriggerType::OnBattleEnd))
            SaveCollect();
        if (!IsTrigger(record, EBuffTriggerType::OnLink) || IsPreview(record) || !LinkIs(record, EBlockType::Attack))
            return;
        const Payout pay = AccumulatePay(Counter(), 1, StackCount());
        if (pay.Payouts > 0) BattleHooks::Instance().AddLinkEnergy(pay.Payouts);
        SetCounter(pay.Remainder);
    }
};

/// Every stacks-th time the discard pile is shuffled back into the draw pile pays a link energy.
class SundialBuff final : public CountingBuff {
public:
    void Attach(Charactor* source, Charactor* target) override {
        CountingBuff::Attach(source, target);
        Listen(EventName::OnShuffle, this, &SundialBuff::OnShuffle);
    }
    void Disattach() override {
        StopListening(EventName::OnShuffle, this, &SundialBuff::OnShuffle);
        CountingBuff::Disattach();
    }

private:
    void OnShuffle(const EventArg&) {
        const Payout pay = AccumulatePay(Counter(), 1, StackCount());
        if (pay.Payouts > 0) BattleHooks::Instance().AddLinkEnergy(pay.Payouts);
        SetCounter(pay.Remainder);
    }
};

/// Every change of the holder's energy, whatever its size, adds destroyed blocks: the stacks it
/// was given with.
class TransformerBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        mBlocks = StackCount();
        if (HasHolder()) Listen(EventName::AttrChange, this, &TransformerBuff::OnEnergyChange);
    }
    void Disattach() override {
        StopListening(EventName::AttrChange, this, &TransformerBuff::OnEnergyChange);
        BuffBase::Disattach();
    }

private:
    void OnEnergyChange(const EventArg& arg) {
        if (!HasHolder() || arg.Get<EAttrType>(1) != EAttrType::Energy) return;
        if (arg.Get<ECharactorType>(0) == Target()->Type()) BattleHooks::Instance().AddDestroyCount(mBlocks);
    }
    int mBlocks = 0;
};

}  // namespace

void RegisterLinkEnergyBuffs(BuffRegistry& registry) {
    registry.Add<CollectEnergyBuff>("CollectEnergy");
    registry.Add<ClearRewardEnergyBuff>("ClearRewardEnergy");
    registry.Add<LaunchBuff>("Launch");
    registry.Add<NeckRingBuff>("NeckRing");
    registry.Add<LinkPointBuff>("LinkPoint");
    registry.Add<RepeatAttackPointBuff>("RepeatAttackPoint");
    registry.Add<SundialBuff>("Sundial");
    registry.Add<TransformerBuff>("Transformer");

    using T = EBuffTriggerType;
    // These pay on previews as well, so no record a preview makes may reach them.
    BuffRowRules::Declare("CollectEnergy", BuffRowNeeds().ReadsValues(1).KeptFromPreviews());
    BuffRowRules::Declare("ClearRewardEnergy", BuffRowNeeds().ReadsValues(2).KeptFromPreviews());
    BuffRowRules::Declare("NeckRing", BuffRowNeeds().KeptFromPreviews());
    BuffRowRules::Declare("LinkPoint", BuffRowNeeds().TriggeredBy({T::OnLink}).GivenWithStacks());
    BuffRowRules::Declare("Sundial", BuffRowNeeds().GivenWithStacks());
    // Once a turn: on every record it would pay again.
    BuffRowRules::Declare("Launch", BuffRowNeeds().TriggeredBy({T::OnTurnStart, T::OnTurnEnd}));
    // It needs the battle's start and end as well as the links.
    BuffRowRules::Declare("RepeatAttackPoint", BuffRowNeeds().TriggeredBy({T::OnBattle}).GivenWithStacks());
}

}  // namespace game
