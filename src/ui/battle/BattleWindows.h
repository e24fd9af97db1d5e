#pragma once
// Makes the windows around a battle known to the templates: the enemy's introduction, the talk
// bubble, the relive offer, the lost run's statistics and the input mask.

namespace game {

void RegisterBattleWindows();

}  // namespace game
