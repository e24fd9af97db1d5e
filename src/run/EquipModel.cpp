#include "run/EquipModel.h"

#include "run/EquipBase.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/LogUtil.h"

#include <fmt/format.h>

namespace game {

namespace {
constexpr int Locked = 1;
constexpr int OfferedInEditor = 1;
}  // namespace

EquipModel::EquipModel() = default;
EquipModel::~EquipModel() = default;

EquipBase* EquipModel::CollectEquip(int equipId) {
    std::unique_ptr<EquipBase>& equip = mEquips[equipId];
    if (!equip) {
        const EquipConfig* row = ConfigManager::Instance().Equip.Find(equipId);
        if (!row) LogUtil::LogError(fmt::format("Can't find item {}", equipId));
        equip = std::make_unique<EquipBase>(row);
    }
    return equip.get();
}

void EquipModel::Initialize() {
    ModelBase::Initialize();
    for (const EquipConfig& row : ConfigManager::Instance().Equip) {
        if (row.Lock == Locked && !mUnlockEquip.contains(row.ID)) {
            LockEquip.push_back(row.ID);
            continue;
        }
        if (row.Edit == OfferedInEditor) EditEquipList.push_back(row.ID);
        RareEquipDict[row.Rare].push_back(row.ID);
    }
}

}  // namespace game
