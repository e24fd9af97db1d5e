#pragma once
// The game's own windows for the gallery, each in a state reached by playing from the start.

#include "engine/host/Host.h"

#include <filesystem>

namespace gallery {

/// Boots the game headless on a fresh data folder and writes its windows; false when one of them
/// could not be reached or written. Runs on an engine of its own.
bool WriteGameWindows(const std::filesystem::path& folder, eng::SizeInt size);

}  // namespace gallery
