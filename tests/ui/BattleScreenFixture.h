#pragma once
// The real game headless with a battle on its screen: booted to the lobby, then a normal run of
// the first hero started against a map-1 enemy the way the lobby's start leads there, and played
// until the player's first turn is open.

#include "battle/BattleController.h"
#include "battle/BattleGame.h"
#include "battle/board/LinkGame.h"
#include "battle/combatant/CharactorData.h"
#include "battle/deck/CardPickManager.h"
#include "cards/CardModel.h"
#include "run/EnemyModel.h"
#include "run/EquipModel.h"
#include "run/PlayerModel.h"
#include "run/map/MapModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameConst.h"
#include "shell/core/Model.h"
#include "shell/save/GameDataManager.h"
#include "ui/GameWindowsFixture.h"
#include "ui/battle/UIGame.h"

namespace game::testing {

class BattleScreenTest : public GameWindowsTest {
protected:
    static constexpr int HeroId = 1;
    static constexpr int OpenFrames = 60 * 20;

    void SetUp() override {
        GameWindowsTest::SetUp();
        BootToLobby();
    }

    /// The first normal enemy of map 1.
    static int MapOneEnemy() {
        for (const EnemyConfig& row : ConfigManager::Instance().Enemy)
            if (row.Map == 1 && row.UnitType() == EUnitType::Normal) return row.ID;
        return 0;
    }

    /// Starts the battle and steps until the player may act; false when the turn never opened.
    bool StartBattle() {
        GameData* record = GameDataManager::Instance().Record("battle screen test");
        BattleGame* battle = BattleGame::Instance();
        const int enemy = MapOneEnemy();
        if (!record || !battle || enemy == 0) return false;
        Model& models = Model::Instance();
        UIManager::Instance().CloseAll();
        GameDataManager::Instance().ClearRecord();
        record->hardlevel = 1;
        record->playerID = HeroId;
        record->guideComplete = {1, 2, 3, 4, 5};
        record->showStartEnemyDesc = false;
        models.Player().GameMode = EGameMode::Normal;
        models.Card().InitData();
        models.Player().ResetData();
        record->mapID = models.Map().mapID = 1;
        record->stairIndex = models.Map().stairIndex = 1;
        models.Equip().ResetEquip();
        battle->InitPlayer();
        CardPickManager::Instance().ResetCard();
        models.Enemy().ResetEnemyPool();
        LinkGame::Instance()->ResetBlockType();
        record->hasGame = true;
        record->playerHP = battle->Player.Data()->Hp();
        battle->StartBattle(enemy);
        // The start window closes itself a second after its show; until then it lies over the screen.
        const auto open = [] {
            return BattleController::Instance().CanEndTurn() && !UIManager::Instance().IsOpen(WinName::BattleStart);
        };
        return engine->RunUntil(open, OpenFrames) && Reach(WinName::Game);
    }

    UIGame& Screen() { return *dynamic_cast<UIGame*>(UIManager::Instance().FindWindow(WinName::Game)); }
    BattleGame& Battle() { return *BattleGame::Instance(); }
    LinkGame& Board() { return *LinkGame::Instance(); }
    CardPickManager& Cards() { return CardPickManager::Instance(); }
};

}  // namespace game::testing
