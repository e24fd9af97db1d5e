/*
 * Hands out resolution records and takes them back, moving each between a map of those in use,
 * keyed by ID, and a queue of idle ones. A separate list owns them through unique pointers, so the
 * raw pointers stay valid as it grows. The generation rises on both draw and return, which lets a
 * waiting resolution notice either.
 */
#include "battle/resolution/DamageSystem.h"

#include "battle/resolution/DamageInfo.h"

namespace game {

// Defined here because destroying the owned records needs the complete DamageInfo type.
DamageSystem::DamageSystem() = default;
DamageSystem::~DamageSystem() = default;

DamageInfo& DamageSystem::CollectDamageInfo(Charactor* source, Charactor* target, EBuffTriggerType triggerType) {
    DamageSystem& system = Instance();
    DamageInfo* record = nullptr;
    // With 2 idle records a new one is made; with 3 the oldest is taken and 2 remain.
    if (system.mDamageInfoPool.size() >= ReuseThreshold) {
        record = system.mDamageInfoPool.front();
        system.mDamageInfoPool.pop_front();
    } else {
        system.mRecords.push_back(std::make_unique<DamageInfo>());
        record = system.mRecords.back().get();
        record->ID = system.mIndex++;
    }
    // Must precede the assignments below, since it sets TriggerType back to OnBattle.
    record->ResetInfo();
    ++record->mGeneration;
    record->Source = source;
    record->Target = target;
    record->TriggerType = triggerType;
    system.mUsingDamage.insert_or_assign(record->ID, record);
    return *record;
}

void DamageSystem::ReleaseDamageInfo(DamageInfo& record) {
    DamageSystem& system = Instance();
    auto found = system.mUsingDamage.find(record.ID);
    // Stops a second release from pooling a record twice. The pointer test matters because a
    // record made elsewhere has ID 0, like the pool's first.
    if (found == system.mUsingDamage.end() || found->second != &record) return;
    system.mUsingDamage.erase(found);
    ++record.mGeneration;
    system.mDamageInfoPool.push_back(&record);
}

void DamageSystem::ReleaseAllDamage() {
    DamageSystem& system = Instance();
    // IDs are collected first because erasing while iterating would invalidate the iterators.
    std::vector<int> ids;
    for (auto& [id, record] : system.mUsingDamage) {
        record->Enable = false;
        ids.push_back(id);
    }
    for (int id : ids) {
        auto found = system.mUsingDamage.find(id);
        if (found == system.mUsingDamage.end()) continue;
        DamageInfo* record = found->second;
        record->ResetInfo();
        system.mUsingDamage.erase(found);
        ++record->mGeneration;
        system.mDamageInfoPool.push_back(record);
    }
}

}  // namespace game
