/*
 * Makes, reuses and upgrades the live card objects of a run, and prices the shop's cards. A copy
 * is looked up by card id, then unique id; on a miss an object comes from that id's pool, or is
 * built through the registry from the row's class stem. Starting a new run moves the objects in
 * use into the pools instead of freeing them. Before that, initialization compares the card rows
 * with what their classes declare and removes unfit ones from the table. Shop prices are held in
 * the model and reach the save record through `SaveCardCost`.
 */
#include "cards/CardModel.h"

#include "battle/BattleGame.h"
#include "battle/deck/CardPickManager.h"
#include "battle/resolution/DamageInfo.h"
#include "battle/resolution/DamageSystem.h"
#include "cards/CardBase.h"
#include "cards/CardRowRules.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameConst.h"
#include "shell/save/GameDataManager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Each price draw advances this shared stream, so adding or reordering draws changes what its
// later users get.
eng::Random& RunRandom() { return eng::RandomStreams::Get(eng::RandomStream::Run); }

/// Above this difficulty the shop's cards cost more.
constexpr int HardShopLevel = 2;

}  // namespace

// The classes must be registered before `Initialize`: the row check asks the registry, and an
// empty one would refuse every row.
CardModel::CardModel() { RegisterCardClasses(Registry()); }
// Defined here because `mCreated` can only destroy its cards where `CardBase` is a complete type;
// the header just forward-declares it.
CardModel::~CardModel() = default;

CardRegistry& CardModel::Registry() {
    static CardRegistry registry;
    return registry;
}

// Without a record the current prices stay as they are.
void CardModel::LoadCardData() {
    const GameData* record = GameDataManager::Instance().Record("CardModel.LoadCardData");
    if (!record) return;
    ShopCardCost = record->shopCardCost;
    ShopDeleteCost = record->shopDeleteCost;
}

void CardModel::InitData() {
    if (const GameData* record = GameDataManager::Instance().Record("CardModel.InitData"))
        ShopDeleteCost = record->shopDeleteCost;
}

void CardModel::Initialize() {
    ModelBase::Initialize();
    // Changes the shared card table itself, so later lookups of a refused id find no row.
    RefuseUnfitRows(ConfigManager::Instance());
    LoadCardData();
}

// A copy already in use takes the asked level, so the last caller's level wins. A failed creation
// leaves no entry behind, and the next call tries again.
ICardBase* CardModel::CollectCard(int cardId, int cardUid, int level) {
    auto copies = mCardDict.find(cardId);
    if (copies != mCardDict.end()) {
        auto found = copies->second.find(cardUid);
        if (found != copies->second.end()) {
            found->second->SetLevel(level);
            return found->second;
        }
    }
    ICardBase* card = CreateCard(cardId, cardUid, level);
    if (!card) return nullptr;
    mCardDict[cardId].insert_or_assign(cardUid, card);
    return card;
}

ICardBase* CardModel::CreateCard(int cardId, int uid, int level) {
    // A pooled object already has this card id and its row, so only the unique id and level are
    // set anew.
    auto pool = mCardPool.find(cardId);
    if (pool != mCardPool.end() && !pool->second.empty()) {
        ICardBase* reused = pool->second.back();
        // The map's iterator gives read-only access through `->second`; `value()` is the way to
        // change the entry.
        pool.value().pop_back();
        reused->SetUID(uid);
        reused->SetLevel(level);
        return reused;
    }
    const CardConfig* row = ConfigManager::Instance().Card.Find(cardId);
    if (!row) {
        eng::Log::Error("card {}: no row in the card table", cardId);
        return nullptr;
    }
    std::unique_ptr<CardBase> made = Registry().Create(row->ClassName);
    if (!made) {
        eng::Log::Error("no card class {}Card (card {})", row->ClassName, cardId);
        return nullptr;
    }
    made->Initialize(cardId, uid, level);
    // The raw pointer is taken before the move empties `made`. It stays good when `mCreated`
    // grows, since only the owning pointers move, not the cards.
    CardBase* card = made.get();
    mCreated.push_back(std::move(made));
    return card;
}

CardData CardModel::CollectCardData(int cardId, int level) { return CardData(cardId, CardUID++, level); }

DamageInfo& CardModel::CollectBattleRecord(EBuffTriggerType triggerType) {
    BattleGame* battle = BattleGame::Instance();
    Charactor* player = battle ? &battle->Player : nullptr;
    Charactor* enemy = battle ? &battle->Enemy : nullptr;
    return DamageSystem::CollectDamageInfo(player, enemy, triggerType);
}

DamageInfo& CardModel::CollectCardDamageInfo() { return CollectBattleRecord(EBuffTriggerType::OnBattle); }

// Clearing the map goes with restarting the ids: otherwise a new copy with id 0 would find the old
// run's object. If card 12 has copies 0 and 3, both join its pool, and the last one added is
// reused first.
void CardModel::ResetCard() {
    CardUID = 0;
    for (auto& [cardId, copies] : mCardDict) {
        std::vector<ICardBase*>& pool = mCardPool[cardId];
        for (const auto& [uid, card] : copies) pool.push_back(card);
    }
    mCardDict.clear();
}

void CardModel::ResetCardStatus() {
    for (const auto& [cardId, copies] : mCardDict)
        for (const auto& [uid, card] : copies) card->ResetStatus();
}

// Only the live object's level rises, so the copy must have been collected before. A later
// `CollectCard` with the old level would undo the upgrade.
void CardModel::UpgradeCard(int cardId, int cardUid) {
    auto copies = mCardDict.find(cardId);
    if (copies != mCardDict.end()) {
        auto found = copies->second.find(cardUid);
        if (found != copies->second.end()) {
            found->second->SetLevel(found->second->Level() + 1);
            return;
        }
    }
    eng::Log::Error("no upgradable card {}", cardId);
}

// An unknown rarity costs 0 and draws nothing from the stream.
int CardModel::DrawCardCost(int rare, int hardLevel) {
    int price = 0;
    switch (rare) {
        case 3: price = RunRandom().Range(GameConst::RareCardCostMin, GameConst::RareCardCostMax); break;
        case 2: price = RunRandom().Range(GameConst::UncommonCardCostMin, GameConst::UncommonCardCostMax); break;
        case 1: price = RunRandom().Range(GameConst::CommonCardCostMin, GameConst::CommonCardCostMax); break;
        default: return 0;
    }
    return HardPrice(price, hardLevel);
}

int CardModel::HardPrice(int price, int hardLevel) {
    if (hardLevel <= HardShopLevel) return price;
    // Single precision, as every fraction of the rules: 1.1 × 45 is 49.5 and costs 50.
    return int(std::ceil(GameConst::HardStorePrice * float(price)));
}

std::vector<CardRowFault> CardModel::RowFaults(const ConfigManager& config) {
    std::vector<CardRowFault> faults;
    auto fault = [&](const CardConfig& row, const std::string& what, bool refused) {
        faults.push_back({row.ID, fmt::format("Card.json: card {} ({}): {}", row.ID, row.ClassName, what), refused});
    };
    for (const CardConfig& row : config.Card) {
        const CardRowNeeds* needs = CardRowRules::Find(row.ClassName);
        // A missing class is reported alone, without the second complaint that it declares
        // nothing.
        if (!Registry().Contains(row.ClassName)) fault(row, "no such card class", true);
        else if (!needs) fault(row, "its class does not declare what it reads", false);
        if (needs) {
            // A class declared with `ReadsPerBuff(1)` whose row names two buffs needs 1 + 2 = 3
            // values.
            const size_t wanted = needs->ValueCount(row.Buffs.size());
            if (row.Value.size() != wanted)
                fault(row, fmt::format("{} values, but its class reads {}", row.Value.size(), wanted), true);
            if (needs->NamesABuff && row.Buffs.empty()) fault(row, "names no buff, but its class reads one", true);
        }
        // `GetValue` reads both lists at the same index, so their lengths must match whatever the
        // class declares.
        if (row.Value.size() != row.UpgradeValue.size())
            fault(row, fmt::format("{} values but {} upgrade values", row.Value.size(), row.UpgradeValue.size()), true);
        if (row.Once < CardOnce::Normal || row.Once > CardOnce::Ethereal)
            fault(row, fmt::format("Once {} is not between 0 and 3", row.Once), false);
        if (row.CardTypeInt < int(ECardType::Curse) || row.CardTypeInt > int(ECardType::Ability))
            fault(row, fmt::format("type {} is not between 0 and 3", row.CardTypeInt), false);
        for (const std::string& stem : row.Buffs) {
            const bool known = std::any_of(config.Buff.begin(), config.Buff.end(),
                                           [&](const BuffConfig& buff) { return buff.BuffTypeName == stem; });
            if (!known) fault(row, fmt::format("no buff {}", stem), false);
        }
        for (int banned : row.BanCard)
            if (!config.Card.Contains(banned)) fault(row, fmt::format("the excluded card {} is not in the table", banned), false);
    }
    return faults;
}

std::vector<std::string> CardModel::CheckRows(const ConfigManager& config) {
    std::vector<std::string> problems;
    for (const CardRowFault& fault : RowFaults(config)) problems.push_back(fault.Text);
    return problems;
}

// Faults are gathered first, so the table is not changed while it is being walked. A row with two
// refusing faults puts its id in the list twice. Faults that do not refuse a row are passed over
// without a log line.
void CardModel::RefuseUnfitRows(ConfigManager& config) {
    std::vector<int> refused;
    for (const CardRowFault& fault : RowFaults(config)) {
        if (!fault.Refused) continue;
        eng::Log::Error("{}: the row is refused", fault.Text);
        refused.push_back(fault.ID);
    }
    if (!refused.empty()) config.Card.Remove(refused);
}

void CardModel::GenerateShopCardCost() {
    ShopCardCost.clear();
    const GameData* record = GameDataManager::Instance().Record("CardModel.GenerateShopCardCost");
    const int hardLevel = record ? record->hardlevel : 1;
    const CardList offer = CardPickManager::Instance().RewardCardList;
    for (const CardRef& card : offer) {
        const CardConfig* row = card ? ConfigManager::Instance().Card.Find(card->ID) : nullptr;
        if (!row) eng::Log::Error("shop card {}: no row in the card table, priced 0", card ? card->ID : 0);
        // The qualified name is needed because the member `ShopCardCost` hides the type of the
        // same name.
        game::ShopCardCost cost;
        cost.GoldCost = row ? DrawCardCost(row->Rare, hardLevel) : 0;
        cost.DiamondCost = 0;
        cost.Discount = false;
        // An offer without a row still gets an entry, which keeps prices and offered cards at the
        // same index.
        ShopCardCost.push_back(cost);
    }
    // `back()` on an empty list would be undefined.
    if (ShopCardCost.empty()) return;
    ShopCardCost.back().Discount = true;
    // Halved after the difficulty raise, rounding down: 75 becomes 37.
    ShopCardCost.back().GoldCost /= 2;
}

void CardModel::SaveCardCost() {
    GameData* record = GameDataManager::Instance().Record("CardModel.SaveCardCost");
    if (!record) return;
    record->shopCardCost = ShopCardCost;
    record->shopDeleteCost = ShopDeleteCost;
}

}  // namespace game
