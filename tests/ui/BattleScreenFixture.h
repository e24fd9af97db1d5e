#pragma once
// The real game headless with a battle on its screen: booted to the lobby, then a normal run of
// the first hero started against a map-1 enemy the way the lobby's start leads there, and played
// until the player's first turn is open.

#include "RunSetup.h"
#include "battle/BattleController.h"
#include "battle/BattleGame.h"
#include "battle/board/LinkGame.h"
#include "battle/deck/CardPickManager.h"
#include "shell/save/GameData.h"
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

    /// Starts the battle and steps until the player may act; false when the turn never opened.
    bool StartBattle() {
        const int enemy = playtest::FirstNormalEnemy(1);
        GameData* record = enemy == 0 ? nullptr : playtest::BeginRun({HeroId}, "battle screen test");
        if (!record) return false;
        record->guideComplete = {1, 2, 3, 4, 5};
        BattleGame::Instance()->StartBattle(enemy);
        // The start window closes itself a moment after the first turn may already have begun;
        // until then its shade takes the taps meant for the screen.
        return engine->RunUntil(
                   [] {
                       return BattleController::Instance().CanEndTurn() &&
                              !UIManager::Instance().IsOpen(WinName::BattleStart);
                   },
                   OpenFrames) &&
               Reach(WinName::Game);
    }

    UIGame& Screen() { return *dynamic_cast<UIGame*>(UIManager::Instance().FindWindow(WinName::Game)); }
    BattleGame& Battle() { return *BattleGame::Instance(); }
    LinkGame& Board() { return *LinkGame::Instance(); }
    CardPickManager& Cards() { return CardPickManager::Instance(); }
};

}  // namespace game::testing
