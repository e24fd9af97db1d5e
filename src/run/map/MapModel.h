#pragma once
// The run's map as the battle reads it: the current map and stair. It is filled when a run starts
// or continues, so start-up leaves it as made; the stairs' rooms come with the map screen.

#include "shell/core/ModelBase.h"

namespace game {

class MapModel : public ModelBase {
public:
    /// The current map, 1 to 3.
    int mapID = 1;
    /// The stair whose rooms can be chosen next; a room of stair k is played with k + 1 here.
    int stairIndex = 0;

    void Initialize() override {}
    /// The current map and stair from the save record; the first map's bottom without a saved
    /// run.
    void LoadMap();
};

}  // namespace game
