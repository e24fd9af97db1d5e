// Buffs that protect their holder: shield gained on its own records, shield or a smaller blow
// when it is hit, the first blow of a battle cut to its shield, part of a hit turned back, and
// shield from the board's pollution.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"
#include "shell/core/EventName.h"

namespace game {

namespace {

using namespace buffs;

/// The battle effect of a shield raised outside a record.
const std::string ShieldEffect = "Shield";
constexpr int ShieldParticleKind = 3;

void RaiseShield(Charactor* side, int amount) {
    if (side && side->Data()) side->Data()->SetShield(side->Data()->Shield() + amount);
}
void PlayShieldEffect(const Charactor* side) {
    if (side) BattleHooks::Instance().Particle(ShieldParticleKind, ShieldEffect, ShieldEffect, side->Position());
}

/// Each kind of damage that would reach the holder's health in one record loses a point.
class AlloyBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.SelfDamage > 0) --record.SelfDamage;
    }
    void TargetDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        if (record.HpDamage > 0) --record.HpDamage;
        else if (ShieldOf(Target()) < record.EndDamage) --record.EndDamage;
    }
    void BackDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.ReboundDamage > 0) --record.ReboundDamage;
    }
};

/// The shield of each of the holder's records is its stacks, whatever else it would have been.
class ArcaneArmorBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override { record.Shield = StackCount(); }
};

/// A holder without shield gains its stacks.
class AutomationBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && ShieldOf(Target()) == 0) record.Shield += StackCount();
    }
};

/// A hit that will reach the holder's health leaves it stored shield for its next record.
class BloodArmorBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && HitReachesHp(record, Target())) QueueSelf(record, false, "TempShield", StackCount());
    }
};

/// Shield whenever a target is announced complete; nothing in the game announces one yet.
class CompleteShieldBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        Listen(EventName::OnTargetComplete, this, &CompleteShieldBuff::OnTargetComplete);
    }
    void Disattach() override {
        StopListening(EventName::OnTargetComplete, this, &CompleteShieldBuff::OnTargetComplete);
        BuffBase::Disattach();
    }

private:
    void OnTargetComplete(const EventArg&) { RaiseShield(Target(), GetValue(0)); }
};

/// The first blow or rebound that lands curls the holder up: value 0 shield at once, so that it
/// already takes this blow, and the buff is spent.
class CurlUpBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.EndDamage > 0) CurlUp();
    }
    void BackDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.ReboundDamage > 0) CurlUp();
    }
    void CurlUp() {
        if (!HasHolder()) return;
        RaiseShield(Target(), GetValue(0));
        PlayShieldEffect(Source());
        Target()->Buff()->DeleteBuff(ID());
    }
};

/// Every polluted cell gives the applier value 0 shield.
class DemonShieldBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        Listen(EventName::OnGridPollute, this, &DemonShieldBuff::OnGridPollute);
    }
    void Disattach() override {
        StopListening(EventName::OnGridPollute, this, &DemonShieldBuff::OnGridPollute);
        BuffBase::Disattach();
    }

private:
    void OnGridPollute(const EventArg& arg) {
        RaiseShield(Source(), arg.Get<int>(1) * GetValue(0));
        PlayShieldEffect(Source());
    }
};

/// Once: every block the holder destroys in a record gives its stacks in shield.
class DestroyShieldBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || record.DestroyCount <= 0) return;
        record.Shield += record.DestroyCount * StackCount();
        ClearStack();
    }
};

/// A record that destroys dirt gives its stacks in shield, once however many kinds it destroys.
class EvilShieldBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        bool dirt = false;
        ForEachDirt(record, [&dirt](EBlockType, int) { dirt = true; });
        if (dirt) record.Shield += StackCount();
    }
};

/// The first damage of a battle that would reach the holder's health is cut to what its shield
/// takes. The battle-start record arms it again.
class FirstDamageImmuBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsTrigger(record, EBuffTriggerType::OnBattleStart)) SetEnable(true);
    }
    void TargetDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || !Enable()) return;
        if (record.HpDamage > 0) {
            record.HpDamage = 0;
            SetEnable(false);
        } else if (ShieldOf(Target()) < record.EndDamage) {
            record.EndDamage = ShieldOf(Target());
            SetEnable(false);
        }
    }
    void BackDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || !Enable() || ShieldOf(Target()) >= record.ReboundDamage) return;
        record.ReboundDamage = ShieldOf(Target());
        SetEnable(false);
    }
};

/// Each of the holder's records gains value 0 shield per stack.
class LinkShieldBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override { record.Shield += StackCount() * GetValue(0); }
};

/// Once: a link of at least value 0 cure blocks gives value 1 shield.
class LivingArmorBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (record.LinkBlockType != EBlockType::Cure || record.LinkCount < GetValue(0)) return;
        record.Shield += GetValue(1);
        ClearStack();
    }
};

/// A blow or a rebound past the holder's shield leaves it its stacks in shield: after the blow,
/// and before the rebound lands, since the record raises its source's shield before any damage.
class PliableBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && ShieldOf(Target()) < record.EndDamage) record.TargetShield += StackCount();
    }
    void BackDamageFilter(DamageInfo& record) override {
        if (ShieldOf(Target()) < record.ReboundDamage) record.Shield += StackCount();
    }
};

/// Value 0 percent of every blow goes back to the attacker.
class ReflectionBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (record.EndDamage <= 0) return;
        const int back = Percent::FloorPct(record.EndDamage, GetValue(0));
        record.EndDamage -= back;
        record.ReboundDamage += back;
    }
};

/// Every second record of the holder gains its stacks in shield; previews are not counted.
class SecondTurnShieldBuff final : public BuffBase {
public:
    static constexpr int Every = 2;

    void Attach(Charactor* source, Charactor* target) override {
        InitCollect(1);
        BuffBase::Attach(source, target);
    }
    void SourceDamageFilter(DamageInfo& record) override {
        if (CountTowards(*this, Every, EveryNth::Equal, !IsPreview(record))) record.Shield += StackCount();
    }
};

/// The value-0-th record after attaching gains value 1 shield, once. A preview shows the shield
/// without counting, so it never spends the buff.
class ThirdTurnShieldBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        InitCollect(1);
        BuffBase::Attach(source, target);
    }
    void SourceDamageFilter(DamageInfo& record) override {
        if (!Enable()) return;
        const bool real = !IsPreview(record);
        if (!CountTowards(*this, GetValue(0), EveryNth::Equal, real)) return;
        record.Shield += GetValue(1);
        if (real) SetEnable(false);
    }
};

/// Healing beyond the holder's maximum becomes shield.
class WingBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (record.Cure <= 0 || !HasHolder()) return;
        const CharactorData& data = *Target()->Data();
        const int over = data.Hp() + record.Cure - data.MaxHp();
        if (over > 0) record.Shield += over;
    }
};

}  // namespace

void RegisterShieldBuffs(BuffRegistry& registry) {
    registry.Add<AlloyBuff>("Alloy");
    registry.Add<ArcaneArmorBuff>("ArcaneArmor");
    registry.Add<AutomationBuff>("Automation");
    registry.Add<BloodArmorBuff>("BloodArmor");
    registry.Add<CompleteShieldBuff>("CompleteShield");
    registry.Add<CurlUpBuff>("CurlUp");
    registry.Add<DemonShieldBuff>("DemonShield");
    registry.Add<DestroyShieldBuff>("DestroyShield");
    registry.Add<EvilShieldBuff>("EvilShield");
    registry.Add<FirstDamageImmuBuff>("FirstDamageImmu");
    registry.Add<LinkShieldBuff>("LinkShield");
    registry.Add<LivingArmorBuff>("LivingArmor");
    registry.Add<PliableBuff>("Pliable");
    registry.Add<ReflectionBuff>("Reflection");
    registry.Add<SecondTurnShieldBuff>("SecondTurnShield");
    registry.Add<ThirdTurnShieldBuff>("ThirdTurnShield");
    registry.Add<WingBuff>("Wing");

    using T = EBuffTriggerType;
    BuffRowRules::Declare("Alloy", BuffRowNeeds().TriggeredBy({T::OnBattle}));
    BuffRowRules::Declare("BloodArmor", BuffRowNeeds().Queueing({"TempShield"}));
    BuffRowRules::Declare("CompleteShield", BuffRowNeeds().ReadsValues(1));
    BuffRowRules::Declare("CurlUp", BuffRowNeeds().ReadsValues(1));
    BuffRowRules::Declare("DemonShield", BuffRowNeeds().ReadsValues(1));
    BuffRowRules::Declare("DestroyShield", BuffRowNeeds().TriggeredBy({T::OnLink}));
    BuffRowRules::Declare("EvilShield", BuffRowNeeds().TriggeredBy({T::OnLink}));
    BuffRowRules::Declare("FirstDamageImmu", BuffRowNeeds().TriggeredBy({T::OnBattle}));
    BuffRowRules::Declare("LinkShield", BuffRowNeeds().ReadsValues(1));
    BuffRowRules::Declare("LivingArmor", BuffRowNeeds().ReadsValues(2).TriggeredBy({T::OnLink}).ValueAtLeast(0, 1));
    BuffRowRules::Declare("Reflection", BuffRowNeeds().ReadsValues(1));
    BuffRowRules::Declare("ThirdTurnShield", BuffRowNeeds().ReadsValues(2).ValueAtLeast(0, 1));
}

}  // namespace game
