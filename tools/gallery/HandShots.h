#pragma once
// The hand's pictures for the gallery: three hand cells (payable, too dear, upgraded) at rest and
// with one dragged above the play line, the card choice with an affordable and an unaffordable
// card, and the played card's overlay 0.3 s into its entry, each over a battle backdrop.

#include "engine/host/Host.h"

#include <filesystem>

namespace gallery {

/// Boots the game headless on an engine of its own and writes the pictures; false when one could
/// not be reached or written.
bool WriteHandShots(const std::filesystem::path& folder, eng::SizeInt size);

}  // namespace gallery
