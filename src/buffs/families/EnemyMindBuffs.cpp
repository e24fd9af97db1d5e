// Enemy traits that feed the enemy's intentions: a counter of the blocks destroyed against it (read
// by the lazy blow), a memory of what it suffered (returned by the copy blow), attacks that hate
// shields, a mind changed by hits through its shield, attack that grows with every hit, and the
// watchers that recompute the shown intention when a number it reads has changed.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"

#include <algorithm>

namespace game {

namespace {

using namespace buffs;

/// Counts the blocks destroyed in the records aimed at the holder, from one of its turn ends to the
/// next.
class DestroyCountBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        InitCollect(1);
        BuffBase::Attach(source, target);
    }
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsTrigger(record, EBuffTriggerType::OnTurnEnd)) SetCollect(0, 0);
    }
    void TargetDamageFilter(DamageInfo& record) override {
        // A preview counts nothing: the player's card texts are previews too.
        if (IsPreview(record) || record.DestroyCount <= 0) return;
        SetCollect(0, CollectCount()[0] + record.DestroyCount);
    }
};

/// Remembers, from one of the holder's turn ends to the next, the damage and poison it took
/// (counter 0) and the shield its attackers gained (counter 1).
class CopyBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        InitCollect(2);
        BuffBase::Attach(source, target);
    }
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsTrigger(record, EBuffTriggerType::OnTurnEnd)) return;
        SetCollect(0, 0);
        SetCollect(1, 0);
    }
    void TargetDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        const int suffered = std::max(0, record.EndDamage) + std::max(0, record.Poison);
        if (suffered > 0) SetCollect(0, CollectCount()[0] + suffered);
        if (record.Shield > 0) SetCollect(1, CollectCount()[1] + record.Shield);
        if (suffered > 0) RefreshPreview();
    }
};

/// The base of the watchers of one attribute of the holder's side: bound to "AttrChange" while
/// attached.
class AttributeWatchBuff : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        buffs::Listen(EventName::AttrChange, this, &AttributeWatchBuff::OnAttrChange);
    }
    void Disattach() override {
        buffs::StopListening(EventName::AttrChange, this, &AttributeWatchBuff::OnAttrChange);
        BuffBase::Disattach();
    }

protected:
    /// Whether a change of `attr` by `change` is one the intention preview must follow.
    virtual bool Follows(EAttrType attr, int change) const = 0;
    /// Whether the watched side is the holder's own or its opponent's.
    virtual bool WatchesOpponent() const { return false; }

private:
    void OnAttrChange(const EventArg& arg) {
        const Charactor* holder = Target();
        if (!HasHolder() || holder->IsDeath()) return;
        if ((arg.Get<ECharactorType>(0) == holder->Type()) == WatchesOpponent()) return;
        if (Follows(arg.Get<EAttrType>(1), arg.Get<int>(2))) RefreshPreview();
    }
};

/// Recomputes the intention whenever the holder loses health, however it is lost.
class HurtChangeAIBuff final : public AttributeWatchBuff {
    bool Follows(EAttrType attr, int change) const override { return attr == EAttrType::Hp && change <= 0; }
};

/// Recomputes the intention whenever the holder's shield drops.
class ShieldChangeAIBuff final : public AttributeWatchBuff {
    bool Follows(EAttrType attr, int change) const override { return attr == EAttrType::Shield && change < 0; }
};

/// Recomputes the intention whenever the opponent's energy changes.
class EnergyChangeAIBuff final : public AttributeWatchBuff {
    bool Follows(EAttrType attr, int) const override { return attr == EAttrType::Energy; }
    bool WatchesOpponent() const override { return true; }
};

/// Attacks into a shield hit twice as hard; the shown blow follows the player's shield.
class ArmorHateBuff final : public AttributeWatchBuff {
    bool Follows(EAttrType attr, int) const override {
        const Charactor* hero = BattleHooks::Instance().BattlePlayer ? BattleHooks::Instance().BattlePlayer() : nullptr;
        return attr == EAttrType::Shield && hero && hero->Data() && hero->Data()->Shield() > 0;
    }
    bool WatchesOpponent() const override { return true; }
    void SourceDamageFilter(DamageInfo& record) override {
        // Previews too: the shown blow is the doubled one.
        if (!record.IsAttack() || record.EndDamage <= 0) return;
        if (record.Target && record.Target->Data() && record.Target->Data()->Shield() > 0) record.EndDamage *= 2;
    }
};

/// A hit that gets through the holder's shield makes it change its mind.
class ContortBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || !record.IsAttack() || !HasHolder() || !Target()->Data()) return;
        // The shield has not absorbed the hit yet at this point of the resolution.
        if (record.EndDamage <= Target()->Data()->Shield()) return;
        BattleHooks::Instance().ChangeIntention();
        RefreshPreview();
    }
};

/// Every hit on the holder, absorbed or not, raises its attack by 1 until the buff goes.
class HurtAttackBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        mRaised.Forget();
        BuffBase::Attach(source, target);
    }
    void Disattach() override {
        mRaised.Undo(HasHolder() ? Target() : nullptr);
        BuffBase::Disattach();
    }
    void TargetDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || record.EndDamage < 1) return;
        mRaised.Add(Target(), 1);
        RefreshIfEnemy(Target());
    }

private:
    AppliedAttribute mRaised{&CharactorData::Attack, &CharactorData::SetAttack};
};

/// Recomputes the intention after every record aimed at the holder that destroyed blocks.
class LinkChangeAIBuff final : public BuffBase {
    void TargetDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || record.DestroyBlockDict.empty()) return;
        RefreshPreview();
    }
};

}  // namespace

void RegisterEnemyMindBuffs(BuffRegistry& registry) {
    registry.Add<DestroyCountBuff>("DestroyCount");
    registry.Add<CopyBuff>("Copy");
    registry.Add<HurtChangeAIBuff>("HurtChangeAI");
    registry.Add<ShieldChangeAIBuff>("ShieldChangeAI");
    registry.Add<LinkChangeAIBuff>("LinkChangeAI");
    registry.Add<EnergyChangeAIBuff>("EnergyChangeAI");
    registry.Add<ArmorHateBuff>("ArmorHate");
    registry.Add<ContortBuff>("Contort");
    registry.Add<HurtAttackBuff>("HurtAttack");
    // The counters reset at the holder's own turn end and count every other record: only a
    // trigger that lets every record through works.
    for (const char* stem : {"DestroyCount", "Copy"})
        BuffRowRules::Declare(stem, BuffRowNeeds().TriggeredBy({EBuffTriggerType::OnBattle}).ForOneBattle());
    // Hits come on every record aimed at the holder, links among them.
    for (const char* stem : {"LinkChangeAI", "Contort", "HurtAttack"})
        BuffRowRules::Declare(stem, BuffRowNeeds().TriggeredBy({EBuffTriggerType::OnBattle, EBuffTriggerType::OnLink}));
    // The doubled blow must show in the enemy's previews as well.
    BuffRowRules::Declare("ArmorHate", BuffRowNeeds().TriggeredBy({EBuffTriggerType::OnBattle}));
}

}  // namespace game
