#include "run/MapEventManager.h"

#include "shell/core/LogUtil.h"
#include "shell/save/GameDataManager.h"

namespace game {

void MapEventManager::Initialize() { LogUtil::Log("初始化地图事件管理器"); }

EGameState MapEventManager::GameState() const {
    const GameData* record = GameDataManager::Instance().Record("MapEventManager.GameState");
    return record ? record->gameState : EGameState::None;
}

void MapEventManager::SetGameState(EGameState value) {
    GameDataManager& saves = GameDataManager::Instance();
    GameData* record = saves.Record("MapEventManager.SetGameState");
    if (!record) return;
    record->gameState = value;
    saves.SaveData();
}

}  // namespace game
