#pragma once
// The game logic's own log lines. Each level has a switch of its own, and all three are off unless
// a developer turns them on, so these lines cost nothing in play. What must always be seen (asset
// failures, online services) goes to the engine's log directly.

#include <string_view>

namespace game {

class LogUtil {
public:
    static inline bool LogNormalEnable = false;
    static inline bool LogWarningEnable = false;
    static inline bool LogErrorEnable = false;

    static void Init() {}

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
};

}  // namespace game
