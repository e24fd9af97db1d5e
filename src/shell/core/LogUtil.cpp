/*
 * Passes a line to the engine's log while its level's switch is on; the caller builds the text
 * either way.
 */
#include "shell/core/LogUtil.h"

#include "engine/core/Log.h"

namespace game {

void LogUtil::Log(std::string_view text) {
    if (LogNormalEnable) eng::Log::Write(eng::LogLevel::Info, text);
}

void LogUtil::LogWarning(std::string_view text) {
    if (LogWarningEnable) eng::Log::Write(eng::LogLevel::Warning, text);
}

void LogUtil::LogError(std::string_view text) {
    if (LogErrorEnable) eng::Log::Write(eng::LogLevel::Error, text);
}

}  // namespace game
