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
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

class BuffBase;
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
