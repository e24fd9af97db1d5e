#pragma once
// Each family of buff classes, one file per theme, registers its stems here.

#include "buffs/BuffModel.h"

namespace game {

/// Poison, bleeding, weakness, strength and the other core statuses.
void RegisterCoreStatusBuffs(BuffRegistry& registry);

}  // namespace game
