#pragma once
// Makes buff instances from the buff table and keeps idle ones for reuse. At start-up it learns
// every class stem's id and the buffs the enemy editor offers, in table order.

#include "shell/core/ModelBase.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace game {

class BuffModel : public ModelBase {
public:
    /// Class stem to buff id; of two rows with one stem the later wins.
    std::unordered_map<std::string, int> BuffNameDict;
    /// Ids of the rows offered by the enemy editor, in table order.
    std::vector<int> EditBuffList;

    void Initialize() override;

    /// The unique id the next new instance gets.
    int NextUID() const { return mUID; }

private:
    int mUID = 0;
};

}  // namespace game
