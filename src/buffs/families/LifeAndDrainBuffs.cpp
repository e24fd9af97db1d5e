// Buffs that heal their holder, move its maximum HP or let it drain its foe: healing on its own
// records, by dirt destroyed or at low health, health stolen from blows, a turn back of health
// after a countdown, and maximum HP for kills.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Utility.h"

namespace game {

namespace {

using namespace buffs;

int MaxHpOf(const Charactor* side) { return side && side->Data() ? side->Data()->MaxHp() : 0; }
bool TargetIs(const DamageInfo& record, EUnitType kind) {
    return record.Target && record.Target->Data() && record.Target->Data()->UnitType == kind;
}

/// Each of the holder's records heals it by the stacks.
class BattleBlessBuff : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override { record.Cure += StackCount(); }
};
/// The same healing, which its row keeps for the battle's end.
class BattleEndCureBuff final : public BattleBlessBuff {};

/// Once: a link of at least value 0 sacrifice blocks heals value 1 percent of maximum HP.
class BeliefBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (record.LinkBlockType != EBlockType::Sacrifice || record.LinkCount < GetValue(0)) return;
        record.Cure += Percent::FloorPct(MaxHpOf(record.Source), GetValue(1));
        ClearStack();
    }
};

/// A sacrifice link as long as the stacks gives the holder a stack of drain per block linked.
class BloodthirstyBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || record.LinkBlockType != EBlockType::Sacrifice || record.LinkCount < StackCount()) return;
        QueueSelf(record, true, "SuckBlood", record.LinkCount);
    }
};

/// Facing an elite, the holder's maximum HP grows by value 0 for that battle; its health does not
/// grow with it, and the battle's end takes the gain back.
class BraveHeartBuff final : public BuffBase {
public:
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || !HasHolder() || !FightingAnElite()) return;
        ChangeHeldMaxHp(Target(), GetValue(0), false);
        mGained += GetValue(0);
    }
    void ResetBattleStatus() override { TakeBack(); }
    void Disattach() override {
        TakeBack();
        BuffBase::Disattach();
    }

private:
    static bool FightingAnElite() {
        const Charactor* enemy = BattleEnemy();
        if (!enemy || !enemy->Data()) return false;
        const EnemyConfig* row = ConfigManager::Instance().Enemy.Find(enemy->Data()->CharactorID);
        return row && row->UnitType() == EUnitType::Elite;
    }
    void TakeBack() {
        if (HasHolder()) ChangeHeldMaxHp(Target(), -mGained, false);
        mGained = 0;
    }

    int mGained = 0;
};

/// Healing whenever a target is announced complete; nothing in the game announces one yet.
class CompleteCureBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        Listen(EventName::OnTargetComplete, this, &CompleteCureBuff::OnTargetComplete);
    }
    void Disattach() override {
        StopListening(EventName::OnTargetComplete, this, &CompleteCureBuff::OnTargetComplete);
        BuffBase::Disattach();
    }

private:
    void OnTargetComplete(const EventArg&) {
        if (HasHolder()) Target()->Data()->SetHp(Target()->Data()->Hp() + GetValue(0));
    }
};

/// Facing a boss, each record heals the stacks.
class CourageBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (TargetIs(record, EUnitType::Boss)) record.Cure += StackCount();
    }
};

/// Value 0 percent of maximum HP is given up while held, for a drain of value 1 percent of every
/// blow. The loss is remembered, and exactly it comes back.
class DangerBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        if (!HasHolder()) return;
        mLoss = Percent::FloorPct(Target()->Data()->MaxHp(), GetValue(0));
        ChangeHeldMaxHp(Target(), -mLoss, false);
    }
    void Disattach() override {
        if (HasHolder()) ChangeHeldMaxHp(Target(), mLoss, false);
        mLoss = 0;
        BuffBase::Disattach();
    }
    void BackDamageFilter(DamageInfo& record) override {
        record.StolenHp += Percent::FloorPct(record.EndDamage + 1, GetValue(1));
    }

private:
    int mLoss = 0;
};

/// Each attack spends a stack and drains what gets past the foe's shield.
class DeathHarvestBuff final : public BuffBase {
    void BackDamageFilter(DamageInfo& record) override {
        if (!record.IsAttack()) return;
        Stack(-1);
        const int passing = record.EndDamage - ShieldOf(record.Target);
        if (passing > 0) record.StolenHp += passing;
    }
};

/// Every dirt block destroyed heals the stacks.
class EvilBeliefBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        ForEachDirt(record, [&](EBlockType, int count) { record.Cure += StackCount() * count; });
    }
};

/// Against a bleeding foe, drain grows by the stacks in percent, or an attack without drain
/// drains that share of what passes the shield.
class FeastBuff final : public BuffBase {
    void BackDamageFilter(DamageInfo& record) override {
        if (!Holds(record.Target, "Bleed")) return;
        if (record.StolenHp != 0) {
            record.StolenHp += Percent::CheckedFloor(float(StackCount()) / Percent::Whole * float(record.StolenHp));
            return;
        }
        const int passing = record.EndDamage - ShieldOf(record.Target);
        if (record.IsAttack() && passing > 0) record.StolenHp += Percent::FloorPct(passing, StackCount());
    }
};

/// Every dirt block destroyed heals 1.
class GoodCharmBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        ForEachDirt(record, [&record](EBlockType, int count) { record.Cure += count; });
    }
};

/// If the enemy's next change of health kills it, value 0 maximum HP for the run, healed as well.
/// Either way the buff is spent by that change, and it leaves before it pays, so that the health
/// it gives cannot reach it again as another change.
class KillGainMaxHpBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        Listen(EventName::AttrChange, this, &KillGainMaxHpBuff::OnAttrChange);
    }
    void Disattach() override {
        StopListening(EventName::AttrChange, this, &KillGainMaxHpBuff::OnAttrChange);
        BuffBase::Disattach();
    }

private:
    void OnAttrChange(const EventArg& arg) {
        if (arg.Get<ECharactorType>(0) != ECharactorType::Enemy || arg.Get<EAttrType>(1) != EAttrType::Hp) return;
        if (!HasHolder()) return;
        Charactor* holder = Target();
        const Charactor* enemy = BattleEnemy();
        const bool killed = enemy && enemy->Data() && enemy->Data()->Hp() < 1 && !holder->IsDeath();
        const int gain = GetValue(0);
        SetCD(0);
        holder->Buff()->DeleteBuff(ID());
        if (killed) ChangeRunMaxHp(holder, gain, true);
    }
};

/// Below value 0 percent of its health, each record heals the holder value 1.
class MeatBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!HasHolder() || Target()->Data()->MaxHp() <= 0) return;
        const CharactorData& data = *Target()->Data();
        if (float(data.Hp()) * Percent::Whole / float(data.MaxHp()) < float(GetValue(0))) record.Cure += GetValue(1);
    }
};

/// An enemy killed by poison gives the applier 1 maximum HP for the run, healed as well.
class PoisonKillBuff final : public BuffBase {
public:
    static constexpr int Gain = 1;

    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        Listen(EventName::OnPoisonKill, this, &PoisonKillBuff::OnPoisonKill);
    }
    void Disattach() override {
        StopListening(EventName::OnPoisonKill, this, &PoisonKillBuff::OnPoisonKill);
        BuffBase::Disattach();
    }

private:
    void OnPoisonKill(const EventArg&) {
        if (Source() && !Source()->IsDeath()) ChangeRunMaxHp(Source(), Gain, true);
    }
};

/// Once: a link of at least value 0 shield blocks heals value 1.
class SafetyBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (record.LinkBlockType != EBlockType::Shield || record.LinkCount < GetValue(0)) return;
        record.Cure += GetValue(1);
        ClearStack();
    }
};

/// Every stacks-th attack of the holder drains value 0.
class ThirdAttackHealBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        InitCollect(1);
        BuffBase::Attach(source, target);
    }
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || !record.IsAttack()) return;
        if (CountTowards(*this, StackCount(), EveryNth::AtLeast, true)) record.StolenHp += GetValue(0);
    }
    /// Its text names both the stacks (how many attacks) and value 0 (how much they drain).
    std::string GetDesc() const override {
        return RefConfig() ? Utility::ValueStringFormat(RefConfig()->Desc(), {StackCount(), GetValue(0)}) : std::string();
    }
};

/// When its countdown is about to end, the holder's health goes back to what it was when the buff
/// came (a loss heals, a gain is not taken), and it gains a point of attack for the turn.
class TimeTravelBuff final : public BuffBase {
public:
    static constexpr int LastTurn = 1;

    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        mHp = HasHolder() ? Target()->Data()->Hp() : 0;
    }
    void SourceDamageFilter(DamageInfo& record) override {
        if (CD() != LastTurn || !HasHolder()) return;
        record.Cure += mHp - Target()->Data()->Hp();
        QueueSelf(record, true, "TempAttack", 1);
    }

private:
    int mHp = 0;
};

/// Facing an elite, each record heals the stacks in percent of the holder's maximum HP.
class UnfearBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (TargetIs(record, EUnitType::Elite)) record.Cure += Percent::FloorPct(MaxHpOf(record.Source), StackCount());
    }
};

/// Each record spends a stack; an enemy that dies while stacks are left gives value 1 maximum HP
/// for the run (health does not grow with it).
class WaitKillBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        Listen(EventName::OnDie, this, &WaitKillBuff::OnDie);
    }
    void Disattach() override {
        StopListening(EventName::OnDie, this, &WaitKillBuff::OnDie);
        BuffBase::Disattach();
    }
    void SourceDamageFilter(DamageInfo&) override { Stack(-1); }

private:
    void OnDie(const EventArg& arg) {
        if (arg.Get<ECharactorType>(0) == ECharactorType::Enemy && StackCount() > 0 && HasHolder() && !Target()->IsDeath())
            ChangeRunMaxHp(Target(), GetValue(1), false);
    }
};

}  // namespace

void RegisterLifeAndDrainBuffs(BuffRegistry& registry) {
    registry.Add<BattleBlessBuff>("BattleBless");
    registry.Add<BattleEndCureBuff>("BattleEndCure");
    registry.Add<BeliefBuff>("Belief");
    registry.Add<BloodthirstyBuff>("Bloodthirsty");
    registry.Add<BraveHeartBuff>("BraveHeart");
    registry.Add<CompleteCureBuff>("CompleteCure");
    registry.Add<CourageBuff>("Courage");
    registry.Add<DangerBuff>("Danger");
    registry.Add<DeathHarvestBuff>("DeathHarvest");
    registry.Add<EvilBeliefBuff>("EvilBelief");
    registry.Add<FeastBuff>("Feast");
    registry.Add<GoodCharmBuff>("GoodCharm");
    registry.Add<KillGainMaxHpBuff>("KillGainMaxHp");
    registry.Add<MeatBuff>("Meat");
    registry.Add<PoisonKillBuff>("PoisonKill");
    registry.Add<SafetyBuff>("Safety");
    registry.Add<ThirdAttackHealBuff>("ThirdAttackHeal");
    registry.Add<TimeTravelBuff>("TimeTravel");
    registry.Add<UnfearBuff>("Unfear");
    registry.Add<WaitKillBuff>("WaitKill");

    using T = EBuffTriggerType;
    BuffRowRules::Declare("BattleEndCure", BuffRowNeeds().TriggeredBy({T::OnBattleEnd}));
    BuffRowRules::Declare("Belief", BuffRowNeeds().ReadsValues(2).TriggeredBy({T::OnLink}).ValueAtLeast(0, 1));
    BuffRowRules::Declare("Bloodthirsty", BuffRowNeeds().TriggeredBy({T::OnLink}).Queueing({"SuckBlood"}));
    // Raised each time its pass runs, so the row lets it run once a battle.
    BuffRowRules::Declare("BraveHeart", BuffRowNeeds().ReadsValues(1).TriggeredBy({T::OnBattleStart}));
    BuffRowRules::Declare("CompleteCure", BuffRowNeeds().ReadsValues(1));
    BuffRowRules::Declare("Danger", BuffRowNeeds().ReadsValues(2));
    BuffRowRules::Declare("DeathHarvest", BuffRowNeeds().StackingAs(AddingStacks).KeptFromPreviews());
    BuffRowRules::Declare("KillGainMaxHp", BuffRowNeeds().ReadsValues(1));
    BuffRowRules::Declare("Meat", BuffRowNeeds().ReadsValues(2));
    BuffRowRules::Declare("Safety", BuffRowNeeds().ReadsValues(2).TriggeredBy({T::OnLink}).ValueAtLeast(0, 1));
    BuffRowRules::Declare("ThirdAttackHeal", BuffRowNeeds().ReadsValues(1));
    BuffRowRules::Declare("TimeTravel", BuffRowNeeds().CountingTurns().KeptFromPreviews().Queueing({"TempAttack"}));
    BuffRowRules::Declare("WaitKill", BuffRowNeeds().ReadsValues(2).StackingAs(AddingStacks).KeptFromPreviews());
}

}  // namespace game
