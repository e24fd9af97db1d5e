#pragma once
// The battle screen's end-turn and draw buttons and its hand cards as the player finds them on
// screen: their places in window pixels, read from the shown battle screen, so that the player
// presses, drags and lets go through the pointer as a person does. A hand card is found by the
// card it shows, not by its slot, since the screen moves a played card's cell to the end.
//
// Only while the battle screen is the playtest's stand-in (it has no template of its own, and so
// no buttons) does a press run what its button would run, through the battle controller.

#include "engine/scene/Math.h"

#include <optional>

namespace playtest {

/// The battle screen has its own template, and so its own buttons and hand cells.
bool ScreenShowsParts();

/// The middle of the end-turn button, while it is shown.
std::optional<eng::Vec2> EndTurnButton();
/// The middle of the draw button, while it is shown.
std::optional<eng::Vec2> DrawButton();

/// A hand card on screen: where to press it, and where to let it go so that it is played (well
/// past the cell's play line).
struct CardGrip {
    /// No cell shows the card; or one does, but it is still on its way back to its slot.
    enum class State { Missing, Moving, Shown };
    State Seen = State::Missing;
    eng::Vec2 At;
    eng::Vec2 Played;
};
/// The cell that shows card `index` of the hand.
CardGrip HandCard(int index);

/// What the stand-in's buttons run: the battle controller's own steps.
void StandInPlayCard(int index);
void StandInDraw();
void StandInEndTurn();

}  // namespace playtest
