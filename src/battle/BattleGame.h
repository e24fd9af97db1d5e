#pragma once
// The battle object of the scene: sets a battle up, runs it and ends it. Start-up, the run's
// continuation and the return to the lobby reach it through the operations below; the battle
// itself comes with the battle steps.

#include "shell/core/EventArg.h"
#include "shell/core/Singleton.h"

namespace game {

class BattleGame : public SingletonMono<BattleGame> {
public:
    /// Listens for the combatants' deaths.
    void Initialize();
    /// Rebuilds the player's combatant from the save record.
    void LoadPlayer();
    /// Rebuilds the saved battle and opens its screen.
    void LoadBattle();
    /// Leaves the battle under way without a result.
    void ExitBattle();

private:
    void OnDie(const EventArg& arg);
    void OnDestroyed() override;
};

}  // namespace game
