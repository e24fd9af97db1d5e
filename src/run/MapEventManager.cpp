#include "run/MapEventManager.h"

#include "battle/BattleGame.h"
#include "battle/board/LinkGame.h"
#include "battle/combatant/CharactorData.h"
#include "run/PlayerModel.h"
#include "shell/core/Model.h"
#include "shell/core/LogUtil.h"
#include "shell/save/GameDataManager.h"

namespace game {

namespace {

/// Entering a battle keeps who is fought and what the player had at its start, so that leaving
/// the run mid-battle can put them back and continuing can start the battle again.
void EnterBattle(GameData& record) {
    const BattleGame* battle = BattleGame::Instance();
    if (!battle) return;
    if (const CharactorData* enemy = battle->Enemy.Data()) record.enemyID = enemy->CharactorID;
    if (const CharactorData* player = battle->Player.Data()) {
        record.playerHP = player->Hp();
        record.playerGold = player->Gold();
        record.playerEnergy = player->Energy();
    }
}

}  // namespace

void MapEventManager::Initialize() { LogUtil::Log("map event manager initialising"); }

EGameState MapEventManager::GameState() const {
    const GameData* record = GameDataManager::Instance().Record("MapEventManager.GameState");
    return record ? record->gameState : EGameState::None;
}

void MapEventManager::SetGameState(EGameState value) {
    GameDataManager& saves = GameDataManager::Instance();
    GameData* record = saves.Record("MapEventManager.SetGameState");
    if (!record) return;
    // The entry work the battle relies on; the other states' comes with the run's screens.
    if (value == EGameState::None) record->ClearRecord();
    else if (value == EGameState::Battle) EnterBattle(*record);
    // The run's lasting change of the hero's maximum goes with every save of a run in progress.
    if (value != EGameState::None) record->gainMaxHp = Model::Instance().Player().GainMaxHp;
    if (LinkGame* board = LinkGame::Instance()) board->SaveSpawnBlock();
    record->gameState = value;
    saves.SaveData();
}

}  // namespace game
