#include "run/EquipModel.h"

#include "shell/config/ConfigManager.h"

namespace game {

namespace {
constexpr int Locked = 1;
constexpr int OfferedInEditor = 1;
}  // namespace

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
