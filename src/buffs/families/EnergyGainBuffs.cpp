// Buffs that feed their holder's energy and power or clean its buffs: energy for links, for a
// polluted board, for lost health, for buffs gained and debuffs dealt; a power boost; a delayed
// point for a turn of short links; and dispels set off by varied destroyed blocks.
//
// A record's energy goes to its source, so a source or back pass pays the holder through the
// record, and everything else pays it through its own energy, which may turn into link energy at
// once.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"
#include "shell/core/EventName.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

using namespace buffs;

constexpr std::string_view ExtraHarm = "ExtraHarm";
constexpr std::string_view ShieldBonus = "ShieldBonus";
/// The statuses that harm their bearer.
constexpr std::array<std::string_view, 5> Debuffs = {"Poison", "Weak", "Fragile", "HarmMore", "Bleed"};

bool IsDebuff(std::string_view stem) { return std::find(Debuffs.begin(), Debuffs.end(), stem) != Debuffs.end(); }

/// Gives the holder energy outside the record's own payout.
void GainEnergy(Charactor* holder, int amount) {
    if (Alive(holder)) holder->Data()->SetEnergy(holder->Data()->Energy() + amount);
}

bool HasBlock(const DamageInfo& record, EBlockType type) { return record.DestroyBlockDict.count(type) > 0; }

// ---- energy ----

/// Every link pays energy by its stacks and value.
class RechargeBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        // Previews carry no link.
        if (record.LinkCount > 0) record.Energy += StackCount() * GetValue(0);
    }
};

/// The holder pays health for energy on each of its records.
class BloodSacrificeBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        record.SelfDamage += GetValue(0);
        record.Energy += StackCount();
    }
};

/// Tops up a holder that runs low on energy.
class GyroBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || !HasHolder() || Target()->Data()->Energy() >= StackCount()) return;
        record.Energy += StackCount();
    }
};

/// Every pollution of the board feeds the holder.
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
    void OnGridPollute(const EventArg&) { GainEnergy(Target(), StackCount()); }
};

/// Every loss of health in a running battle feeds the holder.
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
        if (BattleHooks::Instance().IsBattleEnable() && Alive(Target()) && IsHpLoss(arg, Target()))
            GainEnergy(Target(), StackCount());
    }
};

/// Pays the holder for every record in which it gains a helpful buff: strength and shield bonus
/// count only when positive, and debuffs never.
class RedLightningBuff final : public BuffBase {
    static bool Helps(const DamageInfo::BuffQueue& queue) {
        for (const auto& [stem, buff] : queue) {
            if (stem == ExtraHarm || stem == ShieldBonus) {
                if (buff && buff->StackCount() >= 1) return true;
            } else if (!IsDebuff(stem)) {
                return true;
            }
        }
        return false;
    }
    void TargetDamageFilter(DamageInfo& record) override {
        // The record's energy would go to the opponent: the holder is paid on its own.
        if (!IsPreview(record) && Helps(record.TTBuffs)) GainEnergy(Target(), StackCount());
    }
    void BackDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && Helps(record.SSBuffs)) record.Energy += StackCount();
    }
};

/// Pays the holder for the harm it deals: poison or sacrifice blocks, or debuffs given.
class TyrannicalBuff final : public BuffBase {
    static bool HoldsDebuff(const DamageInfo::BuffQueue& queue) {
        for (std::string_view stem : Debuffs)
            if (queue.find(std::string(stem)) != queue.end()) return true;
        return false;
    }
    void TargetDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && HoldsDebuff(record.TTBuffs)) GainEnergy(Target(), StackCount());
    }
    void BackDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        // The blocks' own poison and bleeding are queued after the passes: the blocks count.
        if (HasBlock(record, EBlockType::Poison) || HasBlock(record, EBlockType::Sacrifice) || HoldsDebuff(record.STBuffs))
            record.Energy += StackCount();
    }
};

/// A turn without a link longer than value 0 earns a delayed point at its end.
class LimitEnergyBuff final : public BuffBase {
public:
    void Reset() override {
        BuffBase::Reset();
        trigger = true;
    }

private:
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsTrigger(record, EBuffTriggerType::OnTurnStart)) {
            trigger = true;
            return;
        }
        if (!trigger) return;
        if (IsTrigger(record, EBuffTriggerType::OnLink) && record.LinkCount > GetValue(0)) trigger = false;
        else if (IsTrigger(record, EBuffTriggerType::OnTurnEnd)) record.AddSSBuff("DelayPoint", 1, 1);
    }

    bool trigger = false;
};

// ---- power ----

/// Every record of the holder strikes with more power.
class AngerBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record)) record.Power += StackCount();
    }
};

// ---- dispels ----

/// Attack, shield and power blocks destroyed together wash the holder's buffs clean, once.
class DisperseBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || !HasHolder()) return;
        if (!HasBlock(record, EBlockType::Attack) || !HasBlock(record, EBlockType::Shield) ||
            !HasBlock(record, EBlockType::Power))
            return;
        // A dispersible row goes with the rest, and then has nothing left to spend.
        if (DisperseHolderGroup()) ClearStack();
    }
};

/// Enough kinds of blocks destroyed at once wash the holder's buffs clean, as often as it happens.
class PillBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || !HasHolder() || int(record.DestroyBlockDict.size()) < GetValue(0)) return;
        DisperseHolderGroup();
    }
};

}  // namespace

void RegisterEnergyGainBuffs(BuffRegistry& registry) {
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
    for (const char* stem : {"BloodSacrifice", "Pill", "Recharge"}) BuffRowRules::Declare(stem, BuffRowNeeds().ReadsValues(1));
    // Pays on every record its row lets through: once a turn, or on links.
    for (const char* stem : {"Anger", "Gyro"})
        BuffRowRules::Declare(stem, BuffRowNeeds().TriggeredBy({T::OnTurnStart, T::OnTurnEnd, T::OnLink}));
    BuffRowRules::Declare("BloodSacrifice", BuffRowNeeds().ReadsValues(1).TriggeredBy({T::OnTurnStart, T::OnTurnEnd}));
    BuffRowRules::Declare("Disperse", BuffRowNeeds().TriggeredBy({T::OnLink}));
    // Needs the turn's start, its links and its end alike.
    BuffRowRules::Declare("LimitEnergy", BuffRowNeeds().ReadsValues(1).TriggeredBy({T::OnBattle, T::OnWholeGame}));
}

}  // namespace game
