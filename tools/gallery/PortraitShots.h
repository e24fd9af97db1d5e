#pragma once
// The combatants' portraits for the gallery: every map-1 enemy facing a hero on the battle
// backdrop at the size and places the battle shows them, and every figure and hero icon again at
// half that size, to judge that each reads at a glance and that none is cut at its edges.

#include "engine/host/Host.h"

#include <filesystem>

namespace gallery {

/// Boots the game headless on an engine of its own and writes the pictures; false when one could
/// not be shown or written.
bool WritePortraits(const std::filesystem::path& folder, eng::SizeInt size);

}  // namespace gallery
