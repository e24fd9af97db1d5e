#pragma once
// A new run for one battle, made the way the run's start makes it: a cleared run record at the
// chosen difficulty and hero, the hero's starting deck, the hero's attributes, and then the battle
// against the chosen enemy.

#include <vector>

namespace playtest {

struct BattlePlan;

/// The enemies of map 1 in table order: the ones a run's first map meets.
std::vector<int> MapOneEnemies();
/// The heroes the player may choose, in table order.
std::vector<int> UnlockedHeroes();

/// Sets up the run and starts the battle; the battle's windows open on the following frames.
void StartRunBattle(const BattlePlan& plan, int difficulty);

}  // namespace playtest
