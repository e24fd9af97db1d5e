#pragma once
// The achievements: which are reached, and the queue of pop-ups that announce them.

#include "shell/core/Singleton.h"

namespace game {

class AchievementManager : public Singleton<AchievementManager> {
public:
    /// Collects and sorts the achievement ids.
    void Initialize();

private:
    friend class Singleton<AchievementManager>;
    AchievementManager() = default;
};

}  // namespace game
