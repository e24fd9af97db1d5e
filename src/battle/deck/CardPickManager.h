#pragma once
// Every list of cards of a run: the run deck, the cards on offer (reward, event, shop, the 20-card
// pick), the reward pools by rarity and type, the unlocked cards, and during a battle the four
// piles: the draw pile (index 0 its top), the hand (three cards at most), the discard pile and the
// destroyed pile. It also runs the automatic plays that buffs grant.
//
// A card copy is one shared `CardData`: the piles hold the deck's own copies, so a change of a
// deck card's level during a battle shows in the piles too.
//
// Lists of cards leave the class as `CardList` values: the windows CardGetResult and
// CardForgeResult get one as their data, and "OnCardDestroy" carries one and a bool.
//
// The class is told in two files: the battle piles (CardPickManager.cpp) and the run deck with its
// offers, unlocks and saving (CardPickManagerDeck.cpp).

#include "shell/config/GameConst.h"
#include "shell/core/Enums.h"
#include "shell/core/Singleton.h"
#include "shell/save/GameData.h"

#include <array>
#include <deque>
#include <memory>
#include <tsl/ordered_map.h>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace eng {
class Random;
}

namespace game {

struct CardConfig;

using CardRef = std::shared_ptr<CardData>;
using CardList = std::vector<CardRef>;

class CardPickManager : public Singleton<CardPickManager> {
public:
    /// The most cards the hand holds; also what a draw is capped at.
    static constexpr int HandLimit = GameConst::BattlePickCount;
    /// Plays that end within one player turn for the many-plays achievement.
    static constexpr int TurnPlaysForAchievement = 20;
    /// The 20-card pick of an event.
    static constexpr int ManyPickCount = 20;
    /// The rarities cards are offered at.
    static constexpr int MinOfferRare = 1;
    static constexpr int MaxOfferRare = 3;
    /// Upgraded cards the forge result shows after an upgrade of the whole deck.
    static constexpr int ForgeShown = 3;

    /// Rarity thresholds of a roll in [0, 100): below [0] common, from [1] rare, else uncommon.
    std::array<int, 3> ShopRate{58, 91, 100};
    std::array<int, 3> NormalRate{64, 96, 100};
    std::array<int, 3> ElitRate{54, 90, 100};
    /// Added to the base size of reward and event offers; buffs change it.
    int BuildPickCount = 0;

    CardList PickCardList;
    CardList RewardCardList;
    CardList ChooseCardList;
    CardList DropCardList;
    CardList PrepareCardList;
    CardList DestroyCardList;
    /// Ids of every available card with a rarity above 0, in table order.
    std::vector<int> AllCardList;
    /// Ids of locked cards the player has not opened, in table order.
    std::vector<int> LockCardList;
    /// Rarity to the ids of the available cards of that rarity, in the order rarities first came.
    tsl::ordered_map<int, std::vector<int>> RareCardDict;
    /// Card type to rarity to ids.
    tsl::ordered_map<ECardType, tsl::ordered_map<int, std::vector<int>>> TypeCardDict;
    /// What the card-list window shows, refilled by `SetCardCellShowType`.
    CardList ShowCardList;

    // ---- the battle piles ----
    /// A battle starts: the piles are emptied and the draw pile is the shuffled deck. Automatic
    /// plays and a pending card left by an earlier battle are dropped.
    void OnBattleStart();
    void OnBattleEnd();
    /// Draws up to `count` cards into the hand; nothing outside a battle or with a full hand.
    /// The events and the sound come even when both piles were empty.
    void AddChooseCard(int count);
    void ShuffleCard();
    void OnPlayerTurnEnd();
    /// The player plays a hand card: it becomes the pending card and leaves the hand.
    void ConfirmChooseCard(const CardRef& card);
    /// Files the pending card in its pile.
    void OnCardUseEnd();
    /// Files the pending card, then starts the next automatic play; whether one started.
    bool CheckUseCard();
    void TriggerUseCard(int count);
    void TriggerUseCard(const CardRef& card);
    void ClearUseCount();
    void PickDestroyCard(int index);
    void EnqueueDrop(int dropIndex);
    void AddPrepareCard(int cardId, int level, int count);
    void PollutePrepareCard(int cardId, int count);
    void PolluteDropCard(int cardId, int count);
    /// A random card of a type onto the bottom of the draw pile; its id, or 0 when the pools
    /// hold none of that type.
    int RandomChangeCard(ECardType type);

    const CardRef& UseCardData() const { return mUseCardData; }
    int UseCount() const { return mUseCount; }
    size_t QueuedUseCards() const { return mUseCard.size(); }
    int ChooseCardCount() const { return mChooseCardCount; }

    // ---- the run deck, offers and unlocks ----
    void Initialize();
    /// A new run: the hero's starting deck at the run's difficulty, and fresh pools.
    void ResetCard();
    /// The reward pools from the table, for the current hero and unlocks.
    void ResetCardGroup();
    void UnlockCard(int cardId);
    bool IsCardLock(int cardId) const;
    void AddPickCard(const CardRef& card);
    void AddPickCard(int cardId, int level, int count);
    void DeletePickCard(const CardRef& card);
    void DeletePickCard(const CardList& cards);
    void UpgradeCard(int cardUid);
    void UpgradeCard(const std::vector<int>& cardUids);
    void UpgradeAllCard();
    void RandomUpgradeCard(int count);
    void UpgradeCardByType(ECardType type);
    /// One random card of a rarity (−1: any of 1 to 3) into the deck.
    void PickRandomRareCard(int rare, int level);
    /// The offer of a room. Draws without replacement from what is available; a rarity with
    /// nothing left gives way to the rarities below it, then above it; a pool too small for the
    /// whole offer gives fewer cards, never a hang.
    void GenerateRewardCard(EMapCellType cellType, int mapId);
    void GenerateEventRewardCard(int rare);
    /// Whether an offered copy comes upgraded.
    bool CheckPickUpgrade(int mapId, int cardId, EMapCellType cellType);
    void SaveRewardCard();
    void SavePickCard();
    /// Continue: the deck from the save record, every copy with a new unique id above those of
    /// the saved deck and the saved offer.
    void LoadPickCard();
    /// Continue: the offer as saved, its unique ids kept.
    void LoadRewardCard();

    ECardCellShowType CardCellShowType() const { return mCardCellShowType; }
    void SetCardCellShowType(ECardCellShowType value);

private:
    friend class Singleton<CardPickManager>;
    /// Installs the draw hook of the battle rules.
    CardPickManager();

    static bool BattleOn();
    static eng::Random& RunRandom();
    static void ShowGained(std::string_view winName, const CardList& cards);
    /// The row's `Once`; 0 (logged) for a card without a row.
    static int OnceOf(const CardData& card);
    static bool IsAbilityCard(int cardId);
    /// A new copy with a fresh unique id.
    static CardRef NewCopy(int cardId, int level);
    /// Whether a saved card still has its row; one that has not is logged and left out.
    static bool KnownCard(const CardData& saved, std::string_view list);
    /// The counter of unique ids raised above every id of a saved list.
    static void RaiseCardUid(const std::vector<CardData>& saved);
    /// A rarity drawn with a table of thresholds.
    static int RollRare(const std::array<int, 3>& rates);

    /// Whether the current hero may be offered the row's card, and it is not locked.
    bool IsAvailable(const CardConfig& row) const;
    /// The pools of a rarity, of a type and rarity; none when there is no such key.
    const std::vector<int>* RarePool(int rare) const;
    const std::vector<int>* TypePool(ECardType type, int rare) const;
    /// The deck card with a unique id, or none.
    CardRef DeckCard(int uid) const;
    /// Appends an offered copy, upgraded as `CheckPickUpgrade` says.
    void Offer(int cardId, int mapId, EMapCellType cellType, std::vector<int>& offered);

    int mChooseCardCount = 0;
    CardRef mUseCardData;
    std::unordered_set<int> mUnlockCard;
    ECardCellShowType mCardCellShowType = ECardCellShowType::Change;
    int mUseCount = 0;
    std::deque<CardRef> mUseCard;
};

}  // namespace game
