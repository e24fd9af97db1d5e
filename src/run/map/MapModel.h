#pragma once
// The run's map: the current map and stair and the rooms of every stair. It is filled when a run
// starts or continues, so start-up leaves it as made.

#include "shell/core/ModelBase.h"

namespace game {

class MapModel : public ModelBase {
public:
    void Initialize() override {}
    /// The map, its stairs and the current stair, from the save record.
    void LoadMap() {}
};

}  // namespace game
