/*
 * Holds the hero's progress in memory and moves it to and from the save record, while diamonds and
 * the first-game flag live in the preferences. Initialize loads that progress and then derives the
 * locked heroes from the table and the saved unlocks. SavePlayerData fills the record without
 * writing the file, whereas UnlockCharactor saves at once. UpdateTime renews the daily allowance,
 * and CheckUnlock opens one random locked card or piece of equipment.
 */
#include "run/PlayerModel.h"

#include "battle/combatant/CharactorData.h"
#include "battle/deck/CardPickManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/host/Engine.h"
#include "run/EquipModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/WinName.h"
#include "shell/core/Enums.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "shell/core/PlayerPrefManager.h"
#include "shell/save/GameDataManager.h"
#include "shell/windows/UIManager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace game {

namespace {

constexpr int Locked = 1;
constexpr int NoDiamonds = 0;
// One tick is 100 nanoseconds.
constexpr int64_t TicksPerSecond = 10'000'000;

/// The stored day start as a tick count; none when the text is empty or not a tick count.
std::optional<int64_t> ParseTicks(const std::u16string& text) {
    std::string digits;
    // Characters outside ASCII become '?' so that parsing fails on them; a plain narrowing could
    // turn one into a digit, as U+0131 would become '1'.
    for (char16_t c : text) digits.push_back(c < 0x80 ? char(c) : '?');
    int64_t ticks = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), ticks);
    // from_chars stops quietly at the first character it can't use, so the end is compared as
    // well: "123x" is refused, not read as 123. A number too large for 64 bits sets the error.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return ticks;
}

/// A random element of a list that is not empty.
int AnyOf(const std::vector<int>& ids) {
    return ids[size_t(eng::RandomStreams::Get(eng::RandomStream::Run).Range(0, int(ids.size())))];
}

}  // namespace

void PlayerModel::Initialize() {
    ResetRewardState(false, false, false, false);
    UpdateTime();
    LoadData();
    // The lists are emptied first because the loop below appends to them.
    HeroID.clear();
    LockCharactor.clear();
    mUnlockCharactor.clear();
    if (const GameData* record = GameDataManager::Instance().Record("PlayerModel.Initialize"))
        mUnlockCharactor.insert(record->unlockCharactor.begin(), record->unlockCharactor.end());
    for (const CharactorConfig& row : ConfigManager::Instance().Charactor) {
        // HeroID takes every hero, locked ones included; LockCharactor is the subset still closed.
        HeroID.push_back(row.ID);
        if (row.Lock == Locked && !mUnlockCharactor.contains(row.ID)) LockCharactor.push_back(row.ID);
    }
}

void PlayerModel::InitData() {
    SorryUse = RewardShow = BandageUse = GeckoTailUse = ExploreUse = false;
    // Diamonds are read back from the preferences, not zeroed, because they outlast a run.
    SetDiamond(PlayerPrefManager::Instance().GetInt(DiamondKey, NoDiamonds));
    GainMaxHp = 0;
    SubMaxEnergy = 0;
    ResetRewardState(false, false, false, false);
    PlayerLevel = 1;
    PlayerExp = 0;
}

void PlayerModel::LoadData() {
    // This stands before the record check, so diamonds load even without a record.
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
    // These values return to whatever the record holds at this moment, so the record must be in
    // the wanted state before the call.
    if (const GameData* record = GameDataManager::Instance().Record("PlayerModel.ResetData")) {
        GainMaxHp = record->gainMaxHp;
        SubMaxEnergy = record->subMaxEnergy;
        PlayerLevel = record->playerLevel;
        PlayerExp = record->playerExp;
    }
    ResetRewardState(false, false, false, false);
    UpdateTime();
}

void PlayerModel::SavePlayerData() {
    // Diamonds go to the preferences first and are kept even when there is no record to fill.
    SavePlayerDiamond();
    GameData* record = GameDataManager::Instance().Record("PlayerModel.SavePlayerData");
    if (!record) return;
    record->gainMaxHp = GainMaxHp;
    record->subMaxEnergy = SubMaxEnergy;
    record->playerLevel = PlayerLevel;
    record->playerExp = PlayerExp;
    record->bandageUse = BandageUse;
    record->geckoTailUse = GeckoTailUse;
    record->exploreUse = ExploreUse;
    record->sorryUse = SorryUse;
    record->enemyCount = EnemyCount;
    record->eliteCount = EliteCount;
    record->bossCount = BossCount;
    record->totalDamage = TotalDamage;
    record->totalShield = TotalShield;
}

void PlayerModel::UpdateTime() {
    // The time is turned into ticks here, so the overload below works on a plain number and reads
    // no clock.
    UpdateTime(eng::Engine::Instance().GetHost().UtcSeconds() * TicksPerSecond);
}

void PlayerModel::UpdateTime(int64_t nowTicks) {
    GameData* record = GameDataManager::Instance().Record("PlayerModel.UpdateTime");
    if (!record) return;
    const std::optional<int64_t> lastDayStart = ParseTicks(record->lastPlayTicks);
    if (!lastDayStart && !record->lastPlayTicks.empty())
        eng::Log::Warning("the save's last play day is not a tick count; it counts as none");
    // The stored value is the start of a day, not the moment of play, so renewal comes at the next
    // UTC day boundary. Counted in days, a stored 100 returns early at 100.9 and renews at 101. A
    // clock set back gives a negative difference and also returns.
    if (lastDayStart && nowTicks - *lastDayStart < TicksPerDay) return;
    // Integer division drops the part of the day already gone: 2.7 days become 2, then the start
    // of that day in ticks.
    const std::string today = std::to_string(nowTicks / TicksPerDay * TicksPerDay);
    record->lastPlayTicks.assign(today.begin(), today.end());
    // The allowance is set, not added to, so several days away still give one day's count.
    record->freeSL = FreeSLCount;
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

void PlayerModel::UnlockCharactor(int charactorId) {
    // An id already opened ends here, which keeps it from being listed in the record twice or
    // announced again.
    if (mUnlockCharactor.contains(charactorId)) return;
    if (!ConfigManager::Instance().Charactor.Contains(charactorId)) {
        eng::Log::Error("unlocking hero {}: no row in the hero table", charactorId);
        return;
    }
    // The record is fetched before the lists change; without one the hero stays locked in memory
    // too, and the two can't disagree.
    GameData* record = GameDataManager::Instance().Record("PlayerModel.UnlockCharactor");
    if (!record) return;
    std::erase(LockCharactor, charactorId);
    mUnlockCharactor.insert(charactorId);
    record->unlockCharactor.push_back(charactorId);
    GameDataManager::Instance().SaveData();
    UIManager::Instance().OpenPop(WinName::Unlock, {}, EUnlockType::Charactor, charactorId);
}

void PlayerModel::CheckUnlock() {
    CardPickManager& cards = CardPickManager::Instance();
    EquipModel& equips = Model::Instance().Equip();
    // A kind with nothing left to open weighs 0 and can't be drawn; otherwise both kinds weigh the
    // same.
    const int cardWeight = cards.LockCardList.empty() ? 0 : UnlockKindWeight;
    const int equipWeight = equips.LockEquip.empty() ? 0 : UnlockKindWeight;
    // With both lists empty there is no range to roll in, and AnyOf needs a list with elements.
    if (cardWeight + equipWeight == 0) return;
    // With both kinds open, the lower half of the range means a card. With no cards the roll is
    // never below 0, so equipment is chosen; with no equipment it is always below the card weight.
    if (eng::RandomStreams::Get(eng::RandomStream::Run).Range(0, cardWeight + equipWeight) < cardWeight) {
        // The id is copied out before the unlock, so the pop-up can still name it whatever happens
        // to the list.
        const int cardId = AnyOf(cards.LockCardList);
        cards.UnlockCard(cardId);
        UIManager::Instance().OpenPop(WinName::Unlock, {}, EUnlockType::Card, cardId);
    } else {
        const int equipId = AnyOf(equips.LockEquip);
        equips.UnlockEquip(equipId);
        UIManager::Instance().OpenPop(WinName::Unlock, {}, EUnlockType::Equip, equipId);
    }
}

void PlayerModel::SetDiamond(int value) {
    // Widening before the subtraction keeps the difference of two far-apart ints from overflowing.
    // Going from 50 to 80 reports 30; setting the same value still dispatches, with 0.
    const int64_t change = int64_t(value) - mDiamond;
    // The new total is stored before the event goes out, so a listener that reads it back sees the
    // new value.
    mDiamond = value;
    EventManager::Instance().Dispatch(EventName::AttrChange, ECharactorType::Player, EAttrType::Diamond, change);
}

// A missing key reads as true, so a device without the entry counts as a first game.
bool PlayerModel::FirstGame() const { return PlayerPrefManager::Instance().GetBool(FirstGameKey, true); }

void PlayerModel::SetFirstGame(bool value) { PlayerPrefManager::Instance().SaveBool(FirstGameKey, value); }

// SetDiamond changes only the value in memory; this is the step that stores it.
void PlayerModel::SavePlayerDiamond() { PlayerPrefManager::Instance().SaveInt(DiamondKey, mDiamond); }

void PlayerModel::ChangeRunMaxHp(CharactorData& holder, int amount, bool heal) {
    if (amount == 0) return;
    // Only the player's changes add to the run total, while any holder's own maximum changes
    // below. Gains and losses add up: 5 and then -2 leave the total 3 higher.
    if (holder.CharactorType == ECharactorType::Player) GainMaxHp += amount;
    holder.ChangeMaxHp(amount, heal);
}

}  // namespace game
