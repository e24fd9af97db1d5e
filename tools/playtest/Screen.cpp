#include "Screen.h"

#include "battle/BattleGame.h"

namespace playtest {

void PlayHandCard(int index) {}

void PressDraw() {}

void PressEndTurn() {
    if (game::BattleGame* battle = game::BattleGame::Instance())
        battle->StartTask(battle->EndPlayerTurn(), "end turn");
}

void DropShownHand() {}

}  // namespace playtest
