#pragma once
// The battle screen for the gallery: a real battle of the first hero against a map-1 enemy,
// started as a run starts one, with its state then set through the battle's own setters: the bars
// with poison and bleed, a full row of buffs, the intention of every group kind, the hand, the
// counters, a link held on the board, the "not enough" shakes and the feedback overlays over the
// screen.

#include "engine/host/Host.h"

#include <filesystem>

namespace gallery {

/// Boots the game headless on an engine of its own and writes the battle screen's pictures;
/// false when a state could not be reached or a picture written.
bool WriteBattleScreen(const std::filesystem::path& folder, eng::SizeInt size);

}  // namespace gallery
