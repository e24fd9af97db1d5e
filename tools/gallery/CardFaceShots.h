#pragma once
// The faces of every shipped card for the gallery, six to a picture: each card at level 1 and
// upgraded, as its description window and the forge show it.

#include "engine/host/Host.h"

#include <filesystem>

namespace gallery {

/// Boots the game headless on an engine of its own and writes the pictures; false when one could
/// not be reached or written.
bool WriteCardFaces(const std::filesystem::path& folder, eng::SizeInt size);

}  // namespace gallery
