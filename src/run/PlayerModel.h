#pragma once
// The player's state across and within runs: the diamonds kept in the preferences, the hero's
// level and gains in the run, the once-per-run flags, the statistics and the heroes still locked.
// At start-up it takes the run values and the unlocked heroes from the save record and refills the
// free save-loads once a day. The run's values reach the record only when the run states save
// them (SavePlayerData); the diamonds reach the preferences only through the two save calls.

#include "shell/core/DiamondPurse.h"
#include "shell/core/Enums.h"
#include "shell/core/ModelBase.h"

#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace game {

class CharactorData;

class PlayerModel : public ModelBase, public DiamondPurse {
public:
    static constexpr std::string_view DiamondKey = "diamond";
    /// 1 until the opening story has been read to its end.
    static constexpr std::string_view FirstGameKey = "firstgame";

    /// Every hero id, in table order.
    std::vector<int> HeroID;
    /// Heroes with a lock that the player has not opened, in table order.
    std::vector<int> LockCharactor;

    /// The battle-win window's parts already taken or not offered.
    bool DiamondEmpty = false;
    bool GoldEmpty = false;
    bool CardEmpty = false;
    bool EquipEmpty = false;
    bool RewardShow = false;
    /// The once-per-run effects already used in this run.
    bool BandageUse = false;
    bool GeckoTailUse = false;
    bool ExploreUse = false;
    bool SorryUse = false;
    /// Shop prices halved while the player holds the discount.
    bool Discount = false;
    /// Maximum hit points gained (or lost) in the run, applied again on continue.
    int GainMaxHp = 0;
    /// How far the hero's maximum energy is lowered in this run.
    int SubMaxEnergy = 0;
    /// Totals over every run of the save: battles won by kind, damage dealt and shield gained.
    int EnemyCount = 0;
    int EliteCount = 0;
    int BossCount = 0;
    int TotalDamage = 0;
    int TotalShield = 0;
    /// The mode of the run being played.
    EGameMode GameMode = EGameMode::Normal;
    int PlayerLevel = 1;
    int PlayerExp = 0;
    /// The start equipment chosen for the run.
    int PlayerEquip = 0;

    /// 100 ns ticks in a day, the unit of the save record's last play day.
    static constexpr int64_t TicksPerDay = 864000000000;

    /// How much a locked card and a locked piece of equipment each weigh when a finished run
    /// unlocks one of them.
    static constexpr int UnlockKindWeight = 30;

    void Initialize() override;
    /// A new run: the one-off and reward flags cleared, level 1 without experience or gains, and
    /// the diamonds from the preferences.
    void InitData();
    /// Diamonds from the preferences; the run's player values and statistics from the save record.
    void LoadData();
    /// Clears the run's one-off flags; reloads the diamonds and the level, experience, maximum hit
    /// points and energy from the save record; refills the free save-loads when a day has passed.
    void ResetData();
    /// Writes the diamonds to the preferences and copies the run's values and the statistics into
    /// the save record; the caller saves the file.
    void SavePlayerData();
    /// Refills the free save-loads on the first play of a new UTC day and keeps that day's start
    /// in the record, so the next refill waits for the day after. A day start that cannot be read
    /// counts as none. Does not save.
    void UpdateTime();
    /// UpdateTime at a given moment, in 100 ns ticks since 1970-01-01 UTC.
    void UpdateTime(int64_t nowTicks);
    void ResetRewardState(bool diamondEmpty, bool goldEmpty, bool cardEmpty, bool equipEmpty);
    bool IsCharactorLock(int charactorId) const;
    /// Opens a hero the player has paid for: the record lists it, the file is saved and the unlock
    /// window announces it. A hero already open changes nothing.
    void UnlockCharactor(int charactorId);
    /// A finished run's prize: one locked card or one locked piece of equipment, the kind drawn by
    /// weight among those with something locked, is opened and announced. Heroes are never opened
    /// here.
    void CheckUnlock();

    /// The player has not yet read the opening story, so the next new game starts with it.
    bool FirstGame() const;
    void SetFirstGame(bool value);

    int Diamond() const override { return mDiamond; }
    void SetDiamond(int value) override;
    void SavePlayerDiamond() override;

    // ---- maximum hit points kept for the run ----

    /// Changes `holder`'s maximum hit points for the rest of the run (a gain heals by as much when
    /// `heal` is set). The hero's change is counted in GainMaxHp, which a continued run adds to the
    /// hero's table value again, so every lasting change of the hero's maximum comes through here.
    void ChangeRunMaxHp(CharactorData& holder, int amount, bool heal);

private:
    std::unordered_set<int> mUnlockCharactor;
    int mDiamond = 0;
};

}  // namespace game
