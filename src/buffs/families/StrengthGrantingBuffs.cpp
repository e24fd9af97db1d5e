// Buffs through which the holder grants itself strength when it acts: temporary attack, strength,
// dexterity, thorns or carried-over power, on links of a type and length, on cleared boards, on its
// turns or at battle start. Some are used up by their one grant. What they grant lands when the
// record resolves, so previews, whose queues are dropped, gain nothing.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/ConfigRows.h"
#include "shell/config/GameConst.h"

#include <algorithm>

namespace game {

namespace {

using namespace buffs;

constexpr std::string_view TempAttackStem = "TempAttack";
constexpr std::string_view ExtraHarmStem = "ExtraHarm";
constexpr std::string_view ShieldBonusStem = "ShieldBonus";
constexpr std::string_view ThornsStem = "Thorns";
constexpr std::string_view LastPowerStem = "LastPower";

/// Blocks on the whole board: a record that destroyed this many cleared it.
constexpr int BoardBlocks = GameConst::BlockGridX * GameConst::BlockGridY;

bool LinkIs(const DamageInfo& record, EBlockType type, int minLength) {
    return record.LinkBlockType == type && record.LinkCount >= minLength;
}

/// Queues a grant for the holder, which is the source of every record its source pass sees.
void Grant(DamageInfo& record, std::string_view stem, int stacks) { QueueSelf(record, true, stem, stacks); }

/// Shield links at least as long as the stacks grant a point of dexterity.
class AgileBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (LinkIs(record, EBlockType::Shield, StackCount())) Grant(record, ShieldBonusStem, 1);
    }
};

/// Clearing the whole board grants value 0 attack per stack for the battle.
class AllClearPowerBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.DestroyCount == BoardBlocks)
            Grant(record, TempAttackStem, GetValue(0) * StackCount());
    }
};

/// Value 0 attack per stack for the battle, on every gated record.
class ArmedBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record)) Grant(record, TempAttackStem, GetValue(0) * StackCount());
    }
};

/// Once: an attack link of value 0 or more grants value 1 strength.
class AttackPreferBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!LinkIs(record, EBlockType::Attack, GetValue(0))) return;
        Grant(record, ExtraHarmStem, GetValue(1));
        ClearStack();
    }
};

/// Every attack of the holder grants it a point of attack for the battle.
class BearAttackBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (record.IsAttack()) Grant(record, TempAttackStem, 1);
    }
};

/// Two attack links in a row, the second value 0 or longer, grant value 1 strength; any other
/// record between them breaks the chain.
class ChargeBuff final : public BuffBase {
public:
    void Reset() override {
        BuffBase::Reset();
        mLastLink = EBlockType::None;
    }

private:
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        if (LinkIs(record, EBlockType::Attack, GetValue(0)) && mLastLink == EBlockType::Attack)
            Grant(record, ExtraHarmStem, GetValue(1));
        mLastLink = record.LinkBlockType;
    }

    EBlockType mLastLink = EBlockType::None;
};

/// Once: destroying value 0 blocks or more in one record grants value 1 attack for the battle.
class DivinePowerBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || record.DestroyCount < GetValue(0)) return;
        Grant(record, TempAttackStem, GetValue(1));
        ClearStack();
    }
};

/// Each attack takes a point of dexterity from the foe per linked block (one without a link) and
/// gives it to the holder.
class EnergyTransferBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (record.LinkBlockType != EBlockType::Attack) return;
        const int moved = std::max(1, record.LinkCount);
        Grant(record, ShieldBonusStem, moved);
        QueueOpponent(record, true, ShieldBonusStem, -moved);
    }
};

/// Clearing the whole board doubles the holder's attack for the battle.
class GridClearPickBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || record.DestroyCount < BoardBlocks || !HasHolder()) return;
        Grant(record, TempAttackStem, Target()->Data()->Attack());
    }
};

/// On every gated record the holder queues itself the stacks of `Granted`, or value 0 of it, or
/// value 0 per stack. Previews gain nothing.
enum class GrantSize { Stacks, Value, ValuePerStack };
template <const std::string_view& Granted, GrantSize Size, bool SkipPreviews = true>
class SteadyGrantBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (SkipPreviews && IsPreview(record)) return;
        const int stacks = Size == GrantSize::Stacks ? StackCount()
                           : Size == GrantSize::Value ? GetValue(0)
                                                      : GetValue(0) * StackCount();
        Grant(record, Granted, stacks);
    }
};

using GrowAttackBuff = SteadyGrantBuff<TempAttackStem, GrantSize::Stacks>;
using GrowingThornBuff = SteadyGrantBuff<ThornsStem, GrantSize::Value>;
using PowerBuff = SteadyGrantBuff<ExtraHarmStem, GrantSize::ValuePerStack>;
using TrebuchetBuff = SteadyGrantBuff<TempAttackStem, GrantSize::Stacks>;
using StartExtraHarmBuff = SteadyGrantBuff<ExtraHarmStem, GrantSize::Stacks, false>;
using StartShieldBonusBuff = SteadyGrantBuff<ShieldBonusStem, GrantSize::Stacks, false>;
using StartThornsBuff = SteadyGrantBuff<ThornsStem, GrantSize::Stacks, false>;

/// Once: a power link of value 0 or more carries value 1 power over to every later link.
class PowerPreferBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!LinkIs(record, EBlockType::Power, GetValue(0))) return;
        Grant(record, LastPowerStem, GetValue(1));
        ClearStack();
    }
};

/// Against an elite the holder has a point more attack for that battle. It is given at most once a
/// battle and taken back when the battle ends, so a buff that outlives battles never piles it up.
class SlingshotBuff final : public BuffBase {
public:
    void Disattach() override {
        TakeBack();
        BuffBase::Disattach();
    }
    void ResetBattleStatus() override { TakeBack(); }

private:
    static constexpr int Point = 1;

    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || mAttack.Applied() != 0 || !FacingElite()) return;
        mAttack.Add(Target(), Point);
    }
    static bool FacingElite() {
        const Charactor* enemy = BattleHooks::Instance().CurrentEnemy();
        if (!enemy || !enemy->Data()) return false;
        const EnemyConfig* row = ConfigManager::Instance().Enemy.Find(enemy->Data()->CharactorID);
        return row && row->UnitType() == EUnitType::Elite;
    }
    void TakeBack() {
        if (HasHolder()) mAttack.Undo(Target());
        else mAttack.Forget();
    }

    AppliedAttribute mAttack{&CharactorData::Attack, &CharactorData::SetAttack};
};

/// Any link at least as long as the stacks grants value 0 strength.
class StongBuff final : public BuffBase {
    std::string GetDesc() const override { return DescWith(*this, {StackCount(), GetValue(0)}); }
    void SourceDamageFilter(DamageInfo& record) override {
        if (record.LinkCount >= StackCount()) Grant(record, ExtraHarmStem, GetValue(0));
    }
};

/// Counts the blocks the foe links against the holder between two of its turn starts; a turn
/// start after fewer than the stacks grants a point of attack for the battle.
class TargetBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        InitCollect(1);
        BuffBase::Attach(source, target);
    }

private:
    int Count() const { return CollectCount().empty() ? 0 : CollectCount()[0]; }
    void TargetDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.LinkCount > 0) SetCollect(0, Count() + record.LinkCount);
    }
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsTrigger(record, EBuffTriggerType::OnTurnStart)) return;
        if (Count() < StackCount()) Grant(record, TempAttackStem, 1);
        SetCollect(0, 0);
    }
};

/// A power link at least as long as the stacks grants a point of attack for the battle.
class WarDrumBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && LinkIs(record, EBlockType::Power, StackCount()))
            Grant(record, TempAttackStem, 1);
    }
};

/// Once: destroying value 0 blocks or more in one record shakes off every dispersible buff of the
/// holder and grants value 1 strength.
class WarRoarBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || record.DestroyCount < GetValue(0)) return;
        if (BuffGroup* group = record.Source ? record.Source->Buff() : nullptr) group->DisperseBuff();
        if (GetValue(1) > 0) Grant(record, ExtraHarmStem, GetValue(1));
        // A dispersible row would have been taken away with the rest.
        if (Group()) ClearStack();
    }
};

}  // namespace

void RegisterStrengthGrantingBuffs(BuffRegistry& registry) {
    registry.Add<AgileBuff>("Agile");
    registry.Add<AllClearPowerBuff>("AllClearPower");
    registry.Add<ArmedBuff>("Armed");
    registry.Add<AttackPreferBuff>("AttackPrefer");
    registry.Add<BearAttackBuff>("BearAttack");
    registry.Add<ChargeBuff>("Charge");
    registry.Add<DivinePowerBuff>("DivinePower");
    registry.Add<EnergyTransferBuff>("EnergyTransfer");
    registry.Add<GridClearPickBuff>("GridClearPick");
    registry.Add<GrowAttackBuff>("GrowAttack");
    registry.Add<GrowingThornBuff>("GrowingThorn");
    registry.Add<PowerBuff>("Power");
    registry.Add<PowerPreferBuff>("PowerPrefer");
    registry.Add<SlingshotBuff>("Slingshot");
    registry.Add<StartExtraHarmBuff>("StartExtraHarm");
    registry.Add<StartShieldBonusBuff>("StartShieldBonus");
    registry.Add<StartThornsBuff>("StartThorns");
    registry.Add<StongBuff>("Stong");
    registry.Add<TargetBuff>("Target");
    registry.Add<TrebuchetBuff>("Trebuchet");
    registry.Add<WarDrumBuff>("WarDrum");
    registry.Add<WarRoarBuff>("WarRoar");

    using T = EBuffTriggerType;
    const std::vector<T> links = {T::OnLink};
    // Once a turn or once a battle, never on every record: each gated record grants again.
    const std::vector<T> onceAWhile = {T::OnBattleStart, T::OnTurnStart, T::OnTurnEnd};
    BuffRowRules::Declare("Agile", BuffRowNeeds().TriggeredBy(links));
    BuffRowRules::Declare("AllClearPower", BuffRowNeeds().ReadsValues(1).TriggeredBy(links));
    BuffRowRules::Declare("Armed", BuffRowNeeds().ReadsValues(1).TriggeredBy(onceAWhile));
    BuffRowRules::Declare("AttackPrefer", BuffRowNeeds().ReadsValues(2).TriggeredBy(links).ValueAtLeast(0, 1));
    BuffRowRules::Declare("Charge", BuffRowNeeds().ReadsValues(2).TriggeredBy(links));
    BuffRowRules::Declare("DivinePower", BuffRowNeeds().ReadsValues(2).TriggeredBy(links));
    BuffRowRules::Declare("GridClearPick", BuffRowNeeds().TriggeredBy(links));
    BuffRowRules::Declare("GrowAttack", BuffRowNeeds().TriggeredBy(onceAWhile));
    BuffRowRules::Declare("GrowingThorn", BuffRowNeeds().ReadsValues(1).TriggeredBy(onceAWhile));
    BuffRowRules::Declare("Power", BuffRowNeeds().ReadsValues(1).TriggeredBy(onceAWhile));
    BuffRowRules::Declare("PowerPrefer", BuffRowNeeds().ReadsValues(2).TriggeredBy(links).ValueAtLeast(0, 1));
    BuffRowRules::Declare("Slingshot", BuffRowNeeds().TriggeredBy(onceAWhile));
    for (const char* stem : {"StartExtraHarm", "StartShieldBonus", "StartThorns"})
        BuffRowRules::Declare(stem, BuffRowNeeds().TriggeredBy({T::OnBattleStart}));
    BuffRowRules::Declare("Stong", BuffRowNeeds().ReadsValues(1).TriggeredBy(links));
    // Counts the foe's links in its target pass and pays at its own turn starts.
    BuffRowRules::Declare("Target", BuffRowNeeds().TriggeredBy({T::OnBattle}));
    BuffRowRules::Declare("Trebuchet", BuffRowNeeds().TriggeredBy(onceAWhile));
    BuffRowRules::Declare("WarDrum", BuffRowNeeds().TriggeredBy(links));
    BuffRowRules::Declare("WarRoar", BuffRowNeeds().ReadsValues(2).TriggeredBy(links).KeptThroughDispersal());
}

}  // namespace game
