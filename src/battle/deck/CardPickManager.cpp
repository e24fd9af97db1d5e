// The battle piles: their reset at a battle's start, draws, plays and their ends, the turn-end
// discard, reshuffles, automatic plays and the moves that cards, buffs and intentions make.

#include "battle/deck/CardPickManager.h"

#include "battle/BattleGame.h"
#include "battle/resolution/BattleHooks.h"
#include "cards/CardBase.h"
#include "cards/CardModel.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "run/AchievementId.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/WinName.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "shell/core/RandomManager.h"
#include "shell/windows/UIManager.h"

#include <algorithm>

namespace game {

namespace {

const std::string ShuffleParticle = "ShuffleCardParticle";
const std::string DrawSound = "Select";

void Dispatch(std::string_view name) { EventManager::Instance().Dispatch(name); }

}  // namespace

CardPickManager::CardPickManager() {
    // Draws the rules ask for (a record's pick, buffs) come to the hand from now on.
    BattleHooks::Instance().AddChooseCard = [](int count) { CardPickManager::Instance().AddChooseCard(count); };
    BattleHooks::Instance().PollutePrepareCard = [](int cardId, int count) {
        CardPickManager::Instance().PollutePrepareCard(cardId, count);
    };
    BattleHooks::Instance().TriggerUseCount = [](int count) { CardPickManager::Instance().TriggerUseCard(count); };
    BattleHooks::Instance().TriggerUseCopy = [](int cardId, int level) {
        CardPickManager::Instance().TriggerUseCard(NewCopy(cardId, level));
    };
}

bool CardPickManager::BattleOn() {
    // A running BattleGame decides; without one the hooks answer, so the piles also work where no
    // game object was made.
    if (const BattleGame* battle = BattleGame::Instance()) return battle->BattleEnable();
    return BattleHooks::Instance().IsBattleEnable();
}

// Every roll moves this stream on, so adding or dropping one shifts the results of the later
// rolls.
eng::Random& CardPickManager::RunRandom() { return eng::RandomStreams::Get(eng::RandomStream::Run); }

void CardPickManager::ShowGained(std::string_view winName, const CardList& cards) {
    UIManager::Instance().OpenPop(winName, BackOrder{}, cards);
}

int CardPickManager::OnceOf(const CardData& card) {
    const CardConfig* row = ConfigManager::Instance().Card.Find(card.ID);
    if (!row) {
        eng::Log::Error("card {}: no row in the card table, filed as a normal card", card.ID);
        // A card without a row counts as normal and goes to the discard pile after its play, so it
        // is not lost.
        return CardOnce::Normal;
    }
    return row->Once;
}

bool CardPickManager::IsAbilityCard(int cardId) {
    const CardConfig* row = ConfigManager::Instance().Card.Find(cardId);
    return row && row->CardType() == ECardType::Ability;
}

void CardPickManager::OnBattleStart() {
    mChooseCardCount = 0;
    ChooseCardList.clear();
    DropCardList.clear();
    DestroyCardList.clear();
    // The list is copied, not the cards: the pile refers to the same card objects as PickCardList.
    // Cards made during a battle enter only the battle piles, so this reset leaves them out.
    PrepareCardList = PickCardList;
    // A pending card or automatic plays left by a battle that was abandoned belong to that battle.
    mUseCardData.reset();
    mUseCount = 0;
    mUseCard.clear();
    RandomManager::Instance().NewTargetRandom();
    RandomManager::Instance().ShuffleCard(PrepareCardList);
}

// The piles themselves stay as they are until the next OnBattleStart.
void CardPickManager::OnBattleEnd() { Model::Instance().Card().ResetCardStatus(); }

void CardPickManager::AddChooseCard(int count) {
    if (!BattleOn() || int(ChooseCardList.size()) >= HandLimit) return;
    // The draw is cut to the room left in the hand, and the cards beyond it stay in their pile.
    count = std::min(count, HandLimit - int(ChooseCardList.size()));
    const int available = int(PrepareCardList.size());
    if (available < count) {
        // The rest of the pile is drawn before the reshuffle, so those cards come first and are
        // not mixed back in. With 2 cards in the pile, 6 discarded and a draw of 5, it takes 2,
        // shuffles the 6 and takes 3 more, which leaves 3.
        ChooseCardList.insert(ChooseCardList.end(), PrepareCardList.begin(), PrepareCardList.end());
        PrepareCardList.clear();
        ShuffleCard();
        // If both piles together hold too few cards, the draw ends short instead of reading an
        // empty list.
        for (int taken = 0; taken < count - available && !PrepareCardList.empty(); ++taken) {
            ChooseCardList.push_back(PrepareCardList.front());
            PrepareCardList.erase(PrepareCardList.begin());
        }
    } else {
        for (int i = 0; i < count; ++i) {
            ChooseCardList.push_back(PrepareCardList.front());
            PrepareCardList.erase(PrepareCardList.begin());
        }
    }
    Dispatch(EventName::OnPrepareCardChange);
    Dispatch(EventName::OnChooseCardChange);
    BattleHooks::Instance().Sound(DrawSound);
}

void CardPickManager::ShuffleCard() {
    // Cards still in the draw pile are kept and shuffled along with the discards. The hand and the
    // destroyed pile take no part. The events follow once both lists are final.
    PrepareCardList.insert(PrepareCardList.end(), DropCardList.begin(), DropCardList.end());
    DropCardList.clear();
    RandomManager::Instance().ShuffleCard(PrepareCardList);
    if (const auto& play = BattleHooks::Instance().PlayParticle) play(ShuffleParticle, std::string(), eng::Vec3{});
    Dispatch(EventName::OnShuffle);
    Dispatch(EventName::OnPrepareCardChange);
    Dispatch(EventName::OnDropCardChange);
}

void CardPickManager::OnPlayerTurnEnd() {
    CardList destroyed;
    // Listeners called from here on still see the full hand, since it is cleared last. They must
    // not change it: the loop is walking it, and a card added now would be wiped by the clear.
    for (const CardRef& card : ChooseCardList) {
        if (card && OnceOf(*card) == CardOnce::Ethereal) {
            DestroyCardList.push_back(card);
            destroyed.push_back(card);
            Dispatch(EventName::OnDestroyCardChange);
        } else {
            DropCardList.push_back(card);
        }
    }
    Dispatch(EventName::OnDropCardChange);
    if (!destroyed.empty()) EventManager::Instance().Dispatch(EventName::OnCardDestroy, destroyed, true);
    ChooseCardList.clear();
    mChooseCardCount = 0;
}

void CardPickManager::ConfirmChooseCard(const CardRef& card) {
    // The previous card is filed first, because overwriting it would leave it in no pile. A null
    // card just ends the pending play.
    if (mUseCardData) OnCardUseEnd();
    mUseCardData = card;
    if (!card) return;
    auto inHand = std::find_if(ChooseCardList.begin(), ChooseCardList.end(),
                               [&](const CardRef& held) { return held && held->UID == card->UID; });
    if (inHand != ChooseCardList.end()) ChooseCardList.erase(inHand);
}

void CardPickManager::OnCardUseEnd() {
    if (!mUseCardData) return;
    // The pending card is taken out before any event goes out, so a listener that ends the play
    // again finds nothing and the card is filed once.
    const CardRef card = std::exchange(mUseCardData, nullptr);
    ++mChooseCardCount;
    const int once = OnceOf(*card);
    // A card marked ExhaustAtFirstLevel is exhausted at level 1 and goes to the discard pile from
    // level 2 on.
    const bool exhausted = once == CardOnce::Exhaust || (once == CardOnce::ExhaustAtFirstLevel && card->Level == 1);
    if (exhausted) {
        // An exhausted ability has done its work for the battle and goes to no pile.
        if (!IsAbilityCard(card->ID)) {
            DestroyCardList.push_back(card);
            Dispatch(EventName::OnDestroyCardChange);
        }
    } else {
        DropCardList.push_back(card);
        Dispatch(EventName::OnDropCardChange);
    }
    if (mChooseCardCount >= TurnPlaysForAchievement) BattleHooks::Instance().Achieve(AchievementId::ManyPlays);
}

// Starts at most one automatic play and returns whether it did, so a caller can repeat it until it
// gets false. Copies go before cards from the pile: with one copy queued and a count of 2, three
// calls play the copy and then two pile cards, and the fourth returns false. Each call first files
// the card of the play before it.
bool CardPickManager::CheckUseCard() {
    if (mUseCardData) OnCardUseEnd();
    CardRef card;
    if (!mUseCard.empty()) {
        // A replay: a copy played once more, taken from no pile and filed nowhere.
        card = mUseCard.front();
        mUseCard.pop_front();
    } else if (mUseCount > 0) {
        // The count drops before the pile is looked at, so a play that finds no card even after
        // the reshuffle is used up.
        --mUseCount;
        if (PrepareCardList.empty()) ShuffleCard();
        if (PrepareCardList.empty()) return false;
        card = PrepareCardList.front();
        PrepareCardList.erase(PrepareCardList.begin());
        // Only a card from the pile becomes pending, which is why replays are neither filed nor
        // counted among the turn's plays.
        mUseCardData = card;
    } else {
        return false;
    }
    ICardBase* live = Model::Instance().Card().CollectCard(card->ID, card->UID, card->Level);
    if (!live) {
        // Logged by the card model; the copy is filed so the battle goes on.
        OnCardUseEnd();
        return false;
    }
    const CardArgs none;
    live->Excute(none);
    return true;
}

void CardPickManager::TriggerUseCard(int count) { mUseCount += count; }

void CardPickManager::TriggerUseCard(const CardRef& card) {
    if (card) mUseCard.push_back(card);
}

void CardPickManager::ClearUseCount() {
    mUseCount = 0;
    mUseCard.clear();
}

void CardPickManager::PickDestroyCard(int index) {
    if (index < 0 || size_t(index) >= DestroyCardList.size()) {
        eng::Log::Error("the destroyed pile has no card {} (it holds {})", index, DestroyCardList.size());
        return;
    }
    // The local reference keeps the card alive while it is between the two lists.
    const CardRef card = DestroyCardList[size_t(index)];
    DestroyCardList.erase(DestroyCardList.begin() + index);
    ChooseCardList.push_back(card);
    ShowGained(WinName::CardGetResult, CardList{card});
    Dispatch(EventName::OnChooseCardChange);
    Dispatch(EventName::OnDestroyCardChange);
}

void CardPickManager::EnqueueDrop(int dropIndex) {
    if (dropIndex < 0 || size_t(dropIndex) >= DropCardList.size()) {
        eng::Log::Error("the discard pile has no card {} (it holds {})", dropIndex, DropCardList.size());
        return;
    }
    const CardRef card = DropCardList[size_t(dropIndex)];
    DropCardList.erase(DropCardList.begin() + dropIndex);
    // The front of the list is the top of the pile, so this is the next card drawn unless a
    // shuffle or another insertion comes first.
    PrepareCardList.insert(PrepareCardList.begin(), card);
    Dispatch(EventName::OnPrepareCardChange);
    Dispatch(EventName::OnDropCardChange);
}

CardRef CardPickManager::NewCopy(int cardId, int level) {
    return std::make_shared<CardData>(Model::Instance().Card().CollectCardData(cardId, level));
}

void CardPickManager::AddPrepareCard(int cardId, int level, int count) {
    CardList made;
    for (int i = 0; i < count; ++i) {
        made.push_back(NewCopy(cardId, level));
        // Each copy goes on top, so the new cards are the next to be drawn.
        PrepareCardList.insert(PrepareCardList.begin(), made.back());
    }
    ShowGained(WinName::CardGetResult, made);
    Dispatch(EventName::OnPrepareCardChange);
}

void CardPickManager::PollutePrepareCard(int cardId, int count) {
    CardList made;
    for (int i = 0; i < count; ++i) {
        made.push_back(NewCopy(cardId, 1));
        // Never below the bottom card of a pile that has one.
        const int at = PrepareCardList.empty() ? 0 : RunRandom().Range(0, int(PrepareCardList.size()));
        PrepareCardList.insert(PrepareCardList.begin() + at, made.back());
    }
    ShowGained(WinName::CardGetResult, made);
    Dispatch(EventName::OnPrepareCardChange);
}

void CardPickManager::PolluteDropCard(int cardId, int count) {
    for (int i = 0; i < count; ++i) DropCardList.push_back(NewCopy(cardId, 1));
    Dispatch(EventName::OnDropCardChange);
}

int CardPickManager::RandomChangeCard(ECardType type) {
    // The + 1 makes the highest rarity possible, since the upper bound is left out.
    const int rare = RunRandom().Range(MinOfferRare, MaxOfferRare + 1);
    const std::vector<int>* ids = TypePool(type, rare);
    // The drawn rarity may have no card of the type: another rarity of it serves.
    for (int other = MinOfferRare; (!ids || ids->empty()) && other <= MaxOfferRare; ++other) ids = TypePool(type, other);
    if (!ids || ids->empty()) {
        eng::Log::Error("the reward pool has no card of type {}, none made", int(type));
        return 0;
    }
    const int cardId = (*ids)[size_t(RunRandom().Range(0, int(ids->size())))];
    const CardRef card = NewCopy(cardId, 1);
    // The card goes to the bottom, behind everything already in the pile. The 0 returned above
    // stands for no card made.
    PrepareCardList.push_back(card);
    ShowGained(WinName::CardGetResult, CardList{card});
    Dispatch(EventName::OnPrepareCardChange);
    return cardId;
}

}  // namespace game
