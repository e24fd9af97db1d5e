#pragma once
// The three ways into and out of a run: a new run, the continuation of the saved run, and the
// return to the lobby. None of them waits; the windows they open appear in the order asked for.

#include "shell/core/Singleton.h"

namespace game {

class GameManager : public Singleton<GameManager> {
public:
    /// Starts a new run in the normal mode from its start screen.
    void NewGame();
    /// Rebuilds the saved run and reopens the screen of its saved state, then the run's HUD.
    void ContinueGame();
    /// Leaves the run for the lobby without saving: continuing resumes from the last save.
    void ExitGame();

private:
    friend class Singleton<GameManager>;
    GameManager() = default;
};

}  // namespace game
