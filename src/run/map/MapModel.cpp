#include "run/map/MapModel.h"

#include "shell/save/GameDataManager.h"

namespace game {

void MapModel::LoadMap() {
    const GameData* record = GameDataManager::Instance().Record("MapModel.LoadMap");
    if (!record || !record->hasGame) {
        mapID = 1;
        stairIndex = 0;
        return;
    }
    mapID = record->mapID;
    stairIndex = record->stairIndex;
}

}  // namespace game
