/*
 * Turns a block type into its fixed name through one switch that keeps no state.
 */
#include "battle/board/BoardTypes.h"

namespace game::blocktype {

// The views point at string literals, so they stay valid for the whole run and may be kept without
// copying.
std::string_view Name(EBlockType type) {
    switch (type) {
        case EBlockType::Attack: return "Attack";
        case EBlockType::Shield: return "Shield";
        case EBlockType::Power: return "Power";
        case EBlockType::Energy: return "Energy";
        case EBlockType::Poison: return "Poison";
        case EBlockType::Sacrifice: return "Sacrifice";
        case EBlockType::Cure: return "Cure";
        case EBlockType::Wound: return "Wound";
        case EBlockType::Nothing: return "Nothing";
        case EBlockType::Burn: return "Burn";
        case EBlockType::Weak: return "Weak";
        case EBlockType::Slime: return "Slime";
        case EBlockType::Web: return "Web";
        case EBlockType::Bomb: return "Bomb";
        case EBlockType::Column: return "Column";
        case EBlockType::Row: return "Row";
        case EBlockType::Same: return "Same";
        case EBlockType::Point: return "Point";
        case EBlockType::Choose: return "Choose";
        case EBlockType::HurtBomb: return "HurtBomb";
        // None and values without a case above give an empty view; BlockEntity::SetType tests for
        // it and clears the picture instead of asking the atlas.
        default: return {};
    }
}

}  // namespace game::blocktype
