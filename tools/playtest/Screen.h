#pragma once
// The battle screen's buttons and hand cells as the player uses them. The battle screen has no
// template yet, so a press on its end-turn button, its draw button or a hand card is the rule that
// button or cell runs, called on the battle's controller; the battle's own checks (cost, link
// energy, the enabled button) still decide. When the screen arrives, each of these becomes a tap
// or a drag on its part, and nothing else in the tool changes.

namespace playtest {

/// Drags hand card `index` up to play it.
void PlayHandCard(int index);
/// Presses the draw button.
void PressDraw();
/// Presses the end-turn button.
void PressEndTurn();
/// The battle screen's drop of every card shown in the hand when the turn ends.
void DropShownHand();

}  // namespace playtest
