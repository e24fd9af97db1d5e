#include "shell/assets/AssetLoader.h"

#include "engine/core/Log.h"

namespace game {

void AssetLoader::Initialize() {
    // Written whatever the game's log switches say: asset trouble must always be seen.
    eng::Log::Info("asset loader initialising");
}

void AssetLoader::ReportFailure(const std::string& path) { eng::Log::Error("asset {} did not load", path); }

}  // namespace game
