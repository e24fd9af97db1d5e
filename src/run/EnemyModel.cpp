/*
 * Keeps the enemy pools of a run in the save record and draws the enemies of its battles from
 * them. ResetEnemyPool must fill the pools before bosses can be drawn; CollectEnemy then picks a
 * pool by the current map, the kind and, for normal enemies, the stair. Both change the record in
 * memory and leave writing the file to others. Shuffles and indexed draws share the run's random
 * stream, so an added or dropped draw shifts the later ones.
 */
#include "run/EnemyModel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "run/map/MapModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameConst.h"
#include "shell/core/Model.h"
#include "shell/core/Utility.h"
#include "shell/save/GameDataManager.h"

namespace game {

namespace {

eng::Random& RunRandom() { return eng::RandomStreams::Get(eng::RandomStream::Run); }

/// The ids of the table's rows of one map and kind (and pool level, for normal enemies), in table
/// order.
IntList TableIds(int mapId, EUnitType unitType, int poolLevel) {
    IntList ids;
    // The pool level only filters normal enemies; the elite calls pass 0, which is ignored.
    for (const EnemyConfig& row : ConfigManager::Instance().Enemy)
        if (row.Map == mapId && row.UnitType() == unitType && (unitType != EUnitType::Normal || row.PoolLevel == poolLevel))
            ids.push_back(row.ID);
    return ids;
}

/// Takes element `index` out of the list.
int TakeAt(IntList& list, size_t index) {
    // The index must be below the list's size. The id is copied out before the erase moves later
    // elements down: index 1 of [4, 7, 9] gives 7 and leaves [4, 9].
    const int id = list[index];
    list.erase(list.begin() + std::ptrdiff_t(index));
    return id;
}

}  // namespace

void EnemyModel::Initialize() {
    ModelBase::Initialize();
    for (const EnemyConfig& row : ConfigManager::Instance().Enemy) MapEnemyDict[row.Map].push_back(row.ID);
}

void EnemyModel::ResetEnemyPool() {
    GameData* record = GameDataManager::Instance().Record("EnemyModel.ResetEnemyPool");
    if (!record) return;
    record->eliteConfDict.clear();
    record->bossConfDict.clear();
    record->normalConfDict.clear();
    for (const EnemyConfig& row : ConfigManager::Instance().Enemy) {
        switch (row.UnitType()) {
            case EUnitType::Normal: record->normalConfDict[row.Map][row.PoolLevel].push_back(row.ID); break;
            case EUnitType::Elite: record->eliteConfDict[row.Map].push_back(row.ID); break;
            case EUnitType::Boss: record->bossConfDict[row.Map].push_back(row.ID); break;
            default: break;
        }
    }
    // An ordered_map iterator exposes its mapped value as const through ->second, so value() is
    // needed to shuffle in place.
    for (auto levels = record->normalConfDict.begin(); levels != record->normalConfDict.end(); ++levels)
        for (auto ids = levels.value().begin(); ids != levels.value().end(); ++ids) Utility::Shuffle(ids.value(), RunRandom());
    for (auto ids = record->eliteConfDict.begin(); ids != record->eliteConfDict.end(); ++ids)
        Utility::Shuffle(ids.value(), RunRandom());
    for (auto ids = record->bossConfDict.begin(); ids != record->bossConfDict.end(); ++ids)
        Utility::Shuffle(ids.value(), RunRandom());
}

int EnemyModel::GetEnemyPoolLevel(int stairIndex) {
    // Each test relies on the ones before it: stair 5 fails the first, passes the second and gets
    // level 2.
    if (stairIndex < 3) return 1;
    if (stairIndex < 6) return 2;
    if (stairIndex < 9) return 3;
    if (stairIndex > GameConst::MaxStairIndex) return 1;
    return 4;
}

int EnemyModel::CollectEnemy(EUnitType unitType) {
    GameData* record = GameDataManager::Instance().Record("EnemyModel.CollectEnemy");
    if (!record) return 0;
    const MapModel& map = Model::Instance().Map();
    const int mapId = map.mapID;
    switch (unitType) {
        case EUnitType::Normal: {
            const int level = GetEnemyPoolLevel(map.stairIndex);
            // The reference points into the record, and a missing key creates an empty list, so
            // one emptiness test covers both an absent and a drained pool.
            IntList& ids = record->normalConfDict[mapId][level];
            if (ids.empty()) ids = TableIds(mapId, unitType, level);
            if (ids.empty()) {
                eng::Log::Error("enemy table: map {} has no normal enemy of pool level {}", mapId, level);
                return 0;
            }
            // The list's order decides this draw and no random number is used: [3, 8, 5] gives 5,
            // then 8.
            const int id = TakeAt(ids, ids.size() - 1);
            if (ids.empty()) ids = TableIds(mapId, unitType, level);
            return id;
        }
        case EUnitType::Elite: {
            IntList& ids = record->eliteConfDict[mapId];
            if (ids.empty()) ids = TableIds(mapId, unitType, 0);
            if (ids.empty()) {
                eng::Log::Error("enemy table: map {} has no elite enemy", mapId);
                return 0;
            }
            // Range excludes its upper bound, so three ids give an index from 0 to 2.
            const int id = TakeAt(ids, size_t(RunRandom().Range(0, int(ids.size()))));
            if (ids.empty()) ids = TableIds(mapId, unitType, 0);
            return id;
        }
        case EUnitType::Boss: {
            IntList& ids = record->bossConfDict[mapId];
            // There is no refill here, so a boss taken from the pool does not return until the
            // pools are rebuilt.
            if (ids.empty()) {
                eng::Log::Error("enemy pools: map {} has no boss left to meet", mapId);
                return 0;
            }
            return TakeAt(ids, size_t(RunRandom().Range(0, int(ids.size()))));
        }
        default: return 0;
    }
}

}  // namespace game
