// Buffs that answer to what befalls their holder: damage sent back at an attacker, attack gained
// when the foe links, shields or strikes, strength won or lost with health, a body that bursts
// when its countdown ends, and a frost that kills the hero below a share of its health.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"
#include "shell/core/EventName.h"

namespace game {

namespace {

using namespace buffs;

constexpr std::string_view ExtraHarm = "ExtraHarm";
constexpr std::string_view ShieldBonus = "ShieldBonus";
constexpr std::string_view TempAttack = "TempAttack";

/// A change of `side`'s health, as "AttrChange" reports it; `change` is the signed amount.
bool HpChangeOf(const EventArg& arg, const Charactor* side) {
    return side && arg.Get<ECharactorType>(0) == side->Type() && arg.Get<EAttrType>(1) == EAttrType::Hp;
}
/// Health lost by a holder that still lives.
bool LivingHolderLost(const EventArg& arg, const Charactor* holder) {
    return HpChangeOf(arg, holder) && arg.Get<int>(2) < 0 && !holder->IsDeath();
}
/// The side's health is at most `percent` of its maximum.
bool AtOrBelow(const Charactor* side, int percent) {
    const CharactorData& data = *side->Data();
    return data.Hp() <= Percent::FloorPct(data.MaxHp(), percent);
}

/// The base of a buff that listens to attribute changes while attached.
class AttrWatchBuff : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        Listen(EventName::AttrChange, this, &AttrWatchBuff::OnAttrChange);
    }
    void Disattach() override {
        StopWatching();
        BuffBase::Disattach();
    }

protected:
    virtual void OnAttrChange(const EventArg& arg) = 0;
    void StopWatching() { StopListening(EventName::AttrChange, this, &AttrWatchBuff::OnAttrChange); }
};

/// Every loss of health gives strength: value 0 per stack.
class BloodRageBuff final : public AttrWatchBuff {
    void OnAttrChange(const EventArg& arg) override {
        if (LivingHolderLost(arg, Target())) GrantAtOnce(Target(), ExtraHarm, GetValue(0) * StackCount());
    }
};

/// On the last turn of its countdown, the holder's record bursts it: a rebound of all its health.
class BodyBombBuff final : public BuffBase {
public:
    static constexpr int LastTurn = 1;

    void SourceDamageFilter(DamageInfo& record) override {
        if (CD() == LastTurn && HasHolder()) record.ReboundDamage = Target()->Data()->Hp();
    }
};

/// Every blow the holder takes costs it that much strength until its turn ends.
class ConfrontBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsTrigger(record, EBuffTriggerType::OnTurnEnd) && HasHolder()) Target()->Buff()->DeleteBuff(ExtraHarm);
    }
    void TargetDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        const int damage = record.HpDamage + record.EndDamage + record.PoisonDamage;
        if (record.EndDamage > 0 || record.HpDamage > 0 || record.PoisonDamage > 0) GrantAtOnce(Target(), ExtraHarm, -damage);
    }
};

/// A foe that shields itself gives the holder attack for the battle.
class DemandBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (record.Shield > 0) QueueSelf(record, false, TempAttack, StackCount());
    }
};

/// Every block the foe destroys against the holder hurts the foe by the stacks.
class DestroyHarmBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override { record.ReboundDamage += record.DestroyCount * StackCount(); }
};

/// A foe's link of anything but attack blocks gives the holder value 0 attack per stack.
class EnrageBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || record.LinkCount <= 0 || record.LinkBlockType == EBlockType::Attack) return;
        QueueSelf(record, false, TempAttack, StackCount() * GetValue(0));
    }
};

/// The holder's own records chill it by the stacks; a hero whose health falls below value 0
/// percent freezes to death, once.
class FrozenBuff final : public AttrWatchBuff {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record)) record.ReboundDamage += StackCount();
    }
    void OnAttrChange(const EventArg& arg) override {
        auto& battlePlayer = BattleHooks::Instance().BattlePlayer;
        Charactor* hero = battlePlayer ? battlePlayer() : nullptr;
        if (!HpChangeOf(arg, hero) || !hero->Data() || hero->Data()->MaxHp() <= 0) return;
        const CharactorData& data = *hero->Data();
        if (float(data.Hp()) * Percent::Whole / float(data.MaxHp()) >= float(GetValue(0))) return;
        StopWatching();
        hero->Data()->SetHp(0);
    }
};

/// Every loss of health gives strength and dexterity by the stacks.
class LeakageBuff final : public AttrWatchBuff {
    void OnAttrChange(const EventArg& arg) override {
        if (!LivingHolderLost(arg, Target())) return;
        GrantAtOnce(Target(), ExtraHarm, StackCount());
        GrantAtOnce(Target(), ShieldBonus, StackCount());
    }
};

/// Every link of the foe gives the holder attack for the battle.
class LinkGrowBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.LinkCount > 0) QueueSelf(record, false, TempAttack, StackCount());
    }
};

/// Every link of the foe hurts the foe by the stacks.
class LinkHarmBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.LinkCount > 0) record.ReboundDamage += StackCount();
    }
};

/// Each of the holder's records hurts the holder by value 0, whatever else would rebound.
class PunishBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override { record.ReboundDamage = GetValue(0); }
};

/// Every stacks points of health lost give a point of attack for the battle; the rest is carried.
class RabidDogBuff final : public AttrWatchBuff {
public:
    void Attach(Charactor* source, Charactor* target) override {
        InitCollect(1);
        AttrWatchBuff::Attach(source, target);
    }

private:
    void OnAttrChange(const EventArg& arg) override {
        if (!LivingHolderLost(arg, Target())) return;
        const Payout payout = AccumulatePay(CollectCount()[0], -arg.Get<int>(2), StackCount());
        if (payout.Paid > 0) GrantAtOnce(Target(), TempAttack, payout.Paid);
        SetCollect(0, payout.Carried);
    }
};

/// A foe's attack on the holder gives it value 0 attack for the battle.
class RageBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.IsAttack()) QueueSelf(record, false, TempAttack, GetValue(0));
    }
};

/// At or below value 0 percent of its health, the applier has value 0 more strength.
class StruggleBuff final : public AttrWatchBuff {
public:
    void Attach(Charactor* source, Charactor* target) override {
        mActive = false;
        AttrWatchBuff::Attach(source, target);
    }

private:
    void OnAttrChange(const EventArg& arg) override {
        Charactor* applier = Source();
        if (!HpChangeOf(arg, applier) || !applier->Data() || applier->IsDeath()) return;
        const bool low = AtOrBelow(applier, GetValue(0));
        if (low == mActive) return;
        mActive = low;
        BuffBase* strength = Holds(applier, ExtraHarm);
        if (strength) strength->Stack(low ? GetValue(0) : -GetValue(0));
        else if (low) GrantAtOnce(applier, ExtraHarm, GetValue(0));
    }

    bool mActive = false;
};

/// A blow that will reach the holder's health gives it value 0 strength.
class ToughBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && HitReachesHp(record, Target())) QueueSelf(record, false, ExtraHarm, GetValue(0));
    }
};

/// At or below value 0 percent of its health, the holder's attack is a point higher.
class UnyieldBuff final : public AttrWatchBuff {
public:
    void Attach(Charactor* source, Charactor* target) override {
        AttrWatchBuff::Attach(source, target);
        if (HasHolder()) Follow(AtOrBelow(Target(), GetValue(0)));
    }
    void Reset() override {
        mActive = false;
        if (HasHolder()) mPoint.Undo(Target());
        else mPoint.Forget();
        AttrWatchBuff::Reset();
    }

private:
    void OnAttrChange(const EventArg& arg) override {
        const Charactor* applier = Source();
        if (!applier || arg.Get<ECharactorType>(0) != applier->Type() || applier->IsDeath() || !HasHolder()) return;
        Follow(AtOrBelow(Target(), GetValue(0)));
    }
    /// The state turns before the attack moves, since the attack's own change comes back here.
    void Follow(bool low) {
        if (low == mActive) return;
        mActive = low;
        if (low) mPoint.Add(Target(), 1);
        else mPoint.Undo(Target());
    }

    bool mActive = false;
    AppliedAttribute mPoint{&CharactorData::Attack, &CharactorData::SetAttack};
};

}  // namespace

void RegisterRetaliationBuffs(BuffRegistry& registry) {
    registry.Add<BloodRageBuff>("BloodRage");
    registry.Add<BodyBombBuff>("BodyBomb");
    registry.Add<ConfrontBuff>("Confront");
    registry.Add<DemandBuff>("Demand");
    registry.Add<DestroyHarmBuff>("DestroyHarm");
    registry.Add<EnrageBuff>("Enrage");
    registry.Add<FrozenBuff>("Frozen");
    registry.Add<LeakageBuff>("Leakage");
    registry.Add<LinkGrowBuff>("LinkGrow");
    registry.Add<LinkHarmBuff>("LinkHarm");
    registry.Add<PunishBuff>("Punish");
    registry.Add<RabidDogBuff>("RabidDog");
    registry.Add<RageBuff>("Rage");
    registry.Add<StruggleBuff>("Struggle");
    registry.Add<ToughBuff>("Tough");
    registry.Add<UnyieldBuff>("Unyield");

    using T = EBuffTriggerType;
    auto gives = [](std::vector<std::string> stems) { return BuffRowNeeds().Queueing(std::move(stems)); };
    BuffRowRules::Declare("BloodRage", gives({"ExtraHarm"}).ReadsValues(1));
    // Fires on the last turn of a countdown.
    BuffRowRules::Declare("BodyBomb", BuffRowNeeds().CountingTurns());
    // Its source pass waits for the holder's turn end and its target pass for blows.
    BuffRowRules::Declare("Confront", gives({"ExtraHarm"}).TriggeredBy({T::OnBattle}));
    BuffRowRules::Declare("Demand", gives({"TempAttack"}));
    BuffRowRules::Declare("Enrage", gives({"TempAttack"}).ReadsValues(1));
    BuffRowRules::Declare("Frozen", BuffRowNeeds().ReadsValues(1));
    BuffRowRules::Declare("Leakage", gives({"ExtraHarm", "ShieldBonus"}));
    BuffRowRules::Declare("LinkGrow", gives({"TempAttack"}));
    BuffRowRules::Declare("Punish", BuffRowNeeds().ReadsValues(1));
    BuffRowRules::Declare("RabidDog", gives({"TempAttack"}));
    BuffRowRules::Declare("Rage", gives({"TempAttack"}).ReadsValues(1));
    BuffRowRules::Declare("Struggle", gives({"ExtraHarm"}).ReadsValues(1));
    BuffRowRules::Declare("Tough", gives({"ExtraHarm"}).ReadsValues(1));
    BuffRowRules::Declare("Unyield", BuffRowNeeds().ReadsValues(1));
}

}  // namespace game
