// Statuses that scale what a record deals or gains: weakness, fragility, vulnerability, armour,
// ghost form, thorns and the baptism that turns heals into blows, with the markers that soften or
// sharpen them.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"
#include "shell/config/LanguageModel.h"
#include "shell/config/TextIds.h"

#include <algorithm>
#include <string>
#include <utility>

namespace game {

namespace {

using namespace buffs;

/// The holder deals value 0 percent less.
class WeakBuff final : public PreviewedStacksBuff<RefreshIfLivingEnemy> {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        if (Holds(Target(), "Ginger")) {
            // Gone before it changed anything, so the preview has nothing to show.
            mWardedOff = true;
            ClearStack();
            return;
        }
        RefreshIfLivingEnemy(Target());
    }
    void Disattach() override {
        if (!std::exchange(mWardedOff, false)) RefreshIfLivingEnemy(Target());
        BuffBase::Disattach();
    }

    void SourceDamageFilter(DamageInfo& record) override {
        if (StackCount() >= 1) {
            record.EndDamage = Percent::FloorScale(GetValue(0), record.EndDamage);
            record.HpDamage = Percent::FloorScale(GetValue(0), record.HpDamage);
        }
        if (IsTrigger(record, EBuffTriggerType::OnTurnEnd)) Stack(-1);
    }

private:
    bool mWardedOff = false;
};

/// The holder gains value 0 percent less shield.
class FragileBuff final : public PreviewedStacksBuff<RefreshIfLivingEnemy> {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        if (Holds(Target(), "Radish")) ClearStack();
    }
    void Disattach() override {
        RefreshIfLivingEnemy(Target());
        BuffBase::Disattach();
    }

    void SourceDamageFilter(DamageInfo& record) override {
        const int kept = std::max(0, int(Percent::Whole) - GetValue(0));
        record.Shield = Percent::FloorPct(kept, record.Shield);
        if (IsTrigger(record, EBuffTriggerType::OnTurnEnd)) Stack(-1);
    }
};

/// The holder takes value 0 percent more per stack; the hero's Pummel sharpens it on an enemy and
/// its Strong softens it on the hero. A preview counts one stack fewer.
class HarmMoreBuff final : public PreviewedStacksBuff<RefreshIfPlayer> {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        RefreshIfPlayer(Target());
    }
    void Disattach() override {
        RefreshIfPlayer(Target());
        BuffBase::Disattach();
    }

    void TargetDamageFilter(DamageInfo& record) override {
        const int stacks = IsPreview(record) ? std::max(0, StackCount() - 1) : StackCount();
        float extra = float(stacks * GetValue(0));
        Charactor* player = PlayerOf(record);
        if (IsEnemy(record.Target)) {
            if (BuffBase* pummel = Holds(player, "Pummel"))
                extra = float(pummel->StackCount() + int(Percent::Whole)) * extra / Percent::Whole;
        } else if (IsPlayer(record.Target)) {
            if (BuffBase* strong = Holds(player, "Strong"))
                extra = float(int(Percent::Whole) - strong->StackCount()) * extra / Percent::Whole;
        }
        record.EndDamage = Percent::CheckedCeil((extra + Percent::Whole) * float(record.EndDamage) / Percent::Whole);
    }

    void SourceDamageFilter(DamageInfo& record) override {
        if (IsTrigger(record, EBuffTriggerType::OnTurnEnd)) Stack(-1);
    }
};

/// The holder takes only value 0 percent of a hit, and of a rebound.
class HardBuff final : public BuffBase {
public:
    void TargetDamageFilter(DamageInfo& record) override {
        const float kept = float(GetValue(0)) / Percent::Whole;
        record.HpDamage = Percent::CheckedFloor(kept * float(record.HpDamage));
        record.OriginalDamage = Percent::CheckedFloor(kept * float(record.OriginalDamage));
        record.EndDamage = Percent::CheckedFloor(kept * float(record.EndDamage));
    }
    void BackDamageFilter(DamageInfo& record) override {
        record.ReboundDamage = Percent::FloorPct(record.ReboundDamage, GetValue(0));
    }
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && IsTrigger(record, EBuffTriggerType::OnTurnStart)) Stack(-1);
    }
};

/// Nothing reaches the holder, hits nor rebounds; previews still show the damage.
class GhostBuff final : public BuffBase {
public:
    void TargetDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        record.HpDamage = 0;
        record.EndDamage = 0;
    }
    void BackDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record)) record.ReboundDamage = 0;
    }
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && IsTrigger(record, EBuffTriggerType::OnTurnStart)) Stack(-1);
    }
};

/// Hurts whoever attacks the holder.
class ThornsBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || !record.IsAttack()) return;
        record.ReboundDamage += GetValue(0) * StackCount();
    }
};

/// Every heal of the holder strikes its target as hard; from level 2 the blow passes the shield.
/// A heal that has no one else as its target (a rest, the heal after a won battle) strikes no one.
class BaptismBuff final : public BuffBase {
    /// The blow that passes the shield has a text of its own, with no numbers in either.
    std::string GetDesc() const override { return DescByLevel(*this); }
    void SourceDamageFilter(DamageInfo& record) override {
        if (record.Cure <= 0 || record.Target == record.Source) return;
        if (Level() == 1) record.EndDamage += record.Cure;
        else record.HpDamage += record.Cure;
    }
};

/// Marker: a weakness that arrives is cleared at once.
class GingerBuff final : public BuffBase {};
/// Marker: a fragility that arrives is cleared at once.
class RadishBuff final : public BuffBase {};
/// Marker on the hero: a vulnerable enemy takes more of its bonus.
class PummelBuff final : public BuffBase {};
/// Marker on the hero: the hero takes less of its vulnerability bonus.
class StrongBuff final : public BuffBase {};

}  // namespace

void RegisterDamageScalingBuffs(BuffRegistry& registry) {
    registry.Add<WeakBuff>("Weak");
    registry.Add<FragileBuff>("Fragile");
    registry.Add<HarmMoreBuff>("HarmMore");
    registry.Add<HardBuff>("Hard");
    registry.Add<GhostBuff>("Ghost");
    registry.Add<ThornsBuff>("Thorns");
    registry.Add<BaptismBuff>("Baptism");
    registry.Add<GingerBuff>("Ginger");
    registry.Add<RadishBuff>("Radish");
    registry.Add<PummelBuff>("Pummel");
    registry.Add<StrongBuff>("Strong");
    const std::vector<EBuffTriggerType> everyRecord = {EBuffTriggerType::OnBattle};
    for (const char* stem : {"Weak", "Fragile", "HarmMore", "Hard"})
        BuffRowRules::Declare(stem, BuffRowNeeds().ReadsValues(1).StackingAs(AddingStacks).TriggeredBy(everyRecord));
    BuffRowRules::Declare("Ghost", BuffRowNeeds().StackingAs(AddingStacks).TriggeredBy(everyRecord));
    BuffRowRules::Declare("Thorns", BuffRowNeeds().ReadsValues(1).TriggeredBy(everyRecord));
    BuffRowRules::Declare("Baptism", BuffRowNeeds().TriggeredBy(everyRecord));
}

}  // namespace game
