/*
 * Passes a notice's text id to the installed shower, or logs it.
 */
#include "shell/services/ServiceToast.h"

#include "engine/core/Log.h"

namespace game {

void ServiceToast::Show(int textId) {
    if (mShower) mShower(textId);
    else eng::Log::Info("toast with text {} (no toast window installed)", textId);
}

}  // namespace game
