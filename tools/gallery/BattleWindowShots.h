#pragma once
// The windows around a battle for the gallery: the enemy's introduction in its entry and with its
// description, the same from the battle screen's enemy button, the talk bubble, the relive offer
// with too few and with enough diamonds, the input mask, and the lost run's statistics. Each is
// reached by playing a real battle of a run set up through the game's models.

#include "engine/host/Host.h"

#include <filesystem>

namespace gallery {

/// Boots the game headless on an engine of its own and writes the pictures; false when one
/// could not be reached or written.
bool WriteBattleWindows(const std::filesystem::path& folder, eng::SizeInt size);

}  // namespace gallery
