#include "battle/deck/CardPickManager.h"

#include "shell/core/LogUtil.h"

namespace game {

void CardPickManager::Initialize() { LogUtil::Log("初始化卡牌管理器"); }
void CardPickManager::LoadPickCard() {}
void CardPickManager::LoadRewardCard() {}
void CardPickManager::ResetCardGroup() {}

}  // namespace game
