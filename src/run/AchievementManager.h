#pragma once
// The achievements: one-time goals kept per device. The goals are tested where they happen (the
// battle, buffs, the board, the end of a run), which call here with the achievement's id. The
// first time one is reached in the normal game mode it is marked finished in the preferences, its
// diamonds are paid and a pop-up announces it; pop-ups reached together follow one another.
//
// The finished marks live in the preferences, not in the save file, so clearing a run keeps them.

#include "engine/tasks/Task.h"
#include "run/AchievementId.h"
#include "shell/core/Singleton.h"

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

class AchievementManager : public Singleton<AchievementManager> {
public:
    /// The prefix of the preference keys: "achievement1001".
    static constexpr std::string_view AchievementKey = "achievement";
    /// The pause between two pop-ups.
    static constexpr double PopupSeconds = 2.5;
    /// The difficulty whose achievement has an id of its own, not the difficulty's.
    static constexpr int TopHardLevel = 11;
    /// The difficulty at which finishing a run also finishes the hero's achievement.
    static constexpr int HeroHardLevel = 10;
    static constexpr std::string_view RewardParticle = "DiamondParticle";
    static constexpr std::string_view RewardSound = "Gold";

    /// Every achievement id of the table, ascending.
    std::vector<int> AchievementList;
    /// Finished states read or set in this process.
    std::unordered_map<int, bool> FinishDict;

    /// Collects and sorts the achievement ids.
    void Initialize();
    bool GetFinishState(int id);
    bool GetFinishState(AchievementId id) { return GetFinishState(static_cast<int>(id)); }
    /// Finishes an achievement once: the mark, the reward and the pop-up. Nothing outside the
    /// normal mode, for an id already finished, or for an id without a table row (logged).
    void TriggerAchievement(int id);
    void TriggerAchievement(AchievementId id) { TriggerAchievement(static_cast<int>(id)); }
    void OnBossDie(int bossId) { TriggerAchievement(bossId); }
    /// A run finished at the highest unlocked difficulty.
    void OnHardLevelFinish(int hardLevel);

    /// Ids finished and not yet announced.
    const std::deque<int>& Queue() const { return mAchievementQueue; }
    bool Showing() const { return mShow; }

private:
    friend class Singleton<AchievementManager>;
    AchievementManager() = default;

    static std::string Key(int id);
    eng::Task<> AchievementTask();

    std::deque<int> mAchievementQueue;
    bool mShow = false;
};

}  // namespace game
