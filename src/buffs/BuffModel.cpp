#include "buffs/BuffModel.h"

#include "shell/config/ConfigManager.h"

namespace game {

namespace {
constexpr int OfferedInEditor = 1;
}

void BuffModel::Initialize() {
    ModelBase::Initialize();
    mUID = 0;
    for (const BuffConfig& row : ConfigManager::Instance().Buff) {
        BuffNameDict[row.BuffTypeName] = row.ID;
        if (row.Edit == OfferedInEditor) EditBuffList.push_back(row.ID);
    }
}

}  // namespace game
