// Buffs that foul or unsettle the board: dirt dropped on it after hits, links and turns, blocks of
// one type turned to slime, the grid shuffled, a charmed block type, and the limits that take the
// player's link energy and destroyed blocks away.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"

namespace game {

namespace {

using namespace buffs;

/// A hit of the holder that gets through the shield drops a Burn block on the board.
class BurnAttackBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && HitReachesHp(record, record.Target)) BattleHooks::Instance().Pollute(1, EBlockType::Burn);
    }
};

/// Each record the row lets through drops value 0 Wound blocks on the board.
class DisturbBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record)) BattleHooks::Instance().Pollute(GetValue(0), EBlockType::Wound);
    }
};

/// Every link leaves as many Nothing blocks as it was long.
class LinkCurseBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.LinkCount > 0)
            BattleHooks::Instance().Pollute(record.LinkCount, EBlockType::Nothing);
    }
};

/// A hit larger than the shield drops a Wound block per stack on the board.
class TingleBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && HitPassesShield(record, record.Target))
            BattleHooks::Instance().Pollute(StackCount(), EBlockType::Wound);
    }
};

/// Every block of a type picked off the board turns to slime.
class RandomChangeGridBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        const BattleHooks& hooks = BattleHooks::Instance();
        if (const EBlockType type = hooks.FindRandomBlockType(); type != EBlockType::None)
            hooks.PolluteType(type, EBlockType::Slime);
    }
};

/// The board is shuffled on the player's records. Held by anyone else it stays attached, shown and
/// dispersible like any buff, and does nothing.
class InterferenceBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo&) override {
        if (IsPlayer(Target())) BattleHooks::Instance().Shuffle();
    }
};

/// The holder is charmed by one spawn type, picked again at each of its turn starts: links of that
/// type yield twice, any other link arms the holder with Battle Fury.
class CharmBuff final : public BuffBase {
public:
    EBlockType LinkType = EBlockType::None;

    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        LinkType = BattleHooks::Instance().RandomSpawnType();
    }

private:
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsTrigger(record, EBuffTriggerType::OnTurnStart)) LinkType = BattleHooks::Instance().RandomSpawnType();
    }
    void TargetDamageFilter(DamageInfo& record) override {
        if (!IsTrigger(record, EBuffTriggerType::OnLink) || LinkType == EBlockType::None) return;
        if (record.LinkBlockType == LinkType) ScaleYield(record, LinkType, 2);
        else QueueSelf(record, false, "TempAttack", 1);
    }
};

/// Once the links aimed at the holder have destroyed as many blocks as its stacks, the player's
/// link energy and destroyed blocks are gone, no link energy comes in until the holder's turn
/// ends, and the holder gains Battle Fury.
class DestroyLimitBuff final : public CountingBuff {
    void Disattach() override {
        mNoGain.Revoke();
        CountingBuff::Disattach();
    }
    void TargetDamageFilter(DamageInfo& record) override {
        if (!IsTrigger(record, EBuffTriggerType::OnLink) || IsPreview(record) || record.DestroyCount < 1) return;
        const Payout pay = AccumulatePay(Counter(), record.DestroyCount, StackCount());
        if (pay.Payouts > 0) {
            BattleHooks::Instance().ClearDestroyAndEnergy();
            mNoGain.Grant(false);
            QueueSelf(record, false, "TempAttack", 1);
        }
        SetCounter(pay.Remainder);
    }
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsTrigger(record, EBuffTriggerType::OnTurnEnd)) mNoGain.Revoke();
    }

    GrantedModifier<bool> mNoGain{modifier::GainPoint};
};

/// Time stands still for the player: its link energy and destroyed blocks are gone, and no link
/// energy comes in while the holder keeps this.
class TheWorldBuff final : public BuffBase {
    void Disattach() override {
        mNoGain.Revoke();
        BuffBase::Disattach();
    }
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        BattleHooks::Instance().ClearDestroyAndEnergy();
        mNoGain.Grant(false);
    }
    GrantedModifier<bool> mNoGain{modifier::GainPoint};
};

/// Value 0 more link energy a turn, paid for with value 1 dirt blocks of one kind on each record
/// the row lets through.
template <EBlockType Dirt>
class DirtyCoreBuff final : public ModifierBuff {
    void Grant() override { mEnergy.Grant(GetValue(0)); }
    void Revoke() override { mEnergy.Revoke(); }
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record)) BattleHooks::Instance().Pollute(GetValue(1), Dirt);
    }
    GrantedModifier<int> mEnergy{modifier::MaxEnergy};
};

using BurnCoreBuff = DirtyCoreBuff<EBlockType::Burn>;
using WoundCoreBuff = DirtyCoreBuff<EBlockType::Wound>;

}  // namespace

void RegisterBoardControlBuffs(BuffRegistry& registry) {
    registry.Add<BurnAttackBuff>("BurnAttack");
    registry.Add<DisturbBuff>("Disturb");
    registry.Add<LinkCurseBuff>("LinkCurse");
    registry.Add<TingleBuff>("Tingle");
    registry.Add<RandomChangeGridBuff>("RandomChangeGrid");
    registry.Add<InterferenceBuff>("Interference");
    registry.Add<CharmBuff>("Charm");
    registry.Add<DestroyLimitBuff>("DestroyLimit");
    registry.Add<TheWorldBuff>("TheWorld");
    registry.Add<BurnCoreBuff>("BurnCore");
    registry.Add<WoundCoreBuff>("WoundCore");

    using T = EBuffTriggerType;
    // Once a turn: on every record the board would fill up with dirt.
    const std::vector<T> onceATurn = {T::OnTurnStart, T::OnTurnEnd};
    BuffRowRules::Declare("Disturb", BuffRowNeeds().ReadsValues(1).TriggeredBy(onceATurn));
    BuffRowRules::Declare("RandomChangeGrid", BuffRowNeeds().TriggeredBy(onceATurn));
    for (const char* stem : {"BurnCore", "WoundCore"})
        BuffRowRules::Declare(stem, BuffRowNeeds().ReadsValues(2).TriggeredBy(onceATurn));
    // It shuffles previews too, so no record a preview makes may reach it.
    BuffRowRules::Declare("Interference", BuffRowNeeds().TriggeredBy({T::OnBattleStart, T::OnTurnStart, T::OnTurnEnd}));
    BuffRowRules::Declare("LinkCurse", BuffRowNeeds().TriggeredBy({T::OnLink}));
    // It sorts the records it needs itself: turn starts and links, or turn ends and links.
    BuffRowRules::Declare("Charm", BuffRowNeeds().TriggeredBy({T::OnBattle}));
    BuffRowRules::Declare("DestroyLimit", BuffRowNeeds().TriggeredBy({T::OnBattle}).GivenWithStacks());
    // Link energy stays shut off until it goes, so it must go.
    BuffRowRules::Declare("TheWorld", BuffRowNeeds().TriggeredBy(onceATurn).CountingTurns());
}

}  // namespace game
