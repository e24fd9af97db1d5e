#include "run/AchievementManager.h"

#include "shell/core/LogUtil.h"

namespace game {

void AchievementManager::Initialize() { LogUtil::Log("初始化成就管理器"); }

}  // namespace game
