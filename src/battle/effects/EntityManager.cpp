#include "battle/effects/EntityManager.h"

#include "shell/core/LogUtil.h"

namespace game {

void EntityManager::Initialize() { LogUtil::Log("初始化实体管理器"); }

}  // namespace game
