#pragma once
// Which enemy a battle room meets. At start-up it groups the enemy table by map, in table order,
// for the edit mode's enemy choice; the run's pools are built when a run starts.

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
};

}  // namespace game
