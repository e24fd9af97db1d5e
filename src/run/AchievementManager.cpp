#include "run/AchievementManager.h"

#include "engine/animation/ParticlePool.h"
#include "engine/core/Log.h"
#include "engine/tasks/Scope.h"
#include "engine/tasks/Wait.h"
#include "run/PlayerModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/WinName.h"
#include "shell/core/LogUtil.h"
#include "shell/core/Model.h"
#include "shell/core/PlayerPrefManager.h"
#include "shell/save/GameDataManager.h"
#include "shell/windows/UIManager.h"

#include <algorithm>
#include <optional>

namespace game {

namespace {

bool NormalMode() { return Model::Instance().Player().GameMode == EGameMode::Normal; }

/// The hero achievement of a run finished at the hero difficulty; none for the first hero.
std::optional<AchievementId> HeroAchievement(int heroId) {
    switch (heroId) {
        case 2: return AchievementId::SecondHeroAtTen;
        case 3: return AchievementId::ThirdHeroAtTen;
        case 4: return AchievementId::FourthHeroAtTen;
        default: return std::nullopt;
    }
}

}  // namespace

std::string AchievementManager::Key(int id) { return std::string(AchievementKey) + std::to_string(id); }

void AchievementManager::Initialize() {
    LogUtil::Log("achievement manager initialising");
    AchievementList.clear();
    for (const AchievementConfig& row : ConfigManager::Instance().Achievement) AchievementList.push_back(row.ID);
    std::sort(AchievementList.begin(), AchievementList.end());
}

bool AchievementManager::GetFinishState(int id) {
    if (auto found = FinishDict.find(id); found != FinishDict.end()) return found->second;
    const bool finished = PlayerPrefManager::Instance().GetBool(Key(id), false);
    FinishDict[id] = finished;
    return finished;
}

void AchievementManager::TriggerAchievement(int id) {
    if (!NormalMode()) return;
    const std::string key = Key(id);
    // The preference, not the cache, decides: a mark set by an earlier process counts.
    if (PlayerPrefManager::Instance().GetBool(key, false)) return;
    // The row is looked up before anything is marked, so a missing row cannot lose a reward.
    const AchievementConfig* row = ConfigManager::Instance().Achievement.Find(id);
    if (!row) {
        eng::Log::Error("achievement {} has no row in the achievement table", id);
        return;
    }
    FinishDict[id] = true;
    PlayerPrefManager::Instance().SaveBool(key, true);

    PlayerModel& player = Model::Instance().Player();
    player.SetDiamond(player.Diamond() + row->Reward);
    eng::ParticlePool::Instance().Play(std::string(RewardParticle), {0, 0, 0}, std::string(RewardSound));
    player.SavePlayerDiamond();

    mAchievementQueue.push_back(id);
    // The announcing routine lives in the process scope: leaving a run closes every window but
    // not the pop-ups still to come.
    if (!mShow) eng::Spawn(AchievementTask(), "achievement pop-ups");
}

void AchievementManager::OnHardLevelFinish(int hardLevel) {
    if (!NormalMode()) return;
    if (hardLevel == HeroHardLevel) {
        const GameData* record = GameDataManager::Instance().Record("AchievementManager.OnHardLevelFinish");
        if (const auto hero = record ? HeroAchievement(record->playerID) : std::nullopt; hero && !GetFinishState(*hero))
            TriggerAchievement(*hero);
    }
    if (hardLevel == TopHardLevel) TriggerAchievement(AchievementId::TopDifficulty);
    else TriggerAchievement(hardLevel);
}

eng::Task<> AchievementManager::AchievementTask() {
    if (mShow) co_return;
    mShow = true;
    while (!mAchievementQueue.empty()) {
        const int id = mAchievementQueue.front();
        mAchievementQueue.pop_front();
        UIManager::Instance().OpenFix(WinName::Achievement, {}, id);
        co_await eng::Seconds(PopupSeconds);
    }
    mShow = false;
}

}  // namespace game
