#pragma once
// What the gallery's battle pictures send to the battle's overlays, in the form the battle itself
// sends it.

#include "battle/effects/EntityManager.h"
#include "engine/scene/Math.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/OrderRecords.h"

#include <string>

namespace gallery {

/// An icon effect of `type` over a combatant standing at `at`, lifted as the battle lifts it.
inline void SendParticle(int type, const std::string& name, eng::Vec3 at, const std::string& sound = {}) {
    game::ParticleOrder order;
    order.ParticleType = type;
    order.Name = name;
    order.Sound = sound;
    order.Pos = {at.x, at.y + game::EntityManager::ParticleLift, at.z};
    const game::ParticleOrder* shown = &order;
    game::EventManager::Instance().Dispatch(game::EventName::PlayBattleParticle, shown);
}

}  // namespace gallery
