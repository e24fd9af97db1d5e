#pragma once
// The battle screen's buttons and hand cells as the player uses them. The battle screen has no
// template yet, so a press on its end-turn button, its draw button or a hand card runs what that
// button or cell runs: the battle controller's EndTurn, DrawCard and PlayCard, whose own checks
// (the open turn, the mask, the cost, the link energy) still decide. When the screen arrives,
// each of these becomes a tap or a drag on its part through the pointer, as links are now, and
// nothing else in the tool changes.

namespace playtest {

/// Drags hand card `index` up to play it.
void PlayHandCard(int index);
/// Presses the draw button.
void PressDraw();
/// Presses the end-turn button.
void PressEndTurn();

}  // namespace playtest
