// Buffs that answer what happens to their holder: damage sent back at whoever acts, attack gained
// when the opponent links, shields or strikes, strength or attack drawn from lost health or from
// falling below a share of it, strength lost for damage taken, a bomb that ends its holder when its
// countdown runs out, and a frost that kills the player below a share of its health.
//
// Rebound damage hits a record's source through its own shield after the blow: raised in a target
// pass it hurts the attacker, raised in a source pass it hurts the holder itself.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffModel.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"

namespace game {

namespace {

using namespace buffs;

constexpr std::string_view ExtraHarm = "ExtraHarm";
constexpr std::string_view ShieldBonus = "ShieldBonus";
constexpr std::string_view TempAttack = "TempAttack";

/// The base of a buff bound to "AttrChange" for as long as it is attached.
class AttrChangeBuff : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        Listen(EventName::AttrChange, this, &AttrChangeBuff::OnAttrChange);
    }
    void Disattach() override {
        StopListening(EventName::AttrChange, this, &AttrChangeBuff::OnAttrChange);
        BuffBase::Disattach();
    }

protected:
    virtual void OnAttrChange(const EventArg& arg) = 0;
    void StopListeningNow() { StopListening(EventName::AttrChange, this, &AttrChangeBuff::OnAttrChange); }
};

/// The share of `side`'s greatest health that `percent` names, floored.
int HpThreshold(const Charactor* side, int percent) { return Percent::FloorPct(side->Data()->MaxHp(), percent); }

// ---- rebound damage ----

/// Every block the opponent destroys against the holder costs it health.
class DestroyHarmBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override { record.ReboundDamage += record.DestroyCount * StackCount(); }
};

/// Every link against the holder costs the linker health.
class LinkHarmBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.LinkCount > 0) record.ReboundDamage += StackCount();
    }
};

/// Each of the holder's own records costs it a fixed amount of health, whatever else was to
/// come back at it.
class PunishBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override { record.ReboundDamage = GetValue(0); }
};

/// A bomb on its holder: on the records of the countdown's last turn, the holder's own blow
/// comes back at it with all its health.
class BodyBombBuff final : public BuffBase {
    static constexpr int LastTurn = 1;
    void SourceDamageFilter(DamageInfo& record) override {
        // Fires on the countdown's last turn, before the turn's end takes the bomb away.
        if (CD() == LastTurn && HasHolder()) record.ReboundDamage = Target()->Data()->Hp();
    }
};

/// A frost on the holder: its own records hurt it, and once the player's health falls below a
/// share of its greatest, the player dies.
class FrozenBuff final : public AttrChangeBuff {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record)) record.ReboundDamage += StackCount();
    }
    void OnAttrChange(const EventArg& arg) override {
        if (arg.Get<ECharactorType>(0) != ECharactorType::Player || arg.Get<EAttrType>(1) != EAttrType::Hp) return;
        auto& battlePlayer = BattleHooks::Instance().BattlePlayer;
        Charactor* hero = battlePlayer ? battlePlayer() : nullptr;
        if (!hero || !hero->Data() || hero->Data()->MaxHp() <= 0) return;
        const float share = float(hero->Data()->Hp()) * Percent::Whole / float(hero->Data()->MaxHp());
        if (share >= float(GetValue(0))) return;
        // Kills once: the buff stays, but listens no more.
        StopListeningNow();
        hero->Data()->SetHp(0);
    }
};

// ---- attack and strength from what the opponent does ----

/// The opponent's shield feeds the holder's temporary attack.
class DemandBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (record.Shield > 0) record.AddTTBuff(TempAttack, StackCount(), 1);
    }
};

/// A link against the holder of anything but attack blocks angers it.
class EnrageBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || record.LinkCount <= 0 || record.LinkBlockType == EBlockType::Attack) return;
        record.AddTTBuff(TempAttack, StackCount() * GetValue(0), 1);
    }
};

/// Every link against the holder makes it grow.
class LinkGrowBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.LinkCount > 0) record.AddTTBuff(TempAttack, StackCount(), 1);
    }
};

/// Every attack on the holder makes it the fiercer.
class RageBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.IsAttack()) record.AddTTBuff(TempAttack, GetValue(0), 1);
    }
};

/// A hit that will reach the holder's health hardens it.
class ToughBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && HitReachesHp(record, Source())) record.AddTTBuff(ExtraHarm, GetValue(0), 1);
    }
};

/// Damage taken costs the holder as much strength, until its own turn ends.
class ConfrontBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsTrigger(record, EBuffTriggerType::OnTurnEnd) && HasHolder()) Target()->Buff()->DeleteBuff(ExtraHarm);
    }
    void TargetDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || !HasHolder()) return;
        if (record.EndDamage <= 0 && record.HpDamage <= 0 && record.PoisonDamage <= 0) return;
        GrantNow(Target(), ExtraHarm, -(record.HpDamage + record.EndDamage + record.PoisonDamage));
    }
};

// ---- what lost health gives ----

/// Each loss of health gives strength.
class BloodRageBuff final : public AttrChangeBuff {
    void OnAttrChange(const EventArg& arg) override {
        if (Alive(Target()) && IsHpLoss(arg, Target())) GrantNow(Target(), ExtraHarm, GetValue(0) * StackCount());
    }
};

/// Each loss of health gives strength and shield bonus alike.
class LeakageBuff final : public AttrChangeBuff {
    void OnAttrChange(const EventArg& arg) override {
        if (!Alive(Target()) || !IsHpLoss(arg, Target())) return;
        BuffModel& buffs = Model::Instance().Buff();
        BuffBase* strength = buffs.CollectBuff(ExtraHarm, 1, StackCount());
        BuffBase* shield = buffs.CollectBuff(ShieldBonus, 1, StackCount());
        BuffGroup* group = Target()->Buff();
        if (strength) group->AddBuff(strength, Target(), Target());
        if (shield) group->AddBuff(shield, Target(), Target());
    }
};

/// Every stacks points of health lost give one temporary attack; the rest is carried over.
class RabidDogBuff final : public AttrChangeBuff {
public:
    void Attach(Charactor* source, Charactor* target) override {
        InitCollect(1);
        AttrChangeBuff::Attach(source, target);
    }

private:
    void OnAttrChange(const EventArg& arg) override {
        if (!Alive(Target()) || !IsHpLoss(arg, Target())) return;
        const Payout pay = AccumulatePay(CollectCount()[0], -arg.Get<int>(2), StackCount());
        if (pay.Payouts > 0) GrantNow(Target(), TempAttack, pay.Payouts);
        SetCollect(0, pay.Remainder);
    }
};

/// At or below a share of its greatest health the applier gains as much strength as the share,
/// and loses it again once healed above.
class StruggleBuff final : public AttrChangeBuff {
public:
    void Attach(Charactor* source, Charactor* target) override {
        bActive = false;
        AttrChangeBuff::Attach(source, target);
    }

private:
    void OnAttrChange(const EventArg& arg) override {
        Charactor* applier = Source();
        if (!Alive(applier) || arg.Get<ECharactorType>(0) != applier->Type() || arg.Get<EAttrType>(1) != EAttrType::Hp)
            return;
        const bool low = applier->Data()->Hp() <= HpThreshold(applier, GetValue(0));
        if (low == bActive) return;
        bActive = low;
        BuffBase* strength = Holds(applier, ExtraHarm);
        if (strength) strength->Stack(low ? GetValue(0) : -GetValue(0));
        else if (low) GrantNow(applier, ExtraHarm, GetValue(0));
    }

    bool bActive = false;
};

/// At or below a share of its greatest health the holder strikes with one more attack.
class UnyieldBuff final : public AttrChangeBuff {
public:
    void Attach(Charactor* source, Charactor* target) override {
        bActive = false;
        mRaised.Forget();
        AttrChangeBuff::Attach(source, target);
        if (HasHolder()) Follow(Target()->Data()->Hp() <= HpThreshold(Target(), GetValue(0)));
    }
    void Disattach() override {
        TakeBack();
        AttrChangeBuff::Disattach();
    }
    void Reset() override {
        TakeBack();
        BuffBase::Reset();
    }

private:
    void OnAttrChange(const EventArg& arg) override {
        Charactor* applier = Source();
        if (!Alive(applier) || !HasHolder() || arg.Get<ECharactorType>(0) != applier->Type()) return;
        Follow(Target()->Data()->Hp() <= HpThreshold(applier, GetValue(0)));
    }
    /// Switches the point on or off; the state turns first, for setting the attack is itself an
    /// attribute change that reaches this handler.
    void Follow(bool low) {
        if (low == bActive) return;
        bActive = low;
        mRaised.Add(Target(), low ? 1 : -1);
    }
    void TakeBack() {
        bActive = false;
        mRaised.Undo(HasHolder() ? Target() : nullptr);
    }

    bool bActive = false;
    AppliedAttribute mRaised{&CharactorData::Attack, &CharactorData::SetAttack};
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
    for (const char* stem : {"BloodRage", "Frozen", "Punish", "Rage", "Struggle", "Tough", "Unyield"})
        BuffRowRules::Declare(stem, BuffRowNeeds().ReadsValues(1));
    // Divides the health lost by its stacks.
    BuffRowRules::Declare("RabidDog", BuffRowNeeds().StackingAs(AddingStacks));
    // Only a countdown lets the bomb reach its last turn.
    BuffRowRules::Declare("BodyBomb", BuffRowNeeds().CountingTurns().TriggeredBy({T::OnTurnEnd}));
    // Needs its holder's turn end and the hits on it alike.
    BuffRowRules::Declare("Confront", BuffRowNeeds().TriggeredBy({T::OnBattle}));
    BuffRowRules::Declare("Enrage", BuffRowNeeds().ReadsValues(1).TriggeredBy({T::OnLink, T::OnBattle}));
    for (const char* stem : {"LinkGrow", "LinkHarm"})
        BuffRowRules::Declare(stem, BuffRowNeeds().TriggeredBy({T::OnLink, T::OnBattle}));
}

}  // namespace game
