#pragma once
// The battle's windows that wait for the player, answered as a person answers them: by a tap on
// the button they show, after a moment's look. The start window's description is read and closed;
// the relive offer gets the player's choice, and when paying opens the offer of diamonds instead
// (too few of them), the player closes that offer and gives up. A card's block or card list gets
// its first offer picked. The talk bubble and the input mask need nothing but waiting.

#include "Players.h"
#include "engine/scene/Math.h"

#include <optional>
#include <string>

namespace playtest {

struct WindowTap {
    eng::Vec2 At;
    std::string What;
};

class WindowAnswers {
public:
    /// The tap a window asks for now, once the player has looked at it long enough; `frame`
    /// counts the battle's frames.
    std::optional<WindowTap> Next(Player& player, const Sight& sight, uint64_t frame);

private:
    enum class Waiting { None, Start, Relive, Offer, BlockPick, CardPick };
    Waiting mSeen = Waiting::None;
    uint64_t mSeenFrame = 0;
    std::optional<ReliveChoice> mChoice;
};

/// A window of the battle's lies over the board and waits for the player.
bool WindowWaiting();
/// Whether the input mask covers the screen.
bool MaskShown();

}  // namespace playtest
