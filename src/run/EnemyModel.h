#pragma once
// Which enemy a battle room meets. At start-up it groups the enemy table by map, in table order,
// for the edit mode's enemy choice. Each run builds shuffled pools per map from the table (normal
// enemies by pool level, elites, bosses) and keeps them in the save record, so a continued run
// goes on with the same pools. A room takes its enemy out of the pool of its kind: normal and
// elite pools refill from the table once emptied, a map's boss pool does not.

#include "shell/core/Enums.h"
#include "shell/core/ModelBase.h"

#include <tsl/ordered_map.h>

#include <vector>

namespace game {

class EnemyModel : public ModelBase {
public:
    /// Map number to the ids of that map's enemies, in table order.
    tsl::ordered_map<int, std::vector<int>> MapEnemyDict;
    int EditMapID = 1;
    int EditEnemyID = 1;
    int EditEnemyHp = 0;

    void Initialize() override;
    /// A new run: the pools of every map from the table, shuffled with the run's generator.
    void ResetEnemyPool();
    /// The enemy of the next battle of that kind on the current map, taken out of its pool; 0
    /// (logged) when the map has no such enemy, and 0 for a kind that has no pool.
    int CollectEnemy(EUnitType unitType);
    /// The normal pool level of a stair: 1 below 3, 2 below 6, 3 below 9, 4 up to the last stair,
    /// and 1 past it.
    static int GetEnemyPoolLevel(int stairIndex);
};

}  // namespace game
