/*
 * Sorts the equipment table into locked pieces and rarity lists, and keeps the run's drop pools in
 * step with what the player gains. Initialize builds the lasting lists and ends in ResetEquip,
 * which copies them into the pools. LoadEquipData relies on those fresh pools, since it only
 * removes owned pieces from them. The shared EquipBase objects are kept apart from all this and
 * are made on demand.
 */
#include "run/EquipModel.h"

#include "battle/combatant/Charactor.h"
#include "battle/combatant/CharactorBag.h"
#include "battle/resolution/BattleHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "run/EquipBase.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/LogUtil.h"
#include "shell/save/GameDataManager.h"

#include <algorithm>

#include <fmt/format.h>

namespace game {

namespace {
constexpr int Locked = 1;
constexpr int OfferedInEditor = 1;
constexpr std::string_view GainSound = "GetEquip";
}  // namespace

// Constructor and destructor are defined here because the map of unique_ptr needs the complete
// EquipBase, which the header only declares.
EquipModel::EquipModel() = default;
EquipModel::~EquipModel() = default;

EquipBase* EquipModel::CollectEquip(int equipId) {
    // The reference is the map's own slot, null on first request and filled below. An id without a
    // row is kept too, so its error is logged once.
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
    // Without a record the set stays empty, and every row marked Locked counts as locked.
    if (const GameData* record = GameDataManager::Instance().Record("EquipModel.Initialize"))
        mUnlockEquip.insert(record->unlockEquipList.begin(), record->unlockEquipList.end());
    for (const EquipConfig& row : ConfigManager::Instance().Equip) {
        // A locked piece enters neither the editor's offer nor a rarity list; once its id is in
        // the saved unlocks, the same row passes on to both tests below.
        if (row.Lock == Locked && !mUnlockEquip.contains(row.ID)) {
            LockEquip.push_back(row.ID);
            continue;
        }
        if (row.Edit == OfferedInEditor) EditEquipList.push_back(row.ID);
        RareEquipDict[row.Rare].push_back(row.ID);
    }
    // This comes last because it copies the rarity lists just filled.
    ResetEquip();
}

void EquipModel::ResetEquip() {
    DropEquipDict.clear();
    // The lists are copied, so removals during a run leave RareEquipDict whole for the next reset.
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
            // The id stays in PickEquipList; only the pool removal is skipped, as its rarity is
            // unknown.
            continue;
        }
        auto pool = DropEquipDict.find(row->Rare);
        if (pool == DropEquipDict.end()) continue;
        std::vector<int>& ids = pool.value();
        // Owning 15 turns a pool of [12, 15, 18] into [12, 18]; an id that is not there changes
        // nothing.
        ids.erase(std::remove(ids.begin(), ids.end(), owned), ids.end());
    }
    ShopEquipCost.assign(record->shopEquipCost.begin(), record->shopEquipCost.end());
}

void EquipModel::AddEquip(int equipId) {
    const EquipConfig* row = ConfigManager::Instance().Equip.Find(equipId);
    // The row is checked before anything changes, so an unknown id leaves pool, bag and list as
    // they were.
    if (!row) {
        LogUtil::LogError(fmt::format("equipment {}: no row in the equipment table", equipId));
        return;
    }
    if (auto pool = DropEquipDict.find(row->Rare); pool != DropEquipDict.end()) {
        std::vector<int>& ids = pool.value();
        ids.erase(std::remove(ids.begin(), ids.end(), equipId), ids.end());
    }
    // The hook may be unset or return no player; the bag is then skipped, but the piece still
    // counts as gained.
    if (Charactor* player = BattleHooks::Instance().BattlePlayer ? BattleHooks::Instance().BattlePlayer() : nullptr)
        if (player->Bag()) player->Bag()->PutEquip(equipId);
    PickEquipList.push_back(equipId);
    BattleHooks::Instance().Sound(std::string(GainSound));
}

bool EquipModel::IsEquipLock(int equipId) const {
    return std::find(LockEquip.begin(), LockEquip.end(), equipId) != LockEquip.end();
}

int EquipModel::GetRandomEquip(int rare) {
    eng::Random& random = eng::RandomStreams::Get(eng::RandomStream::Run);
    // The upper bound is exclusive, so this rolls 3, 4 or 5. The rarity is settled before its pool
    // is looked at: an empty pool gives 0 even if another rarity still has pieces.
    if (rare == AnyDropRare) rare = random.Range(FirstDropRare, LastDropRare + 1);
    auto pool = DropEquipDict.find(rare);
    if (pool == DropEquipDict.end()) {
        LogUtil::LogError(fmt::format("no drop pool of equipment rarity {}", rare));
        return 0;
    }
    const std::vector<int>& ids = pool->second;
    if (ids.empty()) return 0;
    return ids[size_t(random.Range(0, int(ids.size())))];
}

}  // namespace game
