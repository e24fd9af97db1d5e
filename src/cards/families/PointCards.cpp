// Cards that give link energy, the currency of links and draws, and cards that work the hand and
// the piles: draws, a shuffle, a copy of a discarded card, an exhausted card taken back. Two let
// the player pick in the card list, which then ends the play.

#include "battle/BattleGame.h"
#include "battle/deck/CardPickManager.h"
#include "battle/resolution/BattleHooks.h"
#include "buffs/BuffBase.h"
#include "cards/CardRowRules.h"
#include "cards/families/CardHelpers.h"
#include "cards/families/Families.h"
#include "engine/tasks/Wait.h"
#include "shell/config/WinName.h"
#include "shell/windows/UIManager.h"

namespace game {
namespace {

/// Opens the card list over a pile after a frame; the list's pick or close ends the play.
class CardListCard : public CardBase {
protected:
    void OpenCardList(ECardCellShowType showType) {
        HandEndToWindow();
        CardPickManager::Instance().SetCardCellShowType(showType);
        UIManager::Instance().OpenPop(WinName::CardList);
    }
};

/// Link energy + V0 (refused while gains are switched off), then a frame.
class PointCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        cards::AddLinkEnergy(GetValue(0));
        co_await eng::EndOfFrame();
    }
};

/// Link energy + V0, paid for with V1 of the player's health past his shield.
class PointHpCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        DamageInfo& record = cards::Record();
        cards::AddLinkEnergy(GetValue(0));
        record.SelfDamage = GetValue(1);
        co_await record.ResolveDamage();
    }
};

/// Draws V2 cards, then link energy + V0 for V1 of the player's health.
class PointHpPickCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        if (BattleHooks::Instance().IsBattleEnable()) cards::Draw(GetValue(2));
        DamageInfo& record = cards::Record();
        cards::AddLinkEnergy(GetValue(0));
        record.SelfDamage = GetValue(1);
        co_await record.ResolveDamage();
    }
};

/// While the enemy holds more than V0 stacks of the row's buff: draws V2 cards, then link
/// energy + V1.
class ConditionPointPickCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        const std::vector<std::string>& buffs = RefConfig()->Buffs;
        const BuffBase* held = buffs.empty() ? nullptr : cards::EnemyBuff(buffs[0]);
        if (held && held->StackCount() > GetValue(0)) {
            cards::Draw(GetValue(2));
            cards::AddLinkEnergy(GetValue(1));
        }
        co_return;
    }
};

/// Draws V0 cards.
class PickCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        cards::Draw(GetValue(0));
        co_await eng::EndOfFrame();
    }
};

/// The discard pile shuffled into the draw pile, then one card drawn.
class ShuffleAndPickCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        CardPickManager::Instance().ShuffleCard();
        cards::Draw(1);
        co_await eng::EndOfFrame();
    }
};

/// A random card of the row's card type joins the bottom of the draw pile.
class RandomChangeCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        CardPickManager::Instance().RandomChangeCard(ECardType(cards::RawValue(*RefConfig(), 0)));
        co_return;
    }
};

/// The player picks a discarded card; a copy of it goes on top of the draw pile.
class CopyCard final : public CardListCard {
    eng::Task<> ExcuteAsync(CardArgs) override {
        if (CardPickManager::Instance().DropCardList.empty()) co_return;
        co_await eng::EndOfFrame();
        OpenCardList(ECardCellShowType::BattleCopy);
    }
};

/// The player takes an exhausted card back into the hand.
class PickDestroyCard final : public CardListCard {
    eng::Task<> ExcuteAsync(CardArgs) override {
        co_await eng::EndOfFrame();
        if (CardPickManager::Instance().DestroyCardList.empty()) co_return;
        OpenCardList(ECardCellShowType::PickDestroy);
    }
};

}  // namespace

void RegisterPointCards(CardRegistry& registry) {
    registry.Add<PointCard>("Point");
    registry.Add<PointHpCard>("PointHp");
    registry.Add<PointHpPickCard>("PointHpPick");
    registry.Add<ConditionPointPickCard>("ConditionPointPick");
    registry.Add<PickCard>("Pick");
    registry.Add<ShuffleAndPickCard>("ShuffleAndPick");
    registry.Add<RandomChangeCard>("RandomChange");
    registry.Add<CopyCard>("Copy");
    registry.Add<PickDestroyCard>("PickDestroy");

    CardRowRules::Declare("Point", Reads(1));
    CardRowRules::Declare("PointHp", Reads(2));
    CardRowRules::Declare("PointHpPick", Reads(3));
    CardRowRules::Declare("ConditionPointPick", ReadsWithBuff(3));
    for (const char* stem : {"Pick", "RandomChange"}) CardRowRules::Declare(stem, Reads(1));
    for (const char* stem : {"ShuffleAndPick", "Copy", "PickDestroy"}) CardRowRules::Declare(stem, Reads(0));
}

}  // namespace game
