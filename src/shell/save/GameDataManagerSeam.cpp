// Stands in for the save record until the save file is built: there is no record to read or
// write yet, so start-up goes on with none and a save does nothing.

#include "shell/save/GameDataManager.h"

#include "engine/core/Log.h"
#include "engine/host/Engine.h"

namespace game {

GameDataManager& GameDataManager::Instance() {
    static GameDataManager* instance = nullptr;
    if (!instance) {
        instance = new GameDataManager;
        eng::Engine::AtShutdown([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}

void GameDataManager::LoadData() { eng::Log::Info("save: no save file support yet, starting without a record"); }

bool GameDataManager::SaveData() { return false; }

}  // namespace game
