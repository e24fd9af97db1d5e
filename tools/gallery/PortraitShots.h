#pragma once
// The combatants' portraits for the gallery: every enemy of the table facing a hero on its map's
// battle backdrop at the size and places the battle shows them, and every figure and hero icon
// again at half that size, to judge that each reads at a glance, that no two are alike and that
// none is cut at its edges.

#include "engine/host/Host.h"

#include <filesystem>

namespace gallery {

/// Boots the game headless on an engine of its own and writes the pictures; false when one could
/// not be shown or written.
bool WritePortraits(const std::filesystem::path& folder, eng::SizeInt size);

}  // namespace gallery
