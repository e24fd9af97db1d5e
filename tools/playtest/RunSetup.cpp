#include "RunSetup.h"

#include "Battle.h"
#include "battle/BattleGame.h"
#include "battle/board/LinkGame.h"
#include "battle/combatant/CharactorData.h"
#include "battle/deck/CardPickManager.h"
#include "cards/CardModel.h"
#include "engine/core/Log.h"
#include "run/EquipModel.h"
#include "run/PlayerModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameConst.h"
#include "shell/core/Model.h"
#include "shell/save/GameDataManager.h"

namespace playtest {

std::vector<int> MapOneEnemies() {
    std::vector<int> ids;
    for (const game::EnemyConfig& row : game::ConfigManager::Instance().Enemy)
        if (row.Map == 1) ids.push_back(row.ID);
    return ids;
}

std::vector<int> UnlockedHeroes() {
    std::vector<int> ids;
    const game::PlayerModel& player = game::Model::Instance().Player();
    for (int id : player.HeroID)
        if (!player.IsCharactorLock(id)) ids.push_back(id);
    return ids;
}

void StartRunBattle(const BattleSpec& spec, int difficulty) {
    game::GameDataManager& saves = game::GameDataManager::Instance();
    game::GameData* record = saves.Record("playtest");
    game::BattleGame* battle = game::BattleGame::Instance();
    if (!record || !battle) {
        eng::Log::Error("playtest: the game has no save record or no battle to start");
        return;
    }
    game::Model& models = game::Model::Instance();

    // The run's start, in its order, for a normal run of the chosen hero and difficulty.
    saves.ClearRecord();
    record->hardlevel = difficulty;
    record->playerID = spec.HeroId;
    models.Player().GameMode = game::EGameMode::Normal;
    models.Card().InitData();
    models.Player().ResetData();
    models.Equip().ResetEquip();
    battle->InitPlayer();
    game::CardPickManager::Instance().ResetCard();
    if (game::LinkGame* board = game::LinkGame::Instance()) board->ResetBlockType();
    record->hasGame = true;
    if (const game::CharactorData* hero = battle->Player.Data()) record->playerHP = hero->Hp();
    record->playerGold = game::GameConst::StartGold;
    record->playerEnergy = 0;

    // Enough diamonds for one relive, so the relive's paid road is played too.
    models.Player().SetDiamond(game::GameConst::ReliveDiamondCost);

    battle->StartBattle(spec.EnemyId);
}

}  // namespace playtest
