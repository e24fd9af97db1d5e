#include "run/EquipModel.h"

#include "battle/combatant/Charactor.h"
#include "battle/combatant/CharactorBag.h"
#include "battle/resolution/BattleHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "run/EquipBase.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameConst.h"
#include "shell/core/LogUtil.h"
#include "shell/core/Utility.h"
#include "shell/save/GameDataManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <fmt/format.h>

namespace game {

namespace {

constexpr int Locked = 1;
constexpr int OfferedInEditor = 1;
constexpr std::string_view GainSound = "GetEquip";
/// Shops charge more above this difficulty.
constexpr int HardShopLevel = 2;
constexpr int RollRange = 100;

eng::Random& RunRandom() { return eng::RandomStreams::Get(eng::RandomStream::Run); }

/// The player's bag during a run, or none before the battle scene has a player.
CharactorBag* PlayerBag() {
    BattleHooks& hooks = BattleHooks::Instance();
    Charactor* player = hooks.BattlePlayer ? hooks.BattlePlayer() : nullptr;
    return player ? player->Bag() : nullptr;
}

/// The price range of a shop piece's rarity: from the first value to below the second; none for
/// a rarity the shop does not sell.
std::optional<std::pair<int, int>> PriceRange(int rare) {
    switch (rare) {
        case EquipModel::ShopRare: return std::pair{GameConst::ShopEquipCostMin, GameConst::ShopEquipCostMax};
        case EquipModel::CommonRare: return std::pair{GameConst::CommonEquipCostMin, GameConst::CommonEquipCostMax};
        case EquipModel::UncommonRare: return std::pair{GameConst::UncommonEquipCostMin, GameConst::UncommonEquipCostMax};
        case EquipModel::RareRare: return std::pair{GameConst::RareEquipCostMin, GameConst::RareEquipCostMax};
        default: return std::nullopt;
    }
}

}  // namespace

EquipModel::EquipModel() = default;
EquipModel::~EquipModel() = default;

EquipBase* EquipModel::CollectEquip(int equipId) {
    std::unique_ptr<EquipBase>& equip = mEquips[equipId];
    if (!equip) {
        const EquipConfig* row = ConfigManager::Instance().Equip.Find(equipId);
        if (!row) LogUtil::LogError(fmt::format("equipment {}: no row in the equipment table", equipId));
        equip = std::make_unique<EquipBase>(row);
    }
    return equip.get();
}

void EquipModel::Initialize() {
    ModelBase::Initialize();
    mUnlockEquip.clear();
    LockEquip.clear();
    EditEquipList.clear();
    RareEquipDict.clear();
    if (const GameData* record = GameDataManager::Instance().Record("EquipModel.Initialize"))
        mUnlockEquip.insert(record->unlockEquipList.begin(), record->unlockEquipList.end());
    for (const EquipConfig& row : ConfigManager::Instance().Equip) {
        if (row.Lock == Locked && !mUnlockEquip.contains(row.ID)) {
            LockEquip.push_back(row.ID);
            continue;
        }
        if (row.Edit == OfferedInEditor) EditEquipList.push_back(row.ID);
        RareEquipDict[row.Rare].push_back(row.ID);
    }
    ResetEquip();
}

void EquipModel::ResetEquip() {
    DropEquipDict.clear();
    for (const auto& [rare, ids] : RareEquipDict) DropEquipDict[rare] = ids;
    RewardEquipList.clear();
    PickEquipList.clear();
    ShopEquipCost.clear();
}

void EquipModel::LoadEquipData() {
    const GameData* record = GameDataManager::Instance().Record("EquipModel.LoadEquipData");
    if (!record) return;
    RewardEquipList.assign(record->rewardEquipList.begin(), record->rewardEquipList.end());
    PickEquipList.assign(record->equipList.begin(), record->equipList.end());
    const ConfigTable<EquipConfig>& table = ConfigManager::Instance().Equip;
    for (int owned : PickEquipList) {
        const EquipConfig* row = table.Find(owned);
        if (!row) {
            eng::Log::Error("the saved run holds equipment {}, which has no row", owned);
            continue;
        }
        if (std::vector<int>* pool = DropPool(row->Rare)) std::erase(*pool, owned);
    }
    ShopEquipCost.assign(record->shopEquipCost.begin(), record->shopEquipCost.end());
}

bool EquipModel::AddEquip(int equipId) {
    // 0 is what a draw from an empty pool gives: no piece, and nothing to report.
    if (equipId == 0) return false;
    const EquipConfig* row = ConfigManager::Instance().Equip.Find(equipId);
    if (!row) {
        LogUtil::LogError(fmt::format("equipment {}: no row in the equipment table", equipId));
        return false;
    }
    // A second copy would attach the piece's one buff twice.
    if (IsEquipWorn(equipId)) return false;
    if (std::vector<int>* pool = DropPool(row->Rare)) std::erase(*pool, equipId);
    if (CharactorBag* bag = PlayerBag()) bag->PutEquip(equipId);
    PickEquipList.push_back(equipId);
    BattleHooks::Instance().Sound(std::string(GainSound));
    return true;
}

bool EquipModel::IsEquipWorn(int equipId) const {
    if (const CharactorBag* bag = PlayerBag()) return bag->HasEquip(equipId);
    return std::find(PickEquipList.begin(), PickEquipList.end(), equipId) != PickEquipList.end();
}

std::vector<int>* EquipModel::DropPool(int rare) {
    auto pool = DropEquipDict.find(rare);
    return pool == DropEquipDict.end() ? nullptr : &pool.value();
}

int EquipModel::GetRandomEquip(int rare) {
    if (rare == AnyDropRare) rare = RunRandom().Range(CommonRare, RareRare + 1);
    const std::vector<int>* pool = DropPool(rare);
    if (!pool) {
        eng::Log::Error("no equipment pool of rarity {}", rare);
        return 0;
    }
    if (pool->empty()) return 0;
    return (*pool)[size_t(RunRandom().Range(0, int(pool->size())))];
}

void EquipModel::SetRewardEquip(int equipId) {
    RewardEquipList.clear();
    if (equipId == 0 || IsEquipWorn(equipId)) return;
    if (!ConfigManager::Instance().Equip.Contains(equipId)) {
        LogUtil::LogError(fmt::format("reward equipment {}: no row in the equipment table", equipId));
        return;
    }
    RewardEquipList.push_back(equipId);
}

int EquipModel::RollRare(int roll) {
    if (roll < GameConst::CommonEquipProbility) return CommonRare;
    if (roll < GameConst::CommonEquipProbility + GameConst::UncommonEquipProbility) return UncommonRare;
    return RareRare;
}

void EquipModel::OfferFrom(std::vector<int>& pool, size_t count) {
    Utility::Shuffle(pool, RunRandom());
    const size_t taken = std::min(count, pool.size());
    RewardEquipList.insert(RewardEquipList.end(), pool.begin(), pool.begin() + std::ptrdiff_t(taken));
}

void EquipModel::GenerateRewardEquip(EMapCellType cellType, int /*mapId*/) {
    RewardEquipList.clear();
    std::vector<int> none;
    auto pool = [&](int rare) -> std::vector<int>& {
        std::vector<int>* found = DropPool(rare);
        return found ? *found : none;
    };
    switch (cellType) {
        case EMapCellType::Spring:
        case EMapCellType::EliteEnemy:
        case EMapCellType::Box: OfferFrom(pool(RollRare(RunRandom().Range(0, RollRange))), 1); break;
        case EMapCellType::Event: OfferFrom(pool(EventRare), 1); break;
        case EMapCellType::Shop: {
            // Two of the common to rare pieces drawn together, then two of the shop's own.
            std::vector<int> drops;
            for (int rare : {CommonRare, UncommonRare, RareRare})
                drops.insert(drops.end(), pool(rare).begin(), pool(rare).end());
            OfferFrom(drops, GameConst::StoreNormalEquipCount);
            OfferFrom(pool(ShopRare), GameConst::StoreShopEquipCount);
            break;
        }
        case EMapCellType::BossEnemy: OfferFrom(pool(BossRare), GameConst::BossEquipCount); break;
        default: break;
    }
}

int EquipModel::ShopPrice(int price, int hardLevel) {
    return hardLevel > HardShopLevel ? GameConst::CeilTimes(GameConst::HardStorePrice, price) : price;
}

void EquipModel::GenerateShopEquipCost() {
    ShopEquipCost.clear();
    const GameData* record = GameDataManager::Instance().Record("EquipModel.GenerateShopEquipCost");
    const int hardLevel = record ? record->hardlevel : 1;
    for (int equipId : RewardEquipList) {
        const EquipConfig* row = ConfigManager::Instance().Equip.Find(equipId);
        const auto range = row ? PriceRange(row->Rare) : std::nullopt;
        if (!range) {
            eng::Log::Error("the shop offers equipment {}, which has no shop price", equipId);
            continue;
        }
        ShopEquipCost.push_back(ShopPrice(RunRandom().Range(range->first, range->second), hardLevel));
    }
}

void EquipModel::UnlockEquip(int equipId) {
    if (mUnlockEquip.contains(equipId) || !IsEquipLock(equipId)) return;
    const EquipConfig* row = ConfigManager::Instance().Equip.Find(equipId);
    GameData* record = GameDataManager::Instance().Record("EquipModel.UnlockEquip");
    if (!row || !record) return;
    RareEquipDict[row->Rare].push_back(equipId);
    std::erase(LockEquip, equipId);
    mUnlockEquip.insert(equipId);
    record->unlockEquipList.push_back(equipId);
    GameDataManager::Instance().SaveData();
}

void EquipModel::SaveRewardEquip() {
    if (GameData* record = GameDataManager::Instance().Record("EquipModel.SaveRewardEquip"))
        record->rewardEquipList.assign(RewardEquipList.begin(), RewardEquipList.end());
}

void EquipModel::SavePickEquip() {
    if (GameData* record = GameDataManager::Instance().Record("EquipModel.SavePickEquip"))
        record->equipList.assign(PickEquipList.begin(), PickEquipList.end());
}

void EquipModel::SaveEquipCost() {
    if (GameData* record = GameDataManager::Instance().Record("EquipModel.SaveEquipCost"))
        record->shopEquipCost.assign(ShopEquipCost.begin(), ShopEquipCost.end());
}

bool EquipModel::IsEquipLock(int equipId) const {
    return std::find(LockEquip.begin(), LockEquip.end(), equipId) != LockEquip.end();
}

}  // namespace game
