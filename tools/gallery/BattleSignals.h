#pragma once
// What the gallery's battle pictures send to the battle's overlays, in the form the battle itself
// sends it, and the moments at which those pictures are taken.

#include "battle/effects/EntityManager.h"
#include "engine/scene/Math.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/OrderRecords.h"
#include "ShotSession.h"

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

/// An icon effect pictured 0.3 s into its clip; the wait after it outlasts the cell's 2 s, so the
/// next effect starts from an idle pool.
inline void SnapParticle(ShotSession& shots, const char* picture, int type, const std::string& name, eng::Vec3 at,
                         const std::string& sound = {}) {
    SendParticle(type, name, at, sound);
    shots.RunSeconds(0.3);
    shots.Snap(picture);
    shots.RunSeconds(2.2);
}

/// A card played as the battle plays it (id, unique id, level), its face pictured 0.3 s into its
/// entry; the wait after it lets the entry end before the next play.
inline void SnapCardUse(ShotSession& shots, const char* picture, int cardId, int uid, int level) {
    game::EventManager::Instance().Dispatch(game::EventName::OnExcuteCard, cardId, uid, level);
    shots.RunSeconds(0.3);
    shots.Snap(picture);
    shots.RunSeconds(2);
}

}  // namespace gallery
