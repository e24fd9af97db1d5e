#pragma once
// Small records handed between the battle and its overlays, and the steps of a tutorial guide as
// its templates declare them.

#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "shell/core/Enums.h"

#include <string>
#include <vector>

namespace game {

/// One floating battle text waiting for the floating-text overlay; the overlay reuses used ones.
struct EffectTextOrder {
    EEffectTextType EffectType = EEffectTextType::None;
    std::string EffectText;
    eng::Vec3 Position;
};

/// One battle particle queued by the effect manager and delivered with "PlayBattleParticle".
/// Listeners read it during the dispatch only: the manager reuses it afterwards.
struct ParticleOrder {
    /// 1 a world particle; any other value an icon effect of the battle-particle overlay.
    int ParticleType = 0;
    std::string Name;
    std::string Sound;
    eng::Vec3 Pos;
};

/// What one guide step does.
struct GuideBehave {
    EGuideBehave Behave = EGuideBehave::Show;
    /// The window to open or close, for OpenWin and CloseWin.
    std::string Param;
    /// The template's node that Show and Hide act on.
    eng::Handle<eng::Node> ObjBehave;
};

/// One guide step: what starts it and what it does, in order.
struct GuideData {
    EGuideCondition Condition = EGuideCondition::None;
    /// The window name for WinOpen and WinClose.
    std::string ConditionParam;
    std::vector<GuideBehave> BehaveList;
};

}  // namespace game
