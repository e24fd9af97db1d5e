#include "run/AchievementManager.h"

#include "engine/tasks/Scope.h"
#include "engine/tasks/Wait.h"
#include "run/PlayerModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/WinName.h"
#include "shell/core/LogUtil.h"
#include "shell/core/Model.h"
#include "shell/core/PlayerPrefManager.h"
#include "shell/windows/UIManager.h"

#include "battle/resolution/BattleHooks.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

namespace game {

namespace {

constexpr std::string_view RewardParticle = "DiamondParticle";
constexpr std::string_view RewardSound = "Gold";

std::string KeyOf(int id) { return std::string(AchievementManager::AchievementKey) + std::to_string(id); }

}  // namespace

void AchievementManager::Initialize() {
    LogUtil::Log("初始化成就管理器");
    AchievementList.clear();
    for (const AchievementConfig& row : ConfigManager::Instance().Achievement) AchievementList.push_back(row.ID);
    std::sort(AchievementList.begin(), AchievementList.end());
}

bool AchievementManager::GetFinishState(int id) {
    if (auto found = mFinishDict.find(id); found != mFinishDict.end()) return found->second;
    const bool finished = PlayerPrefManager::Instance().GetBool(KeyOf(id), false);
    mFinishDict[id] = finished;
    return finished;
}

void AchievementManager::TriggerAchievement(int id) {
    if (Model::Instance().Player().GameMode != EGameMode::Normal) return;
    const std::string key = KeyOf(id);
    PlayerPrefManager& prefs = PlayerPrefManager::Instance();
    if (prefs.GetBool(key, false)) return;
    mFinishDict[id] = true;
    prefs.SaveBool(key, true);
    PlayerModel& player = Model::Instance().Player();
    if (const AchievementConfig* row = ConfigManager::Instance().Achievement.Find(id))
        player.SetDiamond(player.Diamond() + row->Reward);
    else
        LogUtil::LogError(fmt::format("Achievement table: no row {} for a finished achievement", id));
    const BattleHooks& hooks = BattleHooks::Instance();
    if (hooks.PlayParticle) hooks.PlayParticle(std::string(RewardParticle), std::string(RewardSound), eng::Vec3{});
    else hooks.Sound(std::string(RewardSound));
    player.SavePlayerDiamond();
    mQueue.push_back(id);
    if (!mShow) eng::Spawn(AchievementTask(), "achievement pop-ups");
}

eng::Task<> AchievementManager::AchievementTask() {
    if (mShow) co_return;
    mShow = true;
    while (!mQueue.empty()) {
        const int id = mQueue.front();
        mQueue.pop_front();
        UIManager::Instance().OpenFix(WinName::Achievement, {}, id);
        co_await eng::Seconds(PopupGap);
    }
    mShow = false;
}

}  // namespace game
