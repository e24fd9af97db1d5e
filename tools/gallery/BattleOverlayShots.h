#pragma once
// The battle's feedback overlays for the gallery: floating texts, icon effects and the played
// card, over a battle backdrop with the hero and an enemy where the battle screen shows them.
// The texts come from real combatants' attribute changes, the effects and the card from the
// events the battle sends, each captured at the moment of its sequence worth looking at.

#include "engine/host/Host.h"

#include <filesystem>

namespace gallery {

/// Boots the game headless on an engine of its own and writes the overlays' pictures; false when
/// one could not be reached or written.
bool WriteBattleOverlays(const std::filesystem::path& folder, eng::SizeInt size);

}  // namespace gallery
