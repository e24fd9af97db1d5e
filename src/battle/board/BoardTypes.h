#pragma once
// The board's small shared vocabulary: a cell, counts of blocks per type that keep the order in
// which their types were first counted, and the fixed rules of the block types (dirt, trails, the
// curse types and linkability before any buff's disable set is applied).

#include "engine/scene/Math.h"
#include "shell/core/Enums.h"

#include <string_view>
#include <tsl/ordered_map.h>

namespace game {

/// A board cell: x counts columns from the left, y rows from the bottom.
using GridCell = eng::Vec2Int;

/// Blocks per type, enumerated in the order their types were first counted (the resolution and
/// several buffs pay out in that order).
using BlockCountDict = tsl::ordered_map<EBlockType, int>;

namespace blocktype {

/// Wound to Web: what pollution makes; the dirt count caps it.
constexpr bool IsDirt(EBlockType type) { return type >= EBlockType::Wound && type <= EBlockType::Web; }
/// Point, Choose and HurtBomb: left behind by trails, never linkable.
constexpr bool IsTrail(EBlockType type) {
    return type == EBlockType::Point || type == EBlockType::Choose || type == EBlockType::HurtBomb;
}
/// Wound, Nothing and Web: linkable only while the board's curse flag is on.
constexpr bool IsCurse(EBlockType type) {
    return type == EBlockType::Wound || type == EBlockType::Nothing || type == EBlockType::Web;
}
/// Whether a block of the type may be linked, before the disable set is consulted.
constexpr bool FixedLinkable(EBlockType type, bool linkCurse) {
    if (IsCurse(type)) return linkCurse;
    return !IsTrail(type);
}
/// The type's name, which is also its sprite's name in the block atlas; empty for None.
std::string_view Name(EBlockType type);

}  // namespace blocktype

}  // namespace game
