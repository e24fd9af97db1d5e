#pragma once
// The run's state machine: which screen of the run the player is on. Setting the state does the
// state's entry work and saves the file; start-up restores the saved state.

#include "shell/core/Enums.h"
#include "shell/core/Singleton.h"

namespace game {

class MapEventManager : public Singleton<MapEventManager> {
public:
    /// Restores the saved event state when a run is saved, else resets it.
    void Initialize();

    EGameState GameState() const { return mGameState; }
    void SetGameState(EGameState value);

private:
    friend class Singleton<MapEventManager>;
    MapEventManager() = default;

    EGameState mGameState = EGameState::None;
};

}  // namespace game
