#pragma once
// The player levels of the level table: the experience that ends each level and the health its
// level-up offers. The rows themselves are read through the table; the manager only announces itself.

#include "shell/core/Singleton.h"

namespace game {

class LevelManager : public Singleton<LevelManager> {
public:
    void Initliaze();

private:
    friend class Singleton<LevelManager>;
    LevelManager() = default;
};

}  // namespace game
