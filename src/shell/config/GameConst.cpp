/*
 * Looks the number up on each call, keeping no copy.
 */
#include "shell/config/GameConst.h"

#include "shell/config/Deployment.h"

namespace game {

std::string GameConst::ChatGroup() { return Deployment::Instance().Get(Deployment::ChatGroupKey); }

}  // namespace game
