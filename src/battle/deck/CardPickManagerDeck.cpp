// The run deck: the hero's starting deck, the reward pools and the offers drawn from them, upgrades
// and deletions, the card-list window's views, the unlocks, and saving and restoring deck and offer.

#include "battle/deck/CardPickManager.h"

#include "battle/BattleGame.h"
#include "battle/resolution/BattleHooks.h"
#include "buffs/BuffGroup.h"
#include "cards/CardBase.h"
#include "cards/CardModel.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "run/map/MapModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameConst.h"
#include "shell/config/WinName.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "shell/core/Utility.h"
#include "shell/save/GameDataManager.h"

#include <algorithm>
#include <unordered_set>

namespace game {

namespace {

// The value of a row's `Lock` that keeps a card out of the pools until its id is in `mUnlockCard`.
constexpr int Locked = 1;
// A row whose `ChooseTypeInt` is 0 is open to every hero; another value must equal the run's hero
// id.
constexpr int AnyHero = 0;
/// Ids below this (the curses) are never picked by the random upgrades.
constexpr int FirstUpgradableId = 100;
// The upper end is exclusive, so rolls run from 0 to 99 and a threshold reads as a percentage.
constexpr int RollRange = 100;
/// A roll from here up gives an upgraded copy on map 2, and on later maps.
constexpr int MapTwoUpgradeRoll = 76;
// Rolls 51 to 99 pass, 49 in 100; on map 2 the rolls 76 to 99 pass, 24 in 100.
constexpr int LaterMapUpgradeRoll = 51;
constexpr int BossRewardCount = 3;
constexpr int BossRewardRare = 3;

/// The starting deck: every hero's basics, then each hero's own cards.
constexpr int BasicAttack = 101;
constexpr int BasicShield = 201;
// The one difficulty that adds `EasyCards` to the starting deck, and also the difficulty assumed
// when there is no save record.
constexpr int EasyLevel = 1;
constexpr int EasyCards[] = {218, 207};
/// Above this difficulty the deck starts with a curse.
constexpr int CurseLevel = 4;
// This id lies below `FirstUpgradableId`, so `RandomUpgradeCard` and `UpgradeCardByType` pass the
// card over.
constexpr int StartCurse = 1;

// These ids come on top of `BasicAttack` and `BasicShield`, which `ResetCard` adds for every hero.
// An id without a row in the card table is logged there and skipped.
std::vector<int> HeroCards(int heroId) {
    switch (heroId) {
        case 1: return {204};
        case 2: return {109};
        case 3: return {337, 203};
        case 4: return {230, 314};
        // A hero the table adds later starts with a second basic shield until it has cards of its own.
        default: return {BasicShield};
    }
}

/// The egg buff that makes offered cards of a type come upgraded.
const char* EggOf(ECardType type) {
    // Null means that no buff upgrades the type, and `CheckPickUpgrade` then goes straight on to
    // its roll.
    switch (type) {
        case ECardType::Attack: return "FireEgg";
        case ECardType::Skill: return "PoisonEgg";
        case ECardType::Ability: return "FrozenEgg";
        default: return nullptr;
    }
}

// A running battle's own player comes first; outside a battle the hook supplies one if it is set.
// The result may be null, so callers must check it.
Charactor* Hero() {
    if (BattleGame* battle = BattleGame::Instance()) return &battle->Player;
    const auto& player = BattleHooks::Instance().BattlePlayer;
    return player ? player() : nullptr;
}

void Dispatch(std::string_view name) { EventManager::Instance().Dispatch(name); }

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

/// The ids of `pool`, in its order, that are not offered yet.
std::vector<int> Remaining(const std::vector<int>* pool, const std::vector<int>& offered) {
    std::vector<int> left;
    // A missing pool counts as an empty one, so the results of `RarePool` and `TypePool` can be
    // passed in unchecked.
    if (!pool) return left;
    // An id that stands twice in the pool is taken once, so it gets no double chance in the draw:
    // pool {5, 7, 5} with 7 already offered gives {5}.
    for (int id : *pool)
        if (!Contains(offered, id) && !Contains(left, id)) left.push_back(id);
    return left;
}

/// The rarities to try for a drawn one: itself, those below it from the highest, then those above.
std::vector<int> RareOrder(int rare) {
    // Rarity 2 gives 2, 1, 3; rarity 3 gives 3, 2, 1; rarity 1 gives 1, 2, 3. Callers stop at the
    // first rarity that still has cards, so the order decides what replaces an exhausted one.
    std::vector<int> order{rare};
    for (int other = rare - 1; other >= CardPickManager::MinOfferRare; --other) order.push_back(other);
    for (int other = rare + 1; other <= CardPickManager::MaxOfferRare; ++other) order.push_back(other);
    return order;
}

GameData* Save(std::string_view reader) { return GameDataManager::Instance().Record(reader); }

// Falls back to hero 1 without a record, as `ResetCard` does, so the pools and the starting deck
// agree on the hero.
int RunHero() {
    const GameData* record = GameDataManager::Instance().gameData.get();
    return record ? record->playerID : 1;
}

int RunMap() { return Model::Instance().Map().mapID; }

}  // namespace

// ---- unlocks ----

void CardPickManager::Initialize() {
    // The unlocked ids must be loaded before the table is walked, because the filter below reads
    // them to decide what is still locked.
    mUnlockCard.clear();
    LockCardList.clear();
    if (const GameData* record = Save("CardPickManager.Initialize"))
        mUnlockCard.insert(record->unlockCardList.begin(), record->unlockCardList.end());
    for (const CardConfig& row : ConfigManager::Instance().Card)
        if (row.Lock == Locked && !mUnlockCard.contains(row.ID)) LockCardList.push_back(row.ID);
}

void CardPickManager::UnlockCard(int cardId) {
    // A repeated unlock ends here, so the record's list does not get the same id twice from this
    // method.
    if (mUnlockCard.contains(cardId)) return;
    if (!ConfigManager::Instance().Card.Contains(cardId)) {
        eng::Log::Error("unlocking card {}: no row in the card table", cardId);
        return;
    }
    mUnlockCard.insert(cardId);
    // `mUnlockCard` and `LockCardList` change together: `IsAvailable` reads the first and
    // `IsCardLock` the second. The reward pools are not touched; the card can enter them at the
    // next `ResetCardGroup`.
    std::erase(LockCardList, cardId);
    // Without a record the unlock holds in memory only, until `Initialize` rebuilds the set.
    if (GameData* record = Save("CardPickManager.UnlockCard")) {
        record->unlockCardList.push_back(cardId);
        GameDataManager::Instance().SaveData();
    }
}

bool CardPickManager::IsCardLock(int cardId) const { return Contains(LockCardList, cardId); }

// ---- the deck ----

void CardPickManager::ResetCard() {
    Model::Instance().Card().ResetCard();
    PickCardList.clear();
    // Nothing of an earlier run's battles is played in this one.
    mUseCardData.reset();
    ClearUseCount();
    const GameData* record = Save("CardPickManager.ResetCard");
    const int hardLevel = record ? record->hardlevel : EasyLevel;
    // Hero 3 at difficulty 1 starts with 101, 201, 337, 203, 218 and 207; hero 1 at difficulty 5
    // starts with 101, 201, 204 and 1. Difficulties 2 to 4 add neither the easy cards nor the
    // curse.
    std::vector<int> start{BasicAttack, BasicShield};
    for (int id : HeroCards(record ? record->playerID : 1)) start.push_back(id);
    if (hardLevel == EasyLevel) start.insert(start.end(), std::begin(EasyCards), std::end(EasyCards));
    if (hardLevel > CurseLevel) start.push_back(StartCurse);
    for (int id : start) {
        if (!ConfigManager::Instance().Card.Contains(id)) {
            eng::Log::Error("starting deck: card {} is not in the card table", id);
            continue;
        }
        PickCardList.push_back(NewCopy(id, 1));
    }
    RewardCardList.clear();
    // The pools are built anew for each run because they depend on its hero, and because cards
    // banned during the last run have to come back.
    ResetCardGroup();
}

bool CardPickManager::IsAvailable(const CardConfig& row) const {
    // Both conditions must hold: a card of another hero stays out even when it is unlocked.
    const bool heroMay = row.ChooseTypeInt == AnyHero || row.ChooseTypeInt == RunHero();
    return heroMay && (row.Lock != Locked || mUnlockCard.contains(row.ID));
}

void CardPickManager::ResetCardGroup() {
    AllCardList.clear();
    RareCardDict.clear();
    TypeCardDict.clear();
    for (const CardConfig& row : ConfigManager::Instance().Card) {
        if (!IsAvailable(row)) continue;
        // Rows of rarity 0 or less still get an entry in the two dictionaries, but `RollRare` and
        // the fallbacks of `RareOrder` stay within 1 to 3 and do not reach them.
        if (row.Rare > 0) AllCardList.push_back(row.ID);
        RareCardDict[row.Rare].push_back(row.ID);
        TypeCardDict[row.CardType()][row.Rare].push_back(row.ID);
    }
}

const std::vector<int>* CardPickManager::RarePool(int rare) const {
    auto found = RareCardDict.find(rare);
    // Null means that no available card had this rarity when the pools were built. A pool emptied
    // later by bans comes back as an empty list, so callers test for both. The pointer leads into
    // `RareCardDict` and must not be kept across `ResetCardGroup`.
    return found == RareCardDict.end() ? nullptr : &found->second;
}

const std::vector<int>* CardPickManager::TypePool(ECardType type, int rare) const {
    auto byType = TypeCardDict.find(type);
    // Uses `find` rather than `[]`, which would insert an empty entry for an unknown type and does
    // not work on a const map.
    if (byType == TypeCardDict.end()) return nullptr;
    auto found = byType->second.find(rare);
    return found == byType->second.end() ? nullptr : &found->second;
}

void CardPickManager::AddPickCard(const CardRef& card) {
    if (!card) return;
    // The caller's own copy joins the deck, so it keeps its unique id and later changes to it are
    // shared.
    PickCardList.push_back(card);
    Dispatch(EventName::OnPickCard);
    ShowGained(WinName::CardGetResult, CardList{card});
}

void CardPickManager::AddPickCard(int cardId, int level, int count) {
    // Id 0 stands for no card and is ignored silently, while another id without a row is logged as
    // an error.
    if (cardId == 0) return;
    const CardConfig* row = ConfigManager::Instance().Card.Find(cardId);
    if (!row) {
        eng::Log::Error("adding to the deck: card {} is not in the card table", cardId);
        return;
    }
    CardList made;
    // Each copy gets its own unique id, so that upgrades and deletions, which search by `UID`, can
    // tell equal cards apart.
    for (int i = 0; i < count; ++i) made.push_back(NewCopy(cardId, level));
    PickCardList.insert(PickCardList.end(), made.begin(), made.end());
    ShowGained(WinName::CardGetResult, made);
    // Cards this one bans leave the pools until they are next built.
    for (int banned : row->BanCard) {
        const CardConfig* bannedRow = ConfigManager::Instance().Card.Find(banned);
        if (!bannedRow) {
            eng::Log::Error("card {} excludes card {}, which is not in the card table", cardId, banned);
            continue;
        }
        auto rare = RareCardDict.find(bannedRow->Rare);
        if (rare != RareCardDict.end()) {
            // The iterator of `tsl::ordered_map` exposes the mapped value as const through
            // `second`; `value()` gives the list that can be changed.
            std::vector<int>& ids = rare.value();
            if (auto at = std::find(ids.begin(), ids.end(), banned); at != ids.end()) ids.erase(at);
        }
        auto byType = TypeCardDict.find(bannedRow->CardType());
        if (byType != TypeCardDict.end()) {
            auto typed = byType.value().find(bannedRow->Rare);
            if (typed != byType.value().end()) {
                std::vector<int>& ids = typed.value();
                if (auto at = std::find(ids.begin(), ids.end(), banned); at != ids.end()) ids.erase(at);
            }
        }
    }
    // Sent after the bans are applied, so listeners find both the deck and the pools by rarity and
    // type in their new state.
    Dispatch(EventName::OnPickCard);
}

void CardPickManager::DeletePickCard(const CardRef& card) {
    if (!card) return;
    // Cards are matched by unique id, not by pointer, so another `CardData` object with the same
    // `UID` also finds the deck's copy. The events below go out whether or not one was found.
    auto found = std::find_if(PickCardList.begin(), PickCardList.end(),
                              [&](const CardRef& held) { return held && held->UID == card->UID; });
    if (found != PickCardList.end()) PickCardList.erase(found);
    Dispatch(EventName::OnDeleteCard);
    EventManager::Instance().Dispatch(EventName::OnCardDestroy, CardList{card}, true);
}

void CardPickManager::DeletePickCard(const CardList& cards) {
    std::unordered_set<int> uids;
    for (const CardRef& card : cards)
        if (card) uids.insert(card->UID);
    // Walking from the back keeps the indexes still to be visited valid after an erase. The test
    // `i-- > 0` compares before it decrements, so three cards give 2, 1, 0 and the unsigned index
    // does not wrap inside the loop.
    for (size_t i = PickCardList.size(); i-- > 0;)
        if (PickCardList[i] && uids.contains(PickCardList[i]->UID)) PickCardList.erase(PickCardList.begin() + long(i));
    EventManager::Instance().Dispatch(EventName::OnCardDestroy, cards, true);
}

CardRef CardPickManager::DeckCard(int uid) const {
    for (const CardRef& card : PickCardList)
        if (card && card->UID == uid) return card;
    return nullptr;
}

void CardPickManager::UpgradeCard(int cardUid) {
    if (const CardRef card = DeckCard(cardUid)) {
        // There is no upper limit here: the random upgrades keep to cards of level 1 or below by
        // filtering before they call.
        ++card->Level;
        ShowGained(WinName::CardForgeResult, CardList{card});
    }
    Dispatch(EventName::OnUpgradeCard);
}

void CardPickManager::UpgradeCard(const std::vector<int>& cardUids) {
    CardList upgraded;
    std::unordered_set<int> done;
    for (int uid : cardUids) {
        // A unique id given twice counts once: {7, 7, 9} raises cards 7 and 9 by one level each.
        if (!done.insert(uid).second) continue;
        if (const CardRef card = DeckCard(uid)) {
            ++card->Level;
            upgraded.push_back(card);
        }
    }
    ShowGained(WinName::CardForgeResult, upgraded);
    Dispatch(EventName::OnUpgradeCard);
}

void CardPickManager::UpgradeAllCard() {
    CardList upgraded;
    // Unlike the random upgrades, this takes cards of every id, including those below
    // `FirstUpgradableId`.
    for (const CardRef& card : PickCardList)
        if (card && card->Level <= 1) {
            ++card->Level;
            upgraded.push_back(card);
        }
    // Only the list for the window is cut, after all levels have been raised: with ten upgraded
    // cards, ten stay upgraded and the first three in deck order are shown.
    if (upgraded.size() > size_t(ForgeShown)) upgraded.resize(size_t(ForgeShown));
    ShowGained(WinName::CardForgeResult, upgraded);
}

void CardPickManager::RandomUpgradeCard(int count) {
    std::vector<int> candidates;
    for (const CardRef& card : PickCardList)
        if (card && card->ID >= FirstUpgradableId && card->Level <= 1) candidates.push_back(card->UID);
    // Asking for five upgrades with two candidates gives two. With no candidates, or a count of
    // zero or less, the method returns without a window or an event.
    count = std::min(count, int(candidates.size()));
    if (count <= 0) return;
    if (count == 1) {
        UpgradeCard(candidates[size_t(RunRandom().Range(0, int(candidates.size())))]);
        return;
    }
    // Shuffling and keeping the front picks without replacement, so no card is raised twice.
    Utility::Shuffle(candidates, RunRandom());
    candidates.resize(size_t(count));
    UpgradeCard(candidates);
}

void CardPickManager::UpgradeCardByType(ECardType type) {
    std::vector<int> candidates;
    for (const CardRef& card : PickCardList) {
        if (!card || card->ID < FirstUpgradableId || card->Level > 1) continue;
        const CardConfig* row = ConfigManager::Instance().Card.Find(card->ID);
        if (row && row->CardType() == type) candidates.push_back(card->UID);
    }
    // Guards the draw below, which needs at least one candidate to index. One card is upgraded,
    // however many match.
    if (candidates.empty()) return;
    UpgradeCard(candidates[size_t(RunRandom().Range(0, int(candidates.size())))]);
}

void CardPickManager::PickRandomRareCard(int rare, int level) {
    const bool anyRare = rare == -1;
    // The upper end of `Range` is exclusive, hence the + 1 to include rarity 3.
    if (anyRare) rare = RunRandom().Range(MinOfferRare, MaxOfferRare + 1);
    const std::vector<int>* ids = RarePool(rare);
    // A random rarity that has no card gives way to another; an asked one does not.
    for (int other : RareOrder(rare)) {
        if (ids && !ids->empty()) break;
        if (anyRare) ids = RarePool(other);
    }
    if (!ids || ids->empty()) {
        eng::Log::Error("the reward pool has no card of rarity {}, none added", rare);
        return;
    }
    // The id is passed by value, so `AddPickCard` may erase banned cards from this same pool while
    // it works.
    AddPickCard((*ids)[size_t(RunRandom().Range(0, int(ids->size())))], level, 1);
}

// ---- offers ----

int CardPickManager::RollRare(const std::array<int, 3>& rates) {
    // With `ShopRate` {58, 91, 100}, rolls 0 to 57 give rarity 1, 58 to 90 give 2 and 91 to 99
    // give 3: chances of 58, 33 and 9 in 100.
    const int roll = RunRandom().Range(0, RollRange);
    if (roll < rates[0]) return 1;
    if (roll >= rates[1]) return 3;
    return 2;
}

bool CardPickManager::CheckPickUpgrade(int mapId, int cardId, EMapCellType cellType) {
    const CardConfig* row = ConfigManager::Instance().Card.Find(cardId);
    if (const char* egg = row ? EggOf(row->CardType()) : nullptr) {
        const Charactor* hero = Hero();
        if (hero && hero->Buff() && hero->Buff()->FindBuff(egg)) return true;
    }
    // The egg check comes first, so an egg still upgrades shop cards; without one they come at
    // level 1.
    if (cellType == EMapCellType::Shop) return false;
    // The roll is made before the map is looked at, so a card on map 1 uses up one number of the
    // run's random sequence too. Moving it below the check would change what later draws give.
    const int roll = RunRandom().Range(0, RollRange);
    if (mapId <= 1) return false;
    if (mapId == 2) return roll >= MapTwoUpgradeRoll;
    return roll >= LaterMapUpgradeRoll;
}

void CardPickManager::Offer(int cardId, int mapId, EMapCellType cellType, std::vector<int>& offered) {
    const bool upgraded = CheckPickUpgrade(mapId, cardId, cellType);
    // `offered` grows together with `RewardCardList`; it is what makes `Remaining` leave this card
    // out of the next draw.
    offered.push_back(cardId);
    RewardCardList.push_back(NewCopy(cardId, upgraded ? 2 : 1));
}

void CardPickManager::GenerateRewardCard(EMapCellType cellType, int mapId) {
    RewardCardList.clear();
    std::vector<int> offered;
    for (auto it = RareCardDict.begin(); it != RareCardDict.end(); ++it) Utility::Shuffle(it.value(), RunRandom());
    // Only logs a short offer; the cards found so far stay on offer.
    auto shortOffer = [&](int wanted) {
        if (int(offered.size()) < wanted)
            eng::Log::Warning("card reward ({}): {} cards to offer, fewer than {}", int(cellType), offered.size(), wanted);
    };

    switch (cellType) {
        case EMapCellType::Shop: {
            // The shuffle decides which type gets a single card and which two get two, so a full
            // shop always has five cards.
            std::array<int, 3> counts{1, 2, 2};
            Utility::Shuffle(counts, RunRandom());
            const ECardType types[] = {ECardType::Attack, ECardType::Skill, ECardType::Ability};
            for (size_t t = 0; t < 3; ++t) {
                const ECardType type = types[t];
                for (int c = 0; c < counts[t]; ++c) {
                    const int rare = RollRare(ShopRate);
                    // The shop has no common abilities: one drawn is taken uncommon, and only when
                    // nothing else is left does a common one stand in.
                    std::vector<int> order = RareOrder(type == ECardType::Ability ? std::max(rare, 2) : rare);
                    if (type == ECardType::Ability) {
                        // A rolled 1 is raised to 2, whose order 2, 1, 3 becomes 2, 3, 1. A rolled
                        // 3 keeps its order 3, 2, 1.
                        std::erase(order, 1);
                        order.push_back(1);
                    }
                    std::vector<int> left;
                    for (int other : order) {
                        left = Remaining(TypePool(type, other), offered);
                        if (!left.empty()) break;
                    }
                    // No card of this type is left at any rarity, so its remaining slots are given
                    // up and the next type goes on.
                    if (left.empty()) break;
                    Offer(left[size_t(RunRandom().Range(0, int(left.size())))], mapId, cellType, offered);
                }
            }
            shortOffer(counts[0] + counts[1] + counts[2]);
            // Cards were added type by type; this mixes them so that the position does not show
            // the type.
            Utility::Shuffle(RewardCardList, RunRandom());
            break;
        }
        case EMapCellType::NormalEnemy:
        case EMapCellType::EliteEnemy: {
            const int wanted = BuildPickCount + GameConst::BuildPickCount;
            const std::array<int, 3>& rates = cellType == EMapCellType::NormalEnemy ? NormalRate : ElitRate;
            for (int k = 0; k < wanted; ++k) {
                std::vector<int> left;
                // Each slot rolls its own rarity, then draws evenly among the cards left in the
                // first pool that has some.
                for (int other : RareOrder(RollRare(rates))) {
                    left = Remaining(RarePool(other), offered);
                    if (!left.empty()) break;
                }
                if (left.empty()) break;
                Offer(left[size_t(RunRandom().Range(0, int(left.size())))], mapId, cellType, offered);
            }
            shortOffer(std::max(wanted, 0));
            break;
        }
        case EMapCellType::BossEnemy: {
            for (int k = 0; k < BossRewardCount; ++k) {
                std::vector<int> left;
                // There is no rarity roll: with only two cards of rarity 3 available, the third
                // slot falls to rarity 2.
                for (int other : RareOrder(BossRewardRare)) {
                    left = Remaining(RarePool(other), offered);
                    if (!left.empty()) break;
                }
                if (left.empty()) break;
                Offer(left[size_t(RunRandom().Range(0, int(left.size())))], mapId, cellType, offered);
            }
            shortOffer(BossRewardCount);
            break;
        }
        // Other rooms get no cards here, and the previous offer is already cleared.
        default: break;
    }
}

void CardPickManager::GenerateEventRewardCard(int rare) {
    RewardCardList.clear();
    // Rarity 0 asks for a random one from 1 to 3.
    if (rare == 0) rare = RunRandom().Range(MinOfferRare, MaxOfferRare + 1);
    const int wanted = BuildPickCount + GameConst::BuildPickCount;
    const int mapId = RunMap();
    std::vector<int> offered;
    for (int other : RareOrder(rare)) {
        // The drawn rarity's pool is shuffled whatever the offer's size; another only when needed.
        if (other != rare && int(offered.size()) >= wanted) break;
        auto pool = RareCardDict.find(other);
        if (pool == RareCardDict.end()) continue;
        Utility::Shuffle(pool.value(), RunRandom());
        // The pool was just shuffled, so taking cards from its front is a random pick. With three
        // wanted and two cards of rarity 3, both are taken and the loop moves on to rarity 2 for
        // the last one.
        for (int id : Remaining(&pool->second, offered)) {
            if (int(offered.size()) >= wanted) break;
            Offer(id, mapId, EMapCellType::Event, offered);
        }
    }
    if (int(offered.size()) < wanted)
        eng::Log::Warning("event card reward: {} cards to offer, fewer than {}", offered.size(), wanted);
}

// ---- the card-list window's views ----

void CardPickManager::SetCardCellShowType(ECardCellShowType value) {
    // The view is a list of shared copies taken at this moment: a level change shows in it, but
    // cards added to or removed from the source list do not until this is called again.
    mCardCellShowType = value;
    ShowCardList.clear();
    switch (value) {
        case ECardCellShowType::Prepare: ShowCardList = PrepareCardList; break;
        case ECardCellShowType::Drop:
        case ECardCellShowType::PickDrop:
        case ECardCellShowType::BattleCopy: ShowCardList = DropCardList; break;
        case ECardCellShowType::Destroy:
        case ECardCellShowType::PickDestroy: ShowCardList = DestroyCardList; break;
        case ECardCellShowType::Forge:
            for (const CardRef& card : PickCardList) {
                // Forging offers only cards not yet upgraded, and leaves out curses and cards
                // without a row.
                if (!card || card->Level > 1) continue;
                const CardConfig* row = ConfigManager::Instance().Card.Find(card->ID);
                if (row && row->CardType() != ECardType::Curse) ShowCardList.push_back(card);
            }
            break;
        case ECardCellShowType::Delete:
        case ECardCellShowType::Change:
        case ECardCellShowType::Copy: ShowCardList = PickCardList; break;
        case ECardCellShowType::ManyPick:
            // An offer that already holds 20 cards is kept, so opening the window again does not
            // reroll it.
            if (int(RewardCardList.size()) != ManyPickCount) {
                RewardCardList.clear();
                Utility::Shuffle(AllCardList, RunRandom());
                const size_t count = std::min(AllCardList.size(), size_t(ManyPickCount));
                for (size_t i = 0; i < count; ++i) RewardCardList.push_back(NewCopy(AllCardList[i], 1));
                // The offer is put into the record before `SaveData` writes it, so that a
                // continued run can restore this same pick.
                SaveRewardCard();
                GameDataManager::Instance().SaveData();
            }
            ShowCardList = RewardCardList;
            break;
        default: break;
    }
}

// ---- saving and loading ----

void CardPickManager::SaveRewardCard() {
    GameData* record = Save("CardPickManager.SaveRewardCard");
    if (!record) return;
    // Whole `CardData` values are copied, unique ids included, because `LoadRewardCard` restores
    // the offer with the same ids.
    record->rewardCardList.clear();
    for (const CardRef& card : RewardCardList)
        if (card) record->rewardCardList.push_back(*card);
}

void CardPickManager::SavePickCard() {
    GameData* record = Save("CardPickManager.SavePickCard");
    if (!record) return;
    // Only the id and level of each deck card are handed on, which is enough because
    // `LoadPickCard` gives every copy a new unique id.
    record->pickCardList.clear();
    for (const CardRef& card : PickCardList)
        if (card) record->pickCardList.push_back(Model::Instance().Card().CollectCardData(card->ID, card->Level));
}

void CardPickManager::RaiseCardUid(const std::vector<CardData>& saved) {
    if (saved.empty()) return;
    int largest = saved.front().UID;
    for (const CardData& card : saved) largest = std::max(largest, card.UID);
    CardModel& model = Model::Instance().Card();
    // The counter never goes down: at 5 with saved ids 3, 9 and 4 it becomes 10, while at 12 it
    // stays 12.
    model.CardUID = std::max(model.CardUID, largest + 1);
}

void CardPickManager::LoadPickCard() {
    PickCardList.clear();
    const GameData* record = Save("CardPickManager.LoadPickCard");
    if (!record) return;
    // The saved offer keeps its unique ids, so the deck's new copies are numbered above both.
    RaiseCardUid(record->pickCardList);
    RaiseCardUid(record->rewardCardList);
    for (const CardData& saved : record->pickCardList)
        if (KnownCard(saved, "deck")) PickCardList.push_back(NewCopy(saved.ID, saved.Level));
}

bool CardPickManager::KnownCard(const CardData& saved, std::string_view list) {
    // Later code looks a card's row up by its id, so a card whose row is gone is dropped on
    // loading.
    if (ConfigManager::Instance().Card.Contains(saved.ID)) return true;
    eng::Log::Error("the saved {} holds card {}, which the card table lacks; left out", list, saved.ID);
    return false;
}

void CardPickManager::LoadRewardCard() {
    RewardCardList.clear();
    const GameData* record = Save("CardPickManager.LoadRewardCard");
    if (!record) return;
    for (const CardData& saved : record->rewardCardList)
        if (KnownCard(saved, "reward")) RewardCardList.push_back(std::make_shared<CardData>(saved));
    // Raised here as well, so cards made later stay clear of the restored ids even if
    // `LoadPickCard` has not run before.
    RaiseCardUid(record->rewardCardList);
}

}  // namespace game
