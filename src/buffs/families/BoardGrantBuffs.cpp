// Buffs that change the board's rules while they are held: explosion thresholds, trail chances, the
// price of a card draw and the types the refill brings; and the two that keep types from being
// linked, one type a turn or all types but one.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"
#include "shell/config/LanguageModel.h"
#include "shell/core/Utility.h"

namespace game {

namespace {

using namespace buffs;

/// ", with a {0}% chance to leave a trail", after a trail buff's description.
constexpr int TrailChanceText = 157;

/// Links set off explosions from a threshold of the stacks the buff arrived with.
template <const ModifierEntry<int>& Threshold>
class ExplosionBuff final : public ModifierBuff {
    void Grant() override { mThreshold.Grant(StackCount()); }
    void Revoke() override { mThreshold.Revoke(); }
    GrantedModifier<int> mThreshold{Threshold};
};

/// A whole row explodes.
using RowBombBuff = ExplosionBuff<modifier::RowExplo>;
/// A whole column explodes.
using ColumnBombBuff = ExplosionBuff<modifier::ColumnExplo>;
/// The neighbours of a short link's blocks explode.
using NearBombBuff = ExplosionBuff<modifier::NearExplo>;
/// Every block of the linked type explodes.
using SameBombBuff = ExplosionBuff<modifier::SameExplo>;

/// A chance of value 0 percent, doubled under luck, that a link leaves a trail block where it
/// ended. An upgrade (a card of a higher level) sets the chance of the new level.
template <const ModifierEntry<int>& Trail>
class TrailBuff final : public ModifierBuff {
public:
    void Upgrade() override {
        BuffBase::Upgrade();
        if (mChance.Held()) Grant();
    }
    std::string GetDesc() const override {
        // At a higher level luck makes the trail certain, and the chance goes unsaid.
        if (BattleHooks::Instance().IsLucky() && Level() != 1) return BuffBase::GetDesc();
        return BuffBase::GetDesc() + Utility::ValueStringFormat(LanguageModel::GetLanguage(TrailChanceText), {Chance()});
    }

private:
    int Chance() const { return BattleHooks::Instance().IsLucky() ? 2 * GetValue(0) : GetValue(0); }
    void Grant() override { mChance.Grant(Chance()); }
    void Revoke() override { mChance.Revoke(); }
    GrantedModifier<int> mChance{Trail};
};

/// A hurt bomb is left behind.
using TrailBombBuff = TrailBuff<modifier::TrailBomb>;
/// A link energy block is left behind.
using TrailPointBuff = TrailBuff<modifier::TrailPoint>;
/// A card block is left behind.
using TrailChooseBuff = TrailBuff<modifier::TrailChoose>;

/// A card draw costs one link energy less. The holder gives back the one it took, so a price
/// changed by anything else meanwhile keeps that change.
class DecisiveBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        // The price falls before the base attach announces the buff.
        if (!std::exchange(mCut, true)) BattleHooks::Instance().ChangePickPoint(-1);
        BuffBase::Attach(source, target);
    }
    void Disattach() override {
        if (std::exchange(mCut, false)) BattleHooks::Instance().ChangePickPoint(1);
        BuffBase::Disattach();
    }

private:
    bool mCut = false;
};

/// The refill also brings blocks of one type.
template <EBlockType Type>
class SpawnGridBuff final : public ModifierBuff {
    void Grant() override { mSpawn.Grant(Type); }
    void Revoke() override { mSpawn.Revoke(); }
    SpawnTypeGrant mSpawn;
};

using CureGridBuff = SpawnGridBuff<EBlockType::Cure>;
using PoisonGridBuff = SpawnGridBuff<EBlockType::Poison>;
using SacrificeGridBuff = SpawnGridBuff<EBlockType::Sacrifice>;

/// On each of the holder's records, one type standing on the board is banned from linking in
/// place of the one banned before.
class RandomBanGridBuff final : public BuffBase {
public:
    /// The type this buff bans now; None before its first ban.
    EBlockType BlockType = EBlockType::None;

    void Disattach() override {
        mBans.LiftAll();
        BuffBase::Disattach();
    }
    void Reset() override {
        BuffBase::Reset();
        // A pooled instance starts afresh, or its first ban would compare with a stale type.
        BlockType = EBlockType::None;
    }
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        const EBlockType type = BattleHooks::Instance().FindRandomBlockType();
        if (type == EBlockType::None || type == BlockType) return;
        mBans.Lift(BlockType);
        BlockType = type;
        mBans.Ban(type);
    }

private:
    TypeBans mBans;
};

/// From the holder's turn start to its turn end, only one type standing on the board can be
/// linked; then the buff goes, and lifts only the bans it laid.
class WhiteListBuff final : public BuffBase {
public:
    void Disattach() override {
        mBans.LiftAll();
        BuffBase::Disattach();
    }
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        if (IsTrigger(record, EBuffTriggerType::OnTurnStart)) {
            const EBlockType allowed = BattleHooks::Instance().FindRandomBlockType();
            for (const EBlockType type : BattleHooks::Instance().BoardTypes())
                if (type != allowed) mBans.Ban(type);
        } else if (IsTrigger(record, EBuffTriggerType::OnTurnEnd)) {
            ClearStack();
        }
    }

private:
    TypeBans mBans;
};

}  // namespace

void RegisterBoardGrantBuffs(BuffRegistry& registry) {
    registry.Add<RowBombBuff>("RowBomb");
    registry.Add<ColumnBombBuff>("ColumnBomb");
    registry.Add<NearBombBuff>("NearBomb");
    registry.Add<SameBombBuff>("SameBomb");
    registry.Add<TrailBombBuff>("TrailBomb");
    registry.Add<TrailPointBuff>("TrailPoint");
    registry.Add<TrailChooseBuff>("TrailChoose");
    registry.Add<DecisiveBuff>("Decisive");
    registry.Add<CureGridBuff>("CureGrid");
    registry.Add<PoisonGridBuff>("PoisonGrid");
    registry.Add<SacrificeGridBuff>("SacrificeGrid");
    registry.Add<RandomBanGridBuff>("RandomBanGrid");
    registry.Add<WhiteListBuff>("WhiteList");

    for (const char* stem : {"TrailBomb", "TrailPoint", "TrailChoose"}) BuffRowRules::Declare(stem, BuffRowNeeds().ReadsValues(1));
    // One price cut a holder: a merged second instance would cut nothing.
    BuffRowRules::Declare("Decisive", BuffRowNeeds().StackingAs({EBuffStackType::Disable}));
    // A new ban on every record would flicker through the types within one turn.
    BuffRowRules::Declare("RandomBanGrid", BuffRowNeeds().TriggeredBy({EBuffTriggerType::OnTurnStart, EBuffTriggerType::OnTurnEnd}));
    // It needs both the turn start, to choose, and the turn end, to go.
    BuffRowRules::Declare("WhiteList", BuffRowNeeds().TriggeredBy({EBuffTriggerType::OnBattle}));
}

}  // namespace game
