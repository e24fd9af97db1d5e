#include "battle/deck/CardPickManager.h"

#include "shell/config/ConfigManager.h"
#include "shell/core/LogUtil.h"
#include "shell/save/GameDataManager.h"

#include <algorithm>

namespace game {

namespace {
constexpr int Locked = 1;
}

void CardPickManager::Initialize() {
    LogUtil::Log("初始化卡牌管理器");
    if (const GameData* record = GameDataManager::Instance().Record("CardPickManager.Initialize"))
        mUnlockCard.insert(record->unlockCardList.begin(), record->unlockCardList.end());
    for (const CardConfig& row : ConfigManager::Instance().Card)
        if (row.Lock == Locked && !mUnlockCard.contains(row.ID)) LockCardList.push_back(row.ID);
}

void CardPickManager::LoadPickCard() {}
void CardPickManager::LoadRewardCard() {}
void CardPickManager::ResetCardGroup() {}

bool CardPickManager::IsCardLock(int cardId) const {
    return std::find(LockCardList.begin(), LockCardList.end(), cardId) != LockCardList.end();
}

}  // namespace game
