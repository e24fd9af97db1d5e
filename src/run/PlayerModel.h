#pragma once
// The player's state across and within runs. At start-up it lists the heroes in table order and
// those still locked; the saved run values and unlocks join it with the save record.

#include "shell/core/ModelBase.h"

#include <unordered_set>
#include <vector>

namespace game {

class PlayerModel : public ModelBase {
public:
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

    void Initialize() override;

private:
    std::unordered_set<int> mUnlockCharactor;
};

}  // namespace game
