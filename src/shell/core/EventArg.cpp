/*
 * Logs a typed argument read that failed; Get then returns the default.
 */
#include "shell/core/EventArg.h"

namespace game {

void EventArg::ReportMismatch(int index, const char* wanted) const {
    eng::Log::Error("event argument {} is not of the type read ({}); its default is used", index, wanted);
}

}  // namespace game
