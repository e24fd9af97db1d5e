#pragma once
// The effect object of the scene: template copies, pooled particles and the battle-effect queue.
// Start-up asks it to preload the battle effects; the effects come with the battle steps.

#include "shell/core/Singleton.h"

namespace game {

class EntityManager : public SingletonMono<EntityManager> {
public:
    void Initialize();
};

}  // namespace game
