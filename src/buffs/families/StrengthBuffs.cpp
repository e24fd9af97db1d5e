// Statuses that raise or lower the holder's attributes or the amounts of its own records:
// strength and dexterity, attack for a while or for one pass, maximum HP, no healing, and the
// small additions of shield, cure and drain.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"
#include "run/AchievementId.h"
#include "run/PlayerModel.h"
#include "shell/config/ConfigRows.h"
#include "shell/core/Model.h"

#include <algorithm>

namespace game {

namespace {

using namespace buffs;

constexpr int StrengthAchievementStacks = 50;

AppliedAttribute AttackAttribute() { return {&CharactorData::Attack, &CharactorData::SetAttack}; }

/// Strength: attacks of the holder deal its stacks more (fewer when negative).
class ExtraHarmBuff final : public BuffBase {
public:
    using BuffBase::Stack;

    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        RefreshIfEnemy(Target());
    }
    void Stack(BuffBase& other) override {
        BuffBase::Stack(other);
        AfterStack(other.StackCount());
    }
    void Stack(int count) override {
        BuffBase::Stack(count);
        AfterStack(count);
    }

    void SourceDamageFilter(DamageInfo& record) override {
        if (!record.IsAttack()) return;
        record.OriginalDamage += StackCount();
        record.EndDamage += StackCount();
    }
    /// A weakening (negative stacks) is always dispersed, whatever the row says.
    bool GoesOnDispersal() const override { return BuffBase::GoesOnDispersal() || StackCount() < 0; }

private:
    void AfterStack(int incoming) {
        RefreshIfLivingEnemy(Target());
        if (incoming > 0 && StackCount() >= StrengthAchievementStacks && HasHolder() && IsPlayer(Target()))
            BattleHooks::Instance().Achieve(AchievementId::StrongPlayer);
    }
};

/// Dexterity: every shield the holder gains is its stacks larger (smaller when negative).
class ShieldBonusBuff final : public PreviewedStacksBuff<RefreshIfLivingEnemy> {
public:
    void SourceDamageFilter(DamageInfo& record) override {
        if (record.Shield > 0) record.Shield += StackCount();
    }
    bool GoesOnDispersal() const override { return BuffBase::GoesOnDispersal() || StackCount() < 0; }
};

/// Armour: every record of the holder gains value 0 shield per stack.
class IronBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override { record.Shield += GetValue(0) * StackCount(); }
};

/// Regeneration: every record of the holder heals it by the stacks.
class SelfCureBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override { record.Cure += StackCount(); }
};

/// Shield for the holder's next record, spent there.
class TempShieldBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        record.Shield += StackCount();
        if (!IsPreview(record)) Stack(-StackCount());
    }
};

/// Attack raised by the stacks while held.
class TempAttackBuff final : public BuffBase {
public:
    using BuffBase::Stack;

    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        mAttack.Add(Target(), StackCount());
        RefreshIfEnemy(Target());
    }
    void Stack(BuffBase& other) override {
        const StackDelta delta(*this);
        BuffBase::Stack(other);
        Grow(delta.Added(), IsEnemy(Target()));
    }
    void Stack(int count) override {
        const StackDelta delta(*this);
        BuffBase::Stack(count);
        Grow(delta.Added(), IsLivingEnemy(Target()));
    }
    void Disattach() override {
        if (HasHolder()) mAttack.Undo(Target());
        else mAttack.Forget();
        BuffBase::Disattach();
    }

private:
    void Grow(int added, bool refresh) {
        if (!HasHolder()) return;
        mAttack.Add(Target(), added);
        if (refresh) RefreshPreview();
    }

    AppliedAttribute mAttack = AttackAttribute();
};

/// Attack raised by the stacks until the holder's next record, which takes it back.
class MuscleBuff final : public BuffBase {
public:
    using BuffBase::Stack;

    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        mAttack.Add(Target(), StackCount());
        RefreshIfLivingEnemy(Target());
    }
    void Stack(BuffBase& other) override {
        const StackDelta delta(*this);
        BuffBase::Stack(other);
        Grow(delta.Added());
    }
    void Stack(int count) override {
        const StackDelta delta(*this);
        BuffBase::Stack(count);
        Grow(delta.Added());
    }
    void SourceDamageFilter(DamageInfo&) override {
        mAttack.Undo(Target());
        RefreshIfLivingEnemy(Target());
        ClearStack();
    }
    void Disattach() override {
        // Whatever the pass did not take back yet goes now, so no attack outlives the buff.
        if (HasHolder()) mAttack.Undo(Target());
        else mAttack.Forget();
        RefreshIfLivingEnemy(Target());
        BuffBase::Disattach();
    }

private:
    void Grow(int added) {
        if (!HasHolder()) return;
        mAttack.Add(Target(), added);
        RefreshIfLivingEnemy(Target());
    }

    AppliedAttribute mAttack = AttackAttribute();
};

/// Attack raised by value 0 while held; a merge changes the stacks only.
class AttackBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        mAttack.Add(Target(), GetValue(0));
    }
    void Disattach() override {
        if (HasHolder()) mAttack.Undo(Target());
        else mAttack.Forget();
        BuffBase::Disattach();
    }

private:
    AppliedAttribute mAttack = AttackAttribute();
};

/// Maximum HP raised by the stacks while held. Equipment puts its buff on again when a run goes
/// on, so an equipment row's gain lives and goes with the buff alone; any other row that outlives
/// battles is not given again, so its gain is the run's and goes through the run's account.
class LifeBuff final : public BuffBase {
public:
    using BuffBase::Stack;

    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        Gain(StackCount());
    }
    void Stack(BuffBase& other) override {
        const StackDelta delta(*this);
        BuffBase::Stack(other);
        Gain(delta.Added());
    }
    void Stack(int count) override {
        const StackDelta delta(*this);
        BuffBase::Stack(count);
        Gain(delta.Added());
    }
    void Disattach() override {
        Gain(-mApplied);
        mApplied = 0;
        BuffBase::Disattach();
    }

private:
    bool ForTheRun() const {
        return RefConfig() && RefConfig()->OutlivesBattle() && RefConfig()->BuffType() != EBuffType::Equip;
    }

    void Gain(int amount) {
        if (!HasHolder() || amount == 0) return;
        if (ForTheRun()) ChangeRunMaxHp(Target(), amount, true);
        else ChangeHeldMaxHp(Target(), amount, true);
        mApplied += amount;
    }

    int mApplied = 0;
};

/// The holder cannot be healed while it holds this.
class NoCureBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        if (HasHolder()) Target()->Data()->CureEnable = false;
    }
    void Disattach() override {
        if (HasHolder()) Target()->Data()->CureEnable = true;
        BuffBase::Disattach();
    }
};

/// Every block type the holder destroyed yields its stacks once more.
class LastPowerBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        const int stacks = StackCount();
        const int attack = HasHolder() ? Target()->Data()->Attack() : 0;
        for (const auto& [type, count] : record.DestroyBlockDict) AddYield(record, type, stacks, attack);
    }
};

/// The holder's attacks heal it by its stacks' percentage of what passes the shield.
class SuckBloodBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!record.IsAttack() || !record.Target || !record.Target->Data()) return;
        const int passing = record.EndDamage - record.Target->Data()->Shield();
        if (passing > 0) record.StolenHp += Percent::FloorPct(passing, StackCount());
    }
};

}  // namespace

void RegisterStrengthBuffs(BuffRegistry& registry) {
    registry.Add<ExtraHarmBuff>("ExtraHarm");
    registry.Add<ShieldBonusBuff>("ShieldBonus");
    registry.Add<IronBuff>("Iron");
    registry.Add<SelfCureBuff>("SelfCure");
    registry.Add<TempShieldBuff>("TempShield");
    registry.Add<TempAttackBuff>("TempAttack");
    registry.Add<MuscleBuff>("Muscle");
    registry.Add<AttackBuff>("Attack");
    registry.Add<LifeBuff>("Life");
    registry.Add<NoCureBuff>("NoCure");
    registry.Add<LastPowerBuff>("LastPower");
    registry.Add<SuckBloodBuff>("SuckBlood");
    const std::vector<EBuffStackType> adds = {EBuffStackType::Enable};
    BuffRowRules::Declare("ExtraHarm",
                          BuffRowNeeds().StackingAs(adds).TriggeredBy({EBuffTriggerType::OnBattle}).WithCDs({0, -1}));
    BuffRowRules::Declare("ShieldBonus", BuffRowNeeds().StackingAs(adds).WithCDs({0, -1}));
    BuffRowRules::Declare("Iron", BuffRowNeeds().ReadsValues(1).KeptFromPreviews());
    BuffRowRules::Declare("SelfCure", BuffRowNeeds().StackingAs(adds).KeptFromPreviews());
    BuffRowRules::Declare("TempShield", BuffRowNeeds().StackingAs(AddingStacks));
    BuffRowRules::Declare("TempAttack", BuffRowNeeds().StackingAs(adds).ForOneBattle());
    BuffRowRules::Declare("Muscle", BuffRowNeeds().KeptFromPreviews());
    BuffRowRules::Declare("Attack", BuffRowNeeds().ReadsValues(1).StackingAs({EBuffStackType::Disable}));
    BuffRowRules::Declare("LastPower", BuffRowNeeds().StackingAs(adds).TriggeredBy({EBuffTriggerType::OnLink}));
    BuffRowRules::Declare("SuckBlood",
                          BuffRowNeeds().TriggeredBy({EBuffTriggerType::OnBattle, EBuffTriggerType::OnLink}));
}

}  // namespace game
