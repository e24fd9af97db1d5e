/*
 * Finds the purse by a checked cast and adds amounts without overflow.
 */
#include "shell/core/DiamondPurse.h"

#include "shell/core/Model.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

DiamondPurse* DiamondPurse::OfPlayer() {
    return dynamic_cast<DiamondPurse*>(Model::Instance().Find(Model::Slot::Player));
}

int DiamondPurse::SaturatingAdd(int value, int amount) {
    // Summed in 64 bits: 2147483647 + 1 gives 2147483648, which clamps back to 2147483647.
    const int64_t sum = int64_t(value) + amount;
    return int(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace game
