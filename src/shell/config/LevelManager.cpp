#include "shell/config/LevelManager.h"

#include "shell/core/LogUtil.h"

namespace game {

void LevelManager::Initliaze() { LogUtil::Log("初始化关卡管理器"); }

}  // namespace game
