#pragma once
// The achievements: one-time goals kept per device in the preferences. Finishing one in the normal
// mode pays its diamonds and queues its pop-up; pop-ups of achievements finished together follow
// one another, 2.5 s apart. The goals are tested where they happen, which call in with the id.

#include "engine/tasks/Task.h"
#include "shell/core/Singleton.h"

#include <deque>
#include <map>
#include <string_view>
#include <vector>

namespace game {

class AchievementManager : public Singleton<AchievementManager> {
public:
    static constexpr std::string_view AchievementKey = "achievement";
    static constexpr double PopupGap = 2.5;

    /// Every achievement id, ascending.
    std::vector<int> AchievementList;

    /// Collects and sorts the achievement ids.
    void Initialize();
    /// Whether the achievement is finished on this device.
    bool GetFinishState(int id);
    /// Finishes an achievement once: nothing outside the normal mode or when already finished.
    void TriggerAchievement(int id);
    /// A boss's death in the normal mode: the achievement whose id is the boss's.
    void OnBossDie(int bossId) { TriggerAchievement(bossId); }

    size_t QueuedPopups() const { return mQueue.size(); }

private:
    friend class Singleton<AchievementManager>;
    AchievementManager() = default;

    eng::Task<> AchievementTask();

    std::deque<int> mQueue;
    bool mShow = false;
    std::map<int, bool> mFinishDict;
};

}  // namespace game
