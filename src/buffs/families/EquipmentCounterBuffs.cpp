// The battle effects of equipment that count: links, destroyed blocks or turns paid out every so
// many, gold gains that heal, gold for repeated or long links, a draw a battle and health for a
// win. Run counters keep their count in the save record, so a continued run resumes it; battle
// counters start again at every battle.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"
#include "run/PlayerModel.h"
#include "shell/config/ConfigRows.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "shell/core/Utility.h"

namespace game {

namespace {

using namespace buffs;

/// The gold particle that plays at the battle's origin when equipment pays out.
void PlayGold() { BattleHooks::Instance().Particle(1, "GoldParticle", "Gold", {0, 0, 0}); }

void AddLinkEnergy(int amount) {
    BattleHooks& hooks = BattleHooks::Instance();
    if (amount > 0 && hooks.LinkEnergy && hooks.SetLinkEnergy) hooks.SetLinkEnergy(hooks.LinkEnergy() + amount);
}

/// A description that names the stacks first and value 0 second: how often, then how much.
template <class Base>
class StacksThenValueDesc : public Base {
public:
    std::string GetDesc() const override {
        if (!this->RefConfig()) return {};
        return Utility::ValueStringFormat(this->RefConfig()->Desc(), {this->StackCount(), this->GetValue(0)});
    }
};

// ---- run counters ----

/// A counter that outlives battles and the quitting of a run: it resumes from the save record when
/// attached, and the battle-start and battle-end records write it back.
class RunCounterBuff : public CountingBuff {
public:
    void Attach(Charactor* source, Charactor* target) override {
        CountingBuff::Attach(source, target);
        auto& load = BattleHooks::Instance().LoadBuffCollect;
        if (const std::optional<int> saved = load ? load(ID()) : std::nullopt) SetCounter(*saved);
    }
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsTrigger(record, EBuffTriggerType::OnBattleStart) || IsTrigger(record, EBuffTriggerType::OnBattleEnd))
            SaveCollect();
        if (!IsPreview(record)) Count(record);
    }

protected:
    virtual void Count(DamageInfo& record) = 0;
    /// Adds `amount` to the count and pays once for every stacks reached; what is left carries on.
    int Accumulate(int amount) {
        const Payout pay = AccumulatePay(Counter(), amount, StackCount());
        SetCounter(pay.Remainder);
        return pay.Payouts;
    }
};

/// Every stacks-th turn start of the holder turns it to a ghost for a turn.
class CenserBuff final : public RunCounterBuff {
    void Count(DamageInfo& record) override {
        if (!IsTrigger(record, EBuffTriggerType::OnTurnStart)) return;
        const int count = Counter() + 1;
        if (count == StackCount()) {
            record.AddSSBuff("Ghost", 1, 1);
            SetCounter(0);
        } else {
            SetCounter(count);
        }
    }
};

/// Every stacks-th link draws a card.
class InkwellBuff final : public RunCounterBuff {
    void Count(DamageInfo& record) override {
        if (!IsTrigger(record, EBuffTriggerType::OnLink) || record.LinkCount <= 0) return;
        const int count = Counter() + 1;
        if (count >= StackCount()) {
            Draw(1);
            SetCounter(0);
        } else {
            SetCounter(count);
        }
    }
};

/// Every stacks blocks linked draw a card.
class CollectorBuff final : public RunCounterBuff {
    void Count(DamageInfo& record) override {
        if (!IsTrigger(record, EBuffTriggerType::OnLink) || record.LinkBlockType == EBlockType::None || record.LinkCount == 0)
            return;
        if (const int draws = Accumulate(record.LinkCount); draws > 0) Draw(draws);
    }
};

/// Every stacks blocks destroyed draw a card; the count starts again at every battle.
class MarblesBuff final : public RunCounterBuff {
public:
    void SourceDamageFilter(DamageInfo& record) override {
        // Cleared before the battle-end record saves it, so that a continued run resumes where an
        // unbroken one stands.
        if (IsTrigger(record, EBuffTriggerType::OnBattleEnd)) SetCounter(0);
        RunCounterBuff::SourceDamageFilter(record);
    }
    void ResetBattleStatus() override {
        SetCounter(0);
    }

private:
    void Count(DamageInfo& record) override {
        if (!IsTrigger(record, EBuffTriggerType::OnLink)) return;
        if (const int draws = Accumulate(record.DestroyCount); draws > 0) Draw(draws);
    }
};

/// Every stacks blocks of a kind destroyed give link energy, kind by kind.
class VitriolBuff final : public RunCounterBuff {
    void Count(DamageInfo& record) override {
        if (!IsTrigger(record, EBuffTriggerType::OnLink)) return;
        for (const auto& [type, count] : record.DestroyBlockDict) AddLinkEnergy(Accumulate(count));
    }
};

// ---- battle counters ----

/// A counter that starts again at every battle.
class BattleCounterBuff : public CountingBuff {
public:
    void ResetBattleStatus() override {
        SetCounter(0);
    }
};

/// Every stacks blocks linked give shield by value 0.
class ChainMailBuff final : public StacksThenValueDesc<BattleCounterBuff> {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        const int total = Counter() + record.LinkCount;
        if (StackCount() > 0 && total >= StackCount()) {
            record.Shield += total * GetValue(0) / StackCount();
            SetCounter(total % StackCount());
        } else {
            SetCounter(total);
        }
    }
};

/// Stacks links of one kind in a row pay; a link of another kind starts the run again.
class LinkRunBuff : public BattleCounterBuff {
protected:
    /// Whether the record continues the run (true), breaks it (false) or is passed over (none).
    virtual std::optional<bool> Continues(const DamageInfo& record) const = 0;
    virtual void Pay(DamageInfo& record) = 0;

private:
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        const std::optional<bool> continues = Continues(record);
        if (!continues) return;
        if (!*continues) {
            SetCounter(0);
            return;
        }
        const int count = Counter() + 1;
        if (count >= StackCount()) {
            Pay(record);
            SetCounter(0);
        } else {
            SetCounter(count);
        }
    }
};

/// Attack links in a row: the run counts links, other kinds break it.
class AttackRunBuff : public LinkRunBuff {
    std::optional<bool> Continues(const DamageInfo& record) const override {
        if (record.LinkBlockType != EBlockType::Attack) return false;
        if (record.LinkCount <= 0) return std::nullopt;
        return true;
    }
};

/// Stacks attack links in a row give shield bonus.
class KunaiBuff final : public AttackRunBuff {
    void Pay(DamageInfo& record) override { record.AddSSBuff("ShieldBonus", 1, 1); }
};

/// Stacks attack links in a row give attack for the battle.
class ShurikenBuff final : public AttackRunBuff {
    void Pay(DamageInfo& record) override { record.AddSSBuff("TempAttack", 1, 1); }
};

/// Stacks links in a row of anything but attack blocks make the next of them strike by value 0.
class LetterOpenerBuff final : public StacksThenValueDesc<LinkRunBuff> {
    std::optional<bool> Continues(const DamageInfo& record) const override {
        if (record.LinkBlockType == EBlockType::Attack) return false;
        if (record.LinkCount <= 0) return std::nullopt;
        return true;
    }
    void Pay(DamageInfo& record) override { record.EndDamage += GetValue(0); }
};

/// Every stacks-th record its row lets through gives a link energy.
class SunFlowerBuff final : public BattleCounterBuff {
    void SourceDamageFilter(DamageInfo& record) override {
        const int count = Counter() + 1;
        if (count == StackCount()) {
            AddLinkEnergy(1);
            SetCounter(0);
        } else {
            SetCounter(count);
        }
    }
};

// ---- gold, draws and health ----

/// Two links of one kind in a row pay gold.
class RepeatRewardBuff final : public BuffBase {
public:
    void ResetBattleStatus() override { blockType = EBlockType::None; }
    void Reset() override {
        BuffBase::Reset();
        blockType = EBlockType::None;
    }

private:
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        if (record.LinkBlockType == blockType && Alive(Source())) {
            Source()->Data()->SetGold(Source()->Data()->Gold() + StackCount());
            PlayGold();
        }
        blockType = record.LinkBlockType;
    }

    EBlockType blockType = EBlockType::None;
};

/// The first record of each battle draws a card; the buff stays spent until the battle ends.
class PrepareBagBuff final : public BuffBase {
public:
    void ResetBattleStatus() override { SetEnable(true); }

private:
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || !Enable()) return;
        Draw(1);
        SetEnable(false);
    }
};

/// An attack link longer than the stacks steals gold.
class StealBuff final : public StacksThenValueDesc<BuffBase> {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || record.LinkBlockType != EBlockType::Attack || record.LinkCount <= StackCount()) return;
        Charactor* hero = PlayerOf(record);
        if (!Alive(hero)) return;
        hero->Data()->SetGold(hero->Data()->Gold() + GetValue(0));
        PlayGold();
    }
};

/// Each win raises the holder's greatest health for the rest of the run.
class WinMaxHpBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo&) override {
        if (HasHolder()) ChangeRunMaxHp(Target(), GetValue(0), true);
    }
};

/// Every gain of gold heals the player, twice as much with the healing boost.
class BloodyIdolBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        Listen(EventName::AttrChange, this, &BloodyIdolBuff::OnGoldChange);
    }
    void Disattach() override {
        StopListening(EventName::AttrChange, this, &BloodyIdolBuff::OnGoldChange);
        BuffBase::Disattach();
    }

private:
    void OnGoldChange(const EventArg& arg) {
        if (arg.Get<ECharactorType>(0) != ECharactorType::Player || arg.Get<EAttrType>(1) != EAttrType::Gold ||
            arg.Get<int>(2) < 1 || !Alive(Target()))
            return;
        const int heal = Holds(Target(), "RapidHeal") ? 2 * StackCount() : StackCount();
        Target()->Data()->SetHp(Target()->Data()->Hp() + heal);
    }
};

}  // namespace

void RegisterEquipmentCounterBuffs(BuffRegistry& registry) {
    registry.Add<BloodyIdolBuff>("BloodyIdol");
    registry.Add<CenserBuff>("Censer");
    registry.Add<ChainMailBuff>("ChainMail");
    registry.Add<CollectorBuff>("Collector");
    registry.Add<InkwellBuff>("Inkwell");
    registry.Add<KunaiBuff>("Kunai");
    registry.Add<LetterOpenerBuff>("LetterOpener");
    registry.Add<MarblesBuff>("Marbles");
    registry.Add<PrepareBagBuff>("PrepareBag");
    registry.Add<RepeatRewardBuff>("RepeatReward");
    registry.Add<ShurikenBuff>("Shuriken");
    registry.Add<StealBuff>("Steal");
    registry.Add<SunFlowerBuff>("SunFlower");
    registry.Add<VitriolBuff>("Vitriol");
    registry.Add<WinMaxHpBuff>("WinMaxHp");

    using T = EBuffTriggerType;
    // They save on the battle's start and end and count their own records: they must see all.
    for (const char* stem : {"Censer", "Collector", "Inkwell", "Marbles", "Vitriol"})
        BuffRowRules::Declare(stem, BuffRowNeeds().TriggeredBy({T::OnBattle}));
    for (const char* stem : {"ChainMail", "LetterOpener", "Steal"}) BuffRowRules::Declare(stem, BuffRowNeeds().ReadsValues(1));
    // Count or pay without a look at previews.
    BuffRowRules::Declare("SunFlower", BuffRowNeeds().KeptFromPreviews());
    BuffRowRules::Declare("WinMaxHp", BuffRowNeeds().ReadsValues(1).TriggeredBy({T::OnBattleEnd}));
}

}  // namespace game
