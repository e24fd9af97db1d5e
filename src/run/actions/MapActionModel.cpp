/*
 * Turns a MapAction id into a ready action: find the row, create the class by its stem, bind it,
 * then let it make its follow-up. OnCollect calls back into CollectMapAction for that follow-up,
 * so the function is recursive and a depth counter limits it.
 */
#include "run/actions/MapActionModel.h"

#include "battle/combatant/Charactor.h"
#include "battle/resolution/BattleHooks.h"
#include "battle/resolution/DamageSystem.h"
#include "engine/core/Log.h"
#include "run/actions/MapActionBase.h"
#include "shell/config/ConfigManager.h"

namespace game {

MapActionModel::MapActionModel() { RegisterMapActionClasses(Registry()); }

MapActionRegistry& MapActionModel::Registry() {
    // One registry serves the whole process and is created on first use, so the table check can
    // fill it without a model.
    static MapActionRegistry registry;
    return registry;
}

std::unique_ptr<IMapAction> MapActionModel::CollectMapAction(int nActionID) {
    const MapActionConfig* row = ConfigManager::Instance().MapAction.Find(nActionID);
    if (!row) {
        eng::Log::Error("MapAction.json: no action {}", nActionID);
        return nullptr;
    }
    std::unique_ptr<MapActionBase> action = Registry().Create(row->ClassName);
    if (!action) {
        eng::Log::Error("MapAction.json: action {}: no action class {}Action", nActionID, row->ClassName);
        return nullptr;
    }
    if (!action->Initialize(nActionID)) return nullptr;
    if (mDepth >= MaxFollowUpDepth) {
        eng::Log::Error("MapAction.json: action {}: follow-ups nest deeper than {}, the chain is cut here", nActionID,
                        MaxFollowUpDepth);
        // The depth counts the OnCollect calls in progress: the option is made at 0, its follow-up
        // at 1. The action made at 8 is still returned and usable, but gets no follow-up.
        return action;
    }
    ++mDepth;
    action->OnCollect();
    --mDepth;
    return action;
}

DamageInfo* MapActionModel::CollectActionDamageInfo() {
    const BattleHooks& hooks = BattleHooks::Instance();
    Charactor* hero = hooks.BattlePlayer ? hooks.BattlePlayer() : nullptr;
    if (!hero) return nullptr;
    return &DamageSystem::CollectDamageInfo(hero, hero, EBuffTriggerType::OnWholeGame);
}

}  // namespace game
