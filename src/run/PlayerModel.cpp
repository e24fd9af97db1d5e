#include "run/PlayerModel.h"

#include "battle/combatant/CharactorData.h"
#include "engine/core/Log.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/Enums.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/PlayerPrefManager.h"
#include "shell/save/GameDataManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <string>

namespace game {

namespace {
constexpr int Locked = 1;
constexpr int NoDiamonds = 0;
}

void PlayerModel::Initialize() {
    ResetRewardState(false, false, false, false);
    UpdateTime();
    LoadData();
    if (const GameData* record = GameDataManager::Instance().Record("PlayerModel.Initialize"))
        mUnlockCharactor.insert(record->unlockCharactor.begin(), record->unlockCharactor.end());
    for (const CharactorConfig& row : ConfigManager::Instance().Charactor) {
        HeroID.push_back(row.ID);
        if (row.Lock == Locked && !mUnlockCharactor.contains(row.ID)) LockCharactor.push_back(row.ID);
    }
}

void PlayerModel::LoadData() {
    SetDiamond(PlayerPrefManager::Instance().GetInt(DiamondKey, NoDiamonds));
    const GameData* record = GameDataManager::Instance().Record("PlayerModel.LoadData");
    if (!record) return;
    GainMaxHp = record->gainMaxHp;
    SubMaxEnergy = record->subMaxEnergy;
    PlayerLevel = record->playerLevel;
    PlayerExp = record->playerExp;
    BandageUse = record->bandageUse;
    GeckoTailUse = record->geckoTailUse;
    ExploreUse = record->exploreUse;
    SorryUse = record->sorryUse;
    EnemyCount = record->enemyCount;
    EliteCount = record->eliteCount;
    BossCount = record->bossCount;
    TotalDamage = record->totalDamage;
    TotalShield = record->totalShield;
}

void PlayerModel::ResetData() {
    SorryUse = RewardShow = BandageUse = GeckoTailUse = ExploreUse = false;
    SetDiamond(PlayerPrefManager::Instance().GetInt(DiamondKey, NoDiamonds));
    if (const GameData* record = GameDataManager::Instance().Record("PlayerModel.ResetData")) {
        GainMaxHp = record->gainMaxHp;
        SubMaxEnergy = record->subMaxEnergy;
        PlayerLevel = record->playerLevel;
        PlayerExp = record->playerExp;
    }
    ResetRewardState(false, false, false, false);
    UpdateTime();
}

void PlayerModel::UpdateTime() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    UpdateTime(std::chrono::duration_cast<Ticks>(sinceEpoch).count());
}

void PlayerModel::UpdateTime(int64_t nowTicks) {
    GameData* record = GameDataManager::Instance().Record("PlayerModel.UpdateTime");
    if (!record) return;
    if (record->lastPlayTicks.empty()) {
        const std::string dayStart = std::to_string(nowTicks / TicksPerDay * TicksPerDay);
        record->lastPlayTicks.assign(dayStart.begin(), dayStart.end());
        record->freeSL = FreeSLCount;
        return;
    }
    // The record holds only the digits written above; anything else is logged and left alone.
    std::string digits;
    for (char16_t c : record->lastPlayTicks) digits.push_back(c < 0x80 ? char(c) : '?');
    int64_t dayStart = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), dayStart);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        eng::Log::Error("the save's last play day \"{}\" is not a tick count", digits);
        return;
    }
    if (nowTicks - dayStart >= TicksPerDay) record->freeSL = FreeSLCount;
}

void PlayerModel::ResetRewardState(bool diamondEmpty, bool goldEmpty, bool cardEmpty, bool equipEmpty) {
    DiamondEmpty = diamondEmpty;
    GoldEmpty = goldEmpty;
    CardEmpty = cardEmpty;
    EquipEmpty = equipEmpty;
}

bool PlayerModel::IsCharactorLock(int charactorId) const {
    return std::find(LockCharactor.begin(), LockCharactor.end(), charactorId) != LockCharactor.end();
}

void PlayerModel::SetDiamond(int value) {
    const int64_t change = int64_t(value) - mDiamond;
    mDiamond = value;
    EventManager::Instance().Dispatch(EventName::AttrChange, ECharactorType::Player, EAttrType::Diamond, change);
}

bool PlayerModel::FirstGame() const { return PlayerPrefManager::Instance().GetBool(FirstGameKey, true); }

void PlayerModel::SetFirstGame(bool value) { PlayerPrefManager::Instance().SaveBool(FirstGameKey, value); }

void PlayerModel::SavePlayerDiamond() { PlayerPrefManager::Instance().SaveInt(DiamondKey, mDiamond); }

void PlayerModel::ChangeRunMaxHp(CharactorData& holder, int amount, bool heal) {
    if (amount == 0) return;
    if (holder.CharactorType == ECharactorType::Player) GainMaxHp += amount;
    holder.ChangeMaxHp(amount, heal);
}

}  // namespace game
