#pragma once
// The board object of the scene: the 6 x 6 board of blocks and the links drawn on it. Start-up
// only initialises it; the board comes with the battle core.

#include "shell/core/Singleton.h"

namespace game {

class LinkGame : public SingletonMono<LinkGame> {
public:
    void Initialize();
};

}  // namespace game
