/*
 * Turns an event into a fight: the action closes the event window, takes one enemy id from its
 * row's parameters and starts the battle with it.
 */
#include "battle/BattleGame.h"
#include "engine/core/Log.h"
#include "run/actions/ActionHelpers.h"
#include "run/actions/MapActionBase.h"
#include "run/actions/families/Families.h"
#include "shell/config/ConfigRows.h"
#include "shell/config/WinName.h"
#include "shell/windows/UIManager.h"

namespace game {

namespace {

/// Leaves the event for a battle with one of the enemies named, drawn at random.
class TriggerBattleAction final : public MapActionBase {
    void Effect() override {
        UIManager::Instance().Close(WinName::MapEvent);
        const int count = int(RefConfig()->Params.size());
        // Range leaves its upper bound out, so three parameters give index 0, 1 or 2. A lone
        // parameter is taken without a draw.
        const int enemyId = GetValue(count == 1 ? 0 : actions::Range(0, count));
        BattleGame* battle = BattleGame::Instance();
        if (!battle) {
            eng::Log::Error("MapAction.json: action {}: no battle to fight enemy {} in", ID(), enemyId);
            return;
        }
        battle->StartBattle(enemyId);
    }
};

}  // namespace

void RegisterBattleActions(MapActionRegistry& registry) { registry.Add<TriggerBattleAction>("TriggerBattle"); }

}  // namespace game
