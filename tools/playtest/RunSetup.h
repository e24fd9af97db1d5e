#pragma once
// A new run for one battle, made the way the run's start makes it: a cleared run record at the
// chosen difficulty and hero, the hero's starting deck, the hero's attributes, and then the battle
// against the chosen enemy.

#include <string_view>
#include <vector>

namespace game {
struct GameData;
}

namespace playtest {

struct BattlePlan;

/// Where and as whom a new run begins.
struct RunStart {
    int HeroId = 1;
    int Difficulty = 1;
    int Map = 1;
    int Stair = 1;
    /// Whether the battle opens with the enemy's description, as the player's setting has it.
    bool ShowEnemyDesc = false;
};

/// The enemies of map 1 in table order: the ones a run's first map meets.
std::vector<int> MapOneEnemies();
/// The first normal enemy of the map in table order, the one a run meets there first; 0 when the
/// map has none.
int FirstNormalEnemy(int map);
/// The heroes the player may choose, in table order.
std::vector<int> UnlockedHeroes();

/// Closes the lobby and makes the run as the run's start does, up to the moment it starts a battle:
/// the record cleared and filled for the hero, difficulty and place, the deck, the hero, the
/// equipment, the enemy pool and the board's blocks. `reader` names the caller in the record's
/// log; null when there is no record or battle to set up.
game::GameData* BeginRun(const RunStart& start, std::string_view reader);

/// Sets up the run, with `cards` added to the starting deck, and starts the battle; the battle's
/// windows open on the following frames.
void StartRunBattle(const BattlePlan& plan, int difficulty, const std::vector<int>& cards = {});

}  // namespace playtest
