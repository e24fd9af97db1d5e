#pragma once
// The factory of map actions, the options of events and of the run start. It keeps nothing: every
// option shown gets a new action made from its table row, by the row's class stem ("Gold" makes a
// `GoldAction`), together with its follow-up.

#include "engine/core/Registry.h"
#include "shell/core/ModelBase.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class ConfigManager;
class DamageInfo;
class IMapAction;
class MapActionBase;
using MapActionRegistry = eng::Registry<MapActionBase>;

class MapActionModel : public ModelBase {
public:
    /// Follow-ups made inside follow-ups before the chain is cut; the tables are checked for
    /// cycles, so only a broken table reaches it.
    static constexpr int MaxFollowUpDepth = 8;

    MapActionModel();

    void Initialize() override { ModelBase::Initialize(); }

    /// A new action for a row, with its follow-up made; none (logged) when the row or its class
    /// does not exist.
    std::unique_ptr<IMapAction> CollectMapAction(int nActionID);
    /// A record from the hero to the hero for whole-game effects; none without a hero.
    static DamageInfo* CollectActionDamageInfo();

    /// Class stems to their classes.
    static MapActionRegistry& Registry();

private:
    int mDepth = 0;
};

/// Fills the registry with every action family; idempotent.
void RegisterMapActionClasses(MapActionRegistry& registry);

}  // namespace game
