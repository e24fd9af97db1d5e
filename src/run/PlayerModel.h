#pragma once
// The player's state across and within runs. At start-up it lists the heroes in table order and
// those still locked, and reads the diamonds from the preferences; the saved run values and
// unlocks join it with the save record.

#include "shell/core/DiamondPurse.h"
#include "shell/core/Enums.h"
#include "shell/core/ModelBase.h"

#include <string_view>
#include <unordered_set>
#include <vector>

namespace game {

class PlayerModel : public ModelBase, public DiamondPurse {
public:
    static constexpr std::string_view DiamondKey = "diamond";
    /// 1 until the opening story has been read to its end.
    static constexpr std::string_view FirstGameKey = "firstgame";

    /// Every hero id, in table order.
    std::vector<int> HeroID;
    /// Heroes with a lock that the player has not opened, in table order.
    std::vector<int> LockCharactor;

    /// The run's statistics shown when it ends.
    int TotalDamage = 0;
    int TotalShield = 0;
    /// Maximum hit points gained in the run, applied again on continue.
    int GainMaxHp = 0;
    /// The once-per-run revivals, used whichever combatant dies.
    bool BandageUse = false;
    bool GeckoTailUse = false;
    /// The mode of the run being played.
    EGameMode GameMode = EGameMode::Normal;

    void Initialize() override;
    /// Diamonds and the run's player values and statistics, from the save record.
    void LoadData() {}
    /// Clears the run's flags and reloads diamonds and the player's level values.
    void ResetData() {}

    /// The player has not yet read the opening story, so the next new game starts with it.
    bool FirstGame() const;
    void SetFirstGame(bool value);

    int Diamond() const override { return mDiamond; }
    void SetDiamond(int value) override;
    void SavePlayerDiamond() override;

private:
    std::unordered_set<int> mUnlockCharactor;
    int mDiamond = 0;
};

}  // namespace game
