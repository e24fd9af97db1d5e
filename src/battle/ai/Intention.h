#pragma once
// The executors of enemy intentions. Each carries out one intention of the enemy's current group
// and, for those that show a number, builds its preview: a record resolved in preview mode that the
// caller reads and releases. Executors keep no state: one instance per cache key serves every enemy.
// Action executors are made by stem through the intention registry ("Attack" for AttackIntention).

#include "engine/core/Registry.h"
#include "engine/tasks/Task.h"

namespace game {

class Charactor;
class DamageInfo;
struct AIIntention;

class IIntention {
public:
    virtual ~IIntention() = default;
    virtual eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention& intention) = 0;
    /// The previewed record, or none for an intention that shows no number.
    virtual DamageInfo* PreExcute(Charactor& source, Charactor& target, const AIIntention& intention) = 0;
};

class IntentionBase : public IIntention {
public:
    /// Waits for the end of the frame.
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention& intention) override;
    DamageInfo* PreExcute(Charactor& source, Charactor& target, const AIIntention& intention) override;
};

using IntentionRegistry = eng::Registry<IntentionBase>;

/// Fills the registry with the executors of the Action type; idempotent.
void RegisterIntentionClasses(IntentionRegistry& registry);

}  // namespace game
