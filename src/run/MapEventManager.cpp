#include "run/MapEventManager.h"

#include "shell/core/LogUtil.h"

namespace game {

void MapEventManager::Initialize() { LogUtil::Log("初始化地图事件管理器"); }

void MapEventManager::SetGameState(EGameState value) { mGameState = value; }

}  // namespace game
