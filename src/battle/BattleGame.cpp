#include "battle/BattleGame.h"

#include "shell/config/WinName.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/LogUtil.h"
#include "shell/windows/UIManager.h"

namespace game {

BattleGame::BattleGame() = default;
BattleGame::~BattleGame() = default;

void BattleGame::Initialize() {
    LogUtil::Log("初始化战斗");
    EventManager::Instance().Binding(EventName::OnDie, this, &BattleGame::OnCharactorDie);
}

void BattleGame::OnDestroyed() {
    if (EventManager::Exists()) EventManager::Instance().Unbinding(EventName::OnDie, this, &BattleGame::OnCharactorDie);
}

void BattleGame::LoadPlayer() {}

void BattleGame::LoadBattle() { UIManager::Instance().Open(WinName::Game); }

void BattleGame::ExitBattle() {}

void BattleGame::OnCharactorDie(const EventArg&) {}

}  // namespace game
