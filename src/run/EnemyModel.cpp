#include "run/EnemyModel.h"

#include "shell/config/ConfigManager.h"

namespace game {

void EnemyModel::Initialize() {
    ModelBase::Initialize();
    for (const EnemyConfig& row : ConfigManager::Instance().Enemy) MapEnemyDict[row.Map].push_back(row.ID);
}

}  // namespace game
