#include "RunSetup.h"

#include "Battle.h"
#include "battle/BattleGame.h"
#include "battle/board/LinkGame.h"
#include "battle/combatant/CharactorData.h"
#include "battle/deck/CardPickManager.h"
#include "cards/CardModel.h"
#include "engine/core/Log.h"
#include "run/EnemyModel.h"
#include "run/EquipModel.h"
#include "run/map/MapModel.h"
#include "run/PlayerModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameConst.h"
#include "shell/core/Model.h"
#include "shell/save/GameDataManager.h"
#include "shell/windows/UIManager.h"

#include <algorithm>

namespace playtest {

std::vector<int> MapOneEnemies() {
    std::vector<int> ids;
    for (const game::EnemyConfig& row : game::ConfigManager::Instance().Enemy)
        if (row.Map == 1) ids.push_back(row.ID);
    return ids;
}

int FirstNormalEnemy(int map) {
    for (const game::EnemyConfig& row : game::ConfigManager::Instance().Enemy)
        if (row.Map == map && row.UnitType() == game::EUnitType::Normal) return row.ID;
    return 0;
}

std::vector<int> UnlockedHeroes() {
    std::vector<int> ids;
    const game::PlayerModel& player = game::Model::Instance().Player();
    for (int id : player.HeroID)
        if (!player.IsCharactorLock(id)) ids.push_back(id);
    return ids;
}

namespace {

/// The stair at which a run's map meets the enemy, as the battle counts it: a normal enemy on
/// the first stair of its pool level, an elite halfway up, a boss at the top.
int StairOf(const game::EnemyConfig& row) {
    constexpr int EliteStair = 6;
    switch (row.UnitType()) {
        case game::EUnitType::Boss: return game::GameConst::MaxStairIndex;
        case game::EUnitType::Elite: return EliteStair;
        default: break;
    }
    for (int stair = 1; stair <= game::GameConst::MaxStairIndex; ++stair)
        if (game::EnemyModel::GetEnemyPoolLevel(stair) >= row.PoolLevel) return stair;
    return 1;
}

}  // namespace

game::GameData* BeginRun(const RunStart& start, std::string_view reader) {
    game::GameDataManager& saves = game::GameDataManager::Instance();
    game::GameData* record = saves.Record(reader);
    game::BattleGame* battle = game::BattleGame::Instance();
    if (!record || !battle) {
        eng::Log::Error("{}: no save record or no battle to begin a run on", reader);
        return nullptr;
    }
    game::Model& models = game::Model::Instance();

    // The lobby gives way to the run, as its start button does.
    game::UIManager::Instance().CloseAll();

    // The run's start, in its order, for a normal run of the chosen hero and difficulty.
    saves.ClearRecord();
    record->hardlevel = start.Difficulty;
    record->playerID = start.HeroId;
    models.Player().GameMode = game::EGameMode::Normal;
    models.Card().InitData();
    models.Player().ResetData();
    record->mapID = models.Map().mapID = start.Map;
    record->stairIndex = models.Map().stairIndex = start.Stair;
    models.Equip().ResetEquip();
    battle->InitPlayer();
    game::CardPickManager::Instance().ResetCard();
    models.Enemy().ResetEnemyPool();
    if (game::LinkGame* board = game::LinkGame::Instance()) board->ResetBlockType();
    record->hasGame = true;
    if (const game::CharactorData* hero = battle->Player.Data()) record->playerHP = hero->Hp();
    record->showStartEnemyDesc = start.ShowEnemyDesc;
    return record;
}

void StartRunBattle(const BattlePlan& plan, int difficulty, const std::vector<int>& cards) {
    const game::EnemyConfig* enemy = game::ConfigManager::Instance().Enemy.Find(plan.EnemyId);
    if (!enemy) {
        eng::Log::Error("playtest: no enemy {} to start", plan.EnemyId);
        return;
    }
    // One player in four has switched the enemy's description off, so both starts are played.
    const RunStart start{plan.HeroId, difficulty, std::max(1, enemy->Map), StairOf(*enemy), plan.Seed % 4 != 0};
    game::GameData* record = BeginRun(start, "playtest");
    if (!record) return;
    game::CardPickManager& deck = game::CardPickManager::Instance();
    for (int card : cards) deck.PickCardList.push_back(std::make_shared<game::CardData>(game::Model::Instance().Card().CollectCardData(card, 1)));
    if (!cards.empty()) deck.SavePickCard();
    record->playerGold = game::GameConst::StartGold;
    record->playerEnergy = 0;
    // Enough diamonds for one relive, so the relive's paid road is played too.
    game::Model::Instance().Player().SetDiamond(game::GameConst::ReliveDiamondCost);

    game::BattleGame::Instance()->StartBattle(plan.EnemyId);
}

}  // namespace playtest
