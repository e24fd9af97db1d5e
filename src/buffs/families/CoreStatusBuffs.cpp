/*
 * Adds no buff: the registration call leaves the registry unchanged.
 */
#include "buffs/families/Families.h"

namespace game {

void RegisterCoreStatusBuffs(BuffRegistry&) {}

}  // namespace game
