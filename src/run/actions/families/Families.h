#pragma once
// Each family of map actions, one file per theme, registers its stems here. A row whose
// `ClassName` is "Gold" makes a `GoldAction`.

#include "run/actions/MapActionModel.h"

namespace game {

/// Gold given, taken or wagered.
void RegisterGoldActions(MapActionRegistry& registry);
/// Hit points and maximum hit points.
void RegisterHpActions(MapActionRegistry& registry);
/// Cards gained, cursed, removed or upgraded without a choice.
void RegisterCardActions(MapActionRegistry& registry);
/// The card list opened for the player to choose.
void RegisterCardChoiceActions(MapActionRegistry& registry);
/// Equipment gained, traded or lost.
void RegisterEquipActions(MapActionRegistry& registry);
/// A battle started from an event.
void RegisterBattleActions(MapActionRegistry& registry);

}  // namespace game
