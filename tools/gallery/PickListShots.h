#pragma once
// The pick windows of the cards for the gallery: the block-type list for each of its three uses,
// the card list in each of its show types over real piles of a battle, and pages of the card list
// over a deck of the skill and ability cards at the first level and upgraded, to look at their
// faces.

#include "engine/host/Host.h"

#include <filesystem>

namespace gallery {

/// Boots the game headless on an engine of its own and writes the pictures; false when one
/// could not be reached or written.
bool WritePickLists(const std::filesystem::path& folder, eng::SizeInt size);

}  // namespace gallery
