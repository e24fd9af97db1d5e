#include "battle/board/LinkGame.h"

#include "engine/core/Log.h"

namespace game {

void LinkGame::Initialize() { eng::Log::Info("初始化连接游戏"); }

}  // namespace game
