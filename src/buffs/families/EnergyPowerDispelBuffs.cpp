// Buffs that feed the holder's block energy and power or shake off its ailments: energy for links,
// for a polluted board, for lost health and for buffs gained or ailments dealt; power on its
// records; a delayed link energy after a turn of short links; dispels set off by varied blocks.
// Block energy turns into link energy whenever it reaches the holder's maximum.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"
#include "shell/core/EventName.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

using namespace buffs;

/// The ailments a holder can deal or suffer.
constexpr std::array<std::string_view, 5> Ailments = {"Poison", "Weak", "Fragile", "HarmMore", "Bleed"};
bool IsAilment(std::string_view stem) { return std::find(Ailments.begin(), Ailments.end(), stem) != Ailments.end(); }
bool QueuesAilment(const DamageInfo::BuffQueue& queue) {
    return std::any_of(queue.begin(), queue.end(), [](const auto& entry) { return IsAilment(entry.first); });
}

/// Gives the holder block energy at once, through the setter that turns it into link energy.
void ChargeHolder(Charactor* holder, int amount) {
    if (holder && holder->Data()) holder->Data()->SetEnergy(holder->Data()->Energy() + amount);
}

/// Pays the holder energy for a record: on its own records the record carries it, on its foe's it
/// is given at once, since the record's energy would go to the foe.
void PayHolder(DamageInfo& record, Charactor* holder, int amount) {
    if (record.Source == holder) record.Energy += amount;
    else ChargeHolder(holder, amount);
}

/// Every pollution of the board gives the holder the stacks in energy.
class AbsorbBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        if (HasHolder()) Listen(EventName::OnGridPollute, this, &AbsorbBuff::OnGridPollute);
    }
    void Disattach() override {
        StopListening(EventName::OnGridPollute, this, &AbsorbBuff::OnGridPollute);
        BuffBase::Disattach();
    }

private:
    void OnGridPollute(const EventArg&) {
        if (HasHolder() && !Target()->IsDeath()) ChargeHolder(Target(), StackCount());
    }
};

/// The holder's records build the stacks in power.
class AngerBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record)) record.Power += StackCount();
    }
};

/// The holder pays value 0 health for the stacks in energy.
class BloodSacrificeBuff final : public BuffBase {
    std::string GetDesc() const override { return DescWith(*this, {StackCount(), GetValue(0)}); }
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        record.SelfDamage += GetValue(0);
        record.Energy += StackCount();
    }
};

/// Once: a record that destroyed attack, shield and power blocks together shakes off the holder's
/// dispersible buffs.
class DisperseBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        for (EBlockType type : {EBlockType::Attack, EBlockType::Shield, EBlockType::Power})
            if (record.CountOf(type) == 0) return;
        if (BuffGroup* group = record.Source ? record.Source->Buff() : nullptr) group->DisperseBuff();
        // A dispersible row would have been taken away with the rest.
        if (Group()) ClearStack();
    }
};

/// A holder short of the stacks in energy gains them.
class GyroBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || !HasHolder()) return;
        if (Target()->Data()->Energy() < StackCount()) record.Energy += StackCount();
    }
};

/// A turn of the holder with no link longer than value 0 earns a delayed link energy.
class LimitEnergyBuff final : public BuffBase {
public:
    void Reset() override {
        BuffBase::Reset();
        mShortLinksOnly = true;
    }

private:
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsTrigger(record, EBuffTriggerType::OnTurnStart)) {
            mShortLinksOnly = true;
            return;
        }
        if (!mShortLinksOnly) return;
        if (IsTrigger(record, EBuffTriggerType::OnLink) && record.LinkCount > GetValue(0)) mShortLinksOnly = false;
        else if (IsTrigger(record, EBuffTriggerType::OnTurnEnd)) QueueSelf(record, true, "DelayPoint", 1);
    }

    /// A new instance waits for its holder's first turn start.
    bool mShortLinksOnly = false;
};

/// Every health the holder loses in a battle gives it the stacks in energy.
class MimosaBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        Listen(EventName::AttrChange, this, &MimosaBuff::OnAttrChange);
    }
    void Disattach() override {
        StopListening(EventName::AttrChange, this, &MimosaBuff::OnAttrChange);
        BuffBase::Disattach();
    }

private:
    void OnAttrChange(const EventArg& arg) {
        if (!HasHolder() || Target()->IsDeath() || !BattleHooks::Instance().IsBattleEnable()) return;
        if (arg.Get<ECharactorType>(0) != Target()->Type() || arg.Get<EAttrType>(1) != EAttrType::Hp) return;
        if (arg.Get<int>(2) < 0) ChargeHolder(Target(), StackCount());
    }
};

/// A record that destroyed value 0 or more kinds of blocks shakes off the holder's dispersible
/// buffs; the pill stays for the next.
class PillBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || int(record.DestroyBlockDict.size()) < GetValue(0)) return;
        if (BuffGroup* group = HasHolder() ? Target()->Buff() : nullptr) group->DisperseBuff();
    }
};

/// Every link gives value 0 energy per stack.
class RechargeBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (record.LinkCount > 0) record.Energy += StackCount() * GetValue(0);
    }
};

/// A record in which the holder gives itself a boon pays it the stacks in energy: any buff but an
/// ailment, and strength or dexterity only when they are gained.
class RedLightningBuff final : public BuffBase {
    static bool IsBoon(const std::string& stem, const BuffBase& queued) {
        if (stem == "ExtraHarm" || stem == "ShieldBonus") return queued.StackCount() >= 1;
        return !IsAilment(stem);
    }
    void Pay(DamageInfo& record, const DamageInfo::BuffQueue& own) {
        if (IsPreview(record)) return;
        if (std::any_of(own.begin(), own.end(), [](const auto& entry) { return IsBoon(entry.first, *entry.second); }))
            PayHolder(record, Target(), StackCount());
    }
    void TargetDamageFilter(DamageInfo& record) override { Pay(record, record.TTBuffs); }
    void BackDamageFilter(DamageInfo& record) override { Pay(record, record.SSBuffs); }
};

/// The holder is paid the stacks in energy for the ailments of a record: those it deals, poison and
/// sacrifice blocks among them, and those it gives itself.
class TyrannicalBuff final : public BuffBase {
    void BackDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        const bool deals = record.CountOf(EBlockType::Poison) > 0 || record.CountOf(EBlockType::Sacrifice) > 0 ||
                           QueuesAilment(record.STBuffs);
        if (deals) PayHolder(record, Target(), StackCount());
    }
    void TargetDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && QueuesAilment(record.TTBuffs)) PayHolder(record, Target(), StackCount());
    }
};

}  // namespace

void RegisterEnergyPowerDispelBuffs(BuffRegistry& registry) {
    registry.Add<AbsorbBuff>("Absorb");
    registry.Add<AngerBuff>("Anger");
    registry.Add<BloodSacrificeBuff>("BloodSacrifice");
    registry.Add<DisperseBuff>("Disperse");
    registry.Add<GyroBuff>("Gyro");
    registry.Add<LimitEnergyBuff>("LimitEnergy");
    registry.Add<MimosaBuff>("Mimosa");
    registry.Add<PillBuff>("Pill");
    registry.Add<RechargeBuff>("Recharge");
    registry.Add<RedLightningBuff>("RedLightning");
    registry.Add<TyrannicalBuff>("Tyrannical");

    using T = EBuffTriggerType;
    const std::vector<T> links = {T::OnLink};
    // Once a turn, never on every record: each gated record pays again.
    const std::vector<T> onceAWhile = {T::OnTurnStart, T::OnTurnEnd, T::OnLink};
    BuffRowRules::Declare("Anger", BuffRowNeeds().TriggeredBy(onceAWhile));
    BuffRowRules::Declare("BloodSacrifice", BuffRowNeeds().ReadsValues(1).TriggeredBy(onceAWhile));
    BuffRowRules::Declare("Disperse", BuffRowNeeds().TriggeredBy(links).KeptThroughDispersal());
    BuffRowRules::Declare("Gyro", BuffRowNeeds().TriggeredBy(onceAWhile));
    // Needs the turn start, the links and the turn end of its holder.
    BuffRowRules::Declare("LimitEnergy", BuffRowNeeds().ReadsValues(1).TriggeredBy({T::OnBattle, T::OnWholeGame}));
    BuffRowRules::Declare("Pill", BuffRowNeeds().ReadsValues(1).TriggeredBy(links).ValueAtLeast(0, 1));
    BuffRowRules::Declare("Recharge", BuffRowNeeds().ReadsValues(1).TriggeredBy(links));
    BuffRowRules::Declare("RedLightning", BuffRowNeeds().TriggeredBy({T::OnBattle}));
    BuffRowRules::Declare("Tyrannical", BuffRowNeeds().TriggeredBy({T::OnBattle}));
}

}  // namespace game
