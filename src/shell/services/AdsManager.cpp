#include "shell/services/AdsManager.h"

#include "engine/core/Log.h"

namespace game {

void AdsManager::Initialize() { eng::Log::Info("ads: no ad network on this device"); }

}  // namespace game
