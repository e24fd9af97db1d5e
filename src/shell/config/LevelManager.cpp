/*
 * Initialisation only writes a log line; it loads no rows.
 */
#include "shell/config/LevelManager.h"

#include "shell/core/LogUtil.h"

namespace game {

void LevelManager::Initliaze() { LogUtil::Log("level manager initialising"); }

}  // namespace game
