#pragma once
// Every shipped card's full face, at level 1 and upgraded, as contact sheets: to judge at a glance
// that each card has a picture of its own and that every text fits its face at both levels.

#include "engine/host/Host.h"

#include <filesystem>

namespace gallery {

/// Boots the game headless on an engine of its own, on a canvas as tall as a sheet, and writes the
/// sheets; false when one could not be shown or written.
bool WriteCardSheets(const std::filesystem::path& folder, eng::SizeInt size);

}  // namespace gallery
