#pragma once
// The run's state machine: which screen of the run the player is on. The state lives in the save
// record, so a continued run resumes where the file says. Setting it does the state's entry work,
// keeps the board's spawn list in the record, stores the state and saves the file. So far two states
// have entry work: None clears the run from the record (a lost run), and Battle keeps the enemy
// fought and the player's hit points, gold and energy at the battle's start.

#include "shell/core/Enums.h"
#include "shell/core/Singleton.h"

namespace game {

class MapEventManager : public Singleton<MapEventManager> {
public:
    /// Restores the saved event state when a run is saved, else resets it.
    void Initialize();

    /// The saved run state; None before the record is loaded.
    EGameState GameState() const;
    /// Stores the state in the record and saves the file, also when it is unchanged.
    void SetGameState(EGameState value);

private:
    friend class Singleton<MapEventManager>;
    MapEventManager() = default;
};

}  // namespace game
