#pragma once
// What must hold in every frame of a battle, checked from outside as the battle runs: the hand's
// size, one unique id per card across the deck, the piles and the offer, 36 blocks counted on a
// still board, hit points within their bounds, the battle's resolution count, and progress. Each
// check names what broke; the runner turns it into a fault.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace playtest {

/// A broken rule of the cards: the hand over its limit or a unique id held twice.
std::optional<std::string> CheckCards();
/// A broken rule of the board: a still board whose counts do not make 36.
std::optional<std::string> CheckBoard();
/// A broken rule of the combatants and the battle's flags.
std::optional<std::string> CheckBattle();

/// Notices when nothing that a player sees has changed for a long time.
class ProgressWatch {
public:
    /// Whether the game moved on in this frame.
    bool Moved();

private:
    std::vector<int64_t> mLast;
};

}  // namespace playtest
