#pragma once
// Makes buff instances from the buff table and keeps idle ones for reuse. At start-up it learns
// every class stem's id and the buffs the enemy editor offers, in table order.
//
// The model owns every instance it ever made, for the whole process: pools, groups and record
// queues only point at them, so an instance is never destroyed while anything can still see it.
// Classes are made by stem through the registry, which each family fills once.

#include "engine/core/Registry.h"
#include "shell/core/ModelBase.h"

#include <deque>
#include <tsl/ordered_map.h>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

class BuffBase;
class Charactor;
struct BuffConfig;
using BuffRegistry = eng::Registry<BuffBase>;

class BuffModel : public ModelBase {
public:
    BuffModel();
    ~BuffModel() override;

    /// Class stem to buff id; of two rows with one stem the later wins.
    std::unordered_map<std::string, int> BuffNameDict;
    /// Ids of the rows offered by the enemy editor, in table order.
    std::vector<int> EditBuffList;
    /// Idle instances per buff id, oldest first.
    std::unordered_map<int, std::deque<BuffBase*>> BuffPool;
    /// The enemy editor's chosen buffs by id, in the order chosen; their stacks are the editor's.
    tsl::ordered_map<int, BuffBase*> EditBuffSelect;

    void Initialize() override;

    /// The unique id the next new instance gets.
    int NextUID() const { return mUID; }

    /// The id of a stem, 0 when no row has it.
    int GetBuffIDByName(std::string_view stem) const;
    /// An unattached instance, or none (logged) for a stem without a row or a class.
    BuffBase* CollectBuff(std::string_view stem, int level, int stacks);
    BuffBase* CollectBuff(int buffId, int level, int stacks);
    /// Back into its id's pool; it must already be detached.
    void ReleaseBuff(BuffBase* buff);
    /// The row of an id, or none (logged).
    const BuffConfig* GetBuffConfig(int buffId) const;

    /// The editor's choice of a buff: chosen a first time it is collected at level 1 with one
    /// stack, chosen again it goes back to its pool.
    void ToggleEditBuff(int buffId);
    /// Showing the editor starts a new choice; what it held goes back to the pools.
    void ClearEditBuffSelect();
    /// An edit battle starts: the chosen buffs go to the enemy, which owns them from then on.
    void GiveEditBuffs(Charactor& enemy);

    /// Stems with a class. Families add theirs through `RegisterBuffClasses`.
    static BuffRegistry& Registry();
    /// Rows whose stem has no class, found at start-up.
    const std::vector<int>& RowsWithoutClass() const { return mRowsWithoutClass; }

private:
    int mUID = 0;
    std::vector<std::unique_ptr<BuffBase>> mCreated;
    std::vector<int> mRowsWithoutClass;
};

/// Fills the registry with every buff family; idempotent.
void RegisterBuffClasses(BuffRegistry& registry);

}  // namespace game
