#include "battle/BattleGame.h"

#include "shell/config/WinName.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/LogUtil.h"
#include "shell/windows/UIManager.h"

namespace game {

void BattleGame::Initialize() {
    LogUtil::Log("初始化战斗");
    EventManager::Instance().Binding(EventName::OnDie, this, &BattleGame::OnDie);
}

void BattleGame::OnDestroyed() {
    if (EventManager::Exists()) EventManager::Instance().Unbinding(EventName::OnDie, this, &BattleGame::OnDie);
}

void BattleGame::LoadPlayer() {}

void BattleGame::LoadBattle() { UIManager::Instance().Open(WinName::Game); }

void BattleGame::ExitBattle() {}

void BattleGame::OnDie(const EventArg&) {}

}  // namespace game
