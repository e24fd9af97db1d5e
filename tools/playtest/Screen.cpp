#include "Screen.h"

#include "battle/BattleController.h"

namespace playtest {

void PlayHandCard(int index) { game::BattleController::Instance().PlayCard(index); }

void PressDraw() { game::BattleController::Instance().DrawCard(); }

void PressEndTurn() { game::BattleController::Instance().EndTurn(); }

}  // namespace playtest
