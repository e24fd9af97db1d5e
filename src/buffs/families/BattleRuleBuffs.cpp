// Buffs that change the rules of a battle rather than one action: the link energy of a turn, the
// longest link, which blocks link, the trail chances, what outlives the player's turn, the size of
// card offers, whether the enemy's intention shows and whether gold comes in; and the few that
// reward full lines or the deck's contents.

#include "battle/ai/AIManager.h"
#include "battle/deck/CardPickManager.h"
#include "buffs/BuffHelpers.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"

#include <algorithm>

namespace game {

namespace {

using namespace buffs;

int* OfferGrowth() { return &CardPickManager::Instance().BuildPickCount; }
bool* IntentionShown() { return &AIManager::Instance().ShowAI; }

/// More cards per offer, taken off again by exactly what was added.
constexpr ModifierEntry<int> ExtraOffers{&OfferGrowth, ModifierUndo::UndoDelta, 0};
/// An offer cut to a size of its own, until the size it replaced comes back.
constexpr ModifierEntry<int> OfferSize{&OfferGrowth, ModifierUndo::RestoreReplaced, 0};
constexpr ModifierEntry<bool> ShowIntention{&IntentionShown, ModifierUndo::RestoreDefault, true};

/// A card whose copies in the deck give the holder strength at the start of a battle.
constexpr int StrengthCard = 101;

/// A buff that switches one board flag on while held.
template <const ModifierEntry<bool>& Flag>
class BoardFlagBuff final : public ModifierBuff {
    void Grant() override { mFlag.Grant(true); }
    void Revoke() override { mFlag.Revoke(); }
    GrantedModifier<bool> mFlag{Flag};
};

/// Wound, Nothing and Web blocks can be linked.
using BlackIronBuff = BoardFlagBuff<modifier::LinkCurse>;
/// Link energy is kept over the player's turn end.
using EnergyHoldBuff = BoardFlagBuff<modifier::EnergyHold>;
/// The destroyed blocks that pay for cards are kept over the player's turn end.
using PetCageBuff = BoardFlagBuff<modifier::DestroyHold>;

/// Fewer blocks' energy per link energy: the holder's block energy cap drops by its stacks.
class BottledLightBuff final : public ModifierBuff {
    void Grant() override { mCap.Add(Target(), -StackCount()); }
    void Revoke() override { mCap.Undo(HasHolder() ? Target() : nullptr); }
    AppliedAttribute mCap{&CharactorData::MaxEnergy, &CharactorData::SetMaxEnergy};
};

/// The longest link a buff allows. Of two limits held, the one still held stays when the other
/// goes.
class LinkLimitBuff : public ModifierBuff {
protected:
    virtual int Limit() const = 0;
    virtual std::string_view Partner() const = 0;

    void GrantLimit() { mLimit.Grant(Limit()); }
    void RevokeLimit() {
        auto* partner = HasHolder() ? dynamic_cast<LinkLimitBuff*>(Holds(Target(), Partner())) : nullptr;
        if (partner && partner != this && partner->mLimit.Held()) {
            // The partner's limit comes back, and the partner restores the default when it goes.
            mLimit.Forget();
            partner->GrantLimit();
        } else {
            mLimit.Revoke();
        }
    }

private:
    GrantedModifier<int> mLimit{modifier::CanLinkCount};
};

/// No link longer than value 0.
class ImprisonBuff final : public LinkLimitBuff {
    int Limit() const override { return GetValue(0); }
    std::string_view Partner() const override { return "LimitCore"; }
    void Grant() override { GrantLimit(); }
    void Revoke() override { RevokeLimit(); }
};

/// Value 0 more link energy a turn, but no link longer than value 1.
class LimitCoreBuff final : public LinkLimitBuff {
    int Limit() const override { return GetValue(1); }
    std::string_view Partner() const override { return "Imprison"; }
    void Grant() override {
        mEnergy.Grant(GetValue(0));
        GrantLimit();
    }
    void Revoke() override {
        RevokeLimit();
        mEnergy.Revoke();
    }
    GrantedModifier<int> mEnergy{modifier::MaxEnergy};
};

/// Luck: the trail chances are doubled while held.
class LuckyLotteryBuff final : public ModifierBuff {
    void Grant() override {
        mLucky.Grant(true);
        for (auto& trail : mTrails) trail.Grant();
    }
    void Revoke() override {
        mLucky.Revoke();
        for (auto& trail : mTrails) trail.Revoke();
    }
    GrantedModifier<bool> mLucky{modifier::Lucky};
    GrantedModifier<int> mTrails[3] = {GrantedModifier<int>(modifier::LuckyTrailBomb),
                                       GrantedModifier<int>(modifier::LuckyTrailPoint),
                                       GrantedModifier<int>(modifier::LuckyTrailChoose)};
};

/// Value 0 more link energy a turn, but the holder gains no gold.
class PoorBuff final : public ModifierBuff {
    void Grant() override {
        mEnergy.Grant(GetValue(0));
        if (Target() && Target()->Data()) Target()->Data()->GoldEnable = false;
    }
    void Revoke() override {
        if (HasHolder() && Target()->Data()) Target()->Data()->GoldEnable = true;
        mEnergy.Revoke();
    }
    GrantedModifier<int> mEnergy{modifier::MaxEnergy};
};

/// One more link energy a turn, but card offers hold a single card.
class EyepatchBuff final : public ModifierBuff {
    void Grant() override {
        mEnergy.Grant(1);
        mOffers.Grant(1 - GameConst::BuildPickCount);
    }
    void Revoke() override {
        mEnergy.Revoke();
        mOffers.Revoke();
    }
    GrantedModifier<int> mEnergy{modifier::MaxEnergy};
    GrantedModifier<int> mOffers{OfferSize};
};

/// The player's card offers hold one more card per stack.
class ScrollBuff final : public ModifierBuff {
    void Grant() override {
        if (IsPlayer(Target())) mOffers.Grant(StackCount());
    }
    void Revoke() override { mOffers.Revoke(); }
    GrantedModifier<int> mOffers{ExtraOffers};
};

/// One more link energy a turn, but the enemy's intention is hidden.
class VeilBuff final : public ModifierBuff {
    void Grant() override {
        mEnergy.Grant(1);
        mShown.Grant(false);
    }
    void Revoke() override {
        mEnergy.Revoke();
        mShown.Revoke();
    }
    GrantedModifier<int> mEnergy{modifier::MaxEnergy};
    GrantedModifier<bool> mShown{ShowIntention};
};

/// One more link energy a turn, but every record the holder makes arms its opponent.
class WeaknessBuff final : public ModifierBuff {
    void Grant() override { mEnergy.Grant(1); }
    void Revoke() override { mEnergy.Revoke(); }
    void SourceDamageFilter(DamageInfo& record) override {
        // A preview's queue goes with the preview.
        QueueOpponent(record, true, "TempAttack", StackCount());
    }
    GrantedModifier<int> mEnergy{modifier::MaxEnergy};
};

/// A link that clears a whole column gives the holder temporary attack.
class ColumnBuff final : public ModifierBuff {
    void Grant() override { mArmed.Grant(0); }
    void Revoke() override { mArmed.Revoke(); }
    void SourceDamageFilter(DamageInfo& record) override {
        if (const int* cleared = modifier::DestroyColumn.Locate(); cleared && *cleared == 1)
            QueueSelf(record, true, "TempAttack", 1);
    }
    GrantedModifier<int> mArmed{modifier::DestroyColumn};
};

/// A link that clears a whole row doubles the holder's strength.
class RowBuff final : public ModifierBuff {
    void Grant() override { mArmed.Grant(0); }
    void Revoke() override { mArmed.Revoke(); }
    void SourceDamageFilter(DamageInfo& record) override {
        const int* cleared = modifier::DestroyRow.Locate();
        if (!cleared || *cleared != 1) return;
        if (BuffBase* strength = Holds(Target(), "ExtraHarm"); strength && strength->StackCount() > 0)
            QueueSelf(record, true, "ExtraHarm", strength->StackCount());
    }
    GrantedModifier<int> mArmed{modifier::DestroyRow};
};

/// Strength, value 0 a copy, for every copy of the strength card in the deck.
class AttackCountBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        const CardList& deck = CardPickManager::Instance().PickCardList;
        const auto copies = std::ranges::count_if(deck, [](const CardRef& card) { return card && card->ID == StrengthCard; });
        if (copies > 0) QueueSelf(record, true, "ExtraHarm", int(copies) * GetValue(0));
    }
};

/// Every health the player loses in its own turn plays one more card from the draw pile.
class CounterAttackBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        buffs::Listen(EventName::AttrChange, this, &CounterAttackBuff::OnAttrChange);
    }
    void Disattach() override {
        buffs::StopListening(EventName::AttrChange, this, &CounterAttackBuff::OnAttrChange);
        BuffBase::Disattach();
    }

private:
    void OnAttrChange(const EventArg& arg) {
        if (BattleHooks::Instance().CurrentTurn() != ETurnType::Player) return;
        if (arg.Get<ECharactorType>(0) != ECharactorType::Player || arg.Get<EAttrType>(1) != EAttrType::Hp) return;
        if (arg.Get<int>(2) < 0) CardPickManager::Instance().TriggerUseCard(1);
    }
};

}  // namespace

void RegisterBattleRuleBuffs(BuffRegistry& registry) {
    registry.Add<BlackIronBuff>("BlackIron");
    registry.Add<EnergyHoldBuff>("EnergyHold");
    registry.Add<PetCageBuff>("PetCage");
    registry.Add<BottledLightBuff>("BottledLight");
    registry.Add<ImprisonBuff>("Imprison");
    registry.Add<LimitCoreBuff>("LimitCore");
    registry.Add<LuckyLotteryBuff>("LuckyLottery");
    registry.Add<PoorBuff>("Poor");
    registry.Add<EyepatchBuff>("Eyepatch");
    registry.Add<ScrollBuff>("Scroll");
    registry.Add<VeilBuff>("Veil");
    registry.Add<WeaknessBuff>("Weakness");
    registry.Add<ColumnBuff>("Column");
    registry.Add<RowBuff>("Row");
    registry.Add<AttackCountBuff>("AttackCount");
    registry.Add<CounterAttackBuff>("CounterAttack");

    // Each instance grants once: a merged second one would add nothing, so one instance a holder.
    for (const char* stem : {"LuckyLottery", "Eyepatch", "Scroll", "BottledLight"})
        BuffRowRules::Declare(stem, BuffRowNeeds().StackingAs({EBuffStackType::Disable}));
    BuffRowRules::Declare("Imprison", BuffRowNeeds().ReadsValues(1));
    BuffRowRules::Declare("LimitCore", BuffRowNeeds().ReadsValues(2));
    BuffRowRules::Declare("Poor", BuffRowNeeds().ReadsValues(1));
    // Arming every record would hand out strength on each one.
    BuffRowRules::Declare("Weakness", BuffRowNeeds().TriggeredBy(
                                          {EBuffTriggerType::OnTurnStart, EBuffTriggerType::OnTurnEnd, EBuffTriggerType::OnLink}));
    // The full-line flag stays up until the next board action begins: only the link itself may read it.
    for (const char* stem : {"Column", "Row"})
        BuffRowRules::Declare(stem, BuffRowNeeds().TriggeredBy({EBuffTriggerType::OnLink}));
    BuffRowRules::Declare("AttackCount", BuffRowNeeds().ReadsValues(1).TriggeredBy({EBuffTriggerType::OnBattleStart}));
}

}  // namespace game
