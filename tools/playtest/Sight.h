#pragma once
// What a person at the battle sees, read from the running game: the board's blocks with their
// places on the screen, the two combatants' bars, the enemy's shown intention, the currencies and
// buttons of the battle screen, and the hand's cards with their costs. The players decide from
// this alone; whatever they do then goes through the pointer or the battle screen's rules.

#include "battle/board/BoardTypes.h"
#include "engine/scene/Math.h"
#include "shell/core/Enums.h"

#include <array>
#include <optional>
#include <vector>

namespace playtest {

using game::EBlockType;
using game::GridCell;

struct BlockSight {
    bool Present = false;
    EBlockType Type = EBlockType::None;
    bool Linkable = false;
    /// The block's centre in window pixels.
    eng::Vec2 Screen;
};

struct Fighter {
    int Hp = 0, MaxHp = 0, Shield = 0, Attack = 0, Power = 0;
    /// Its heals strike the enemy as hard, as the icon in its buff row says.
    bool HealsStrike = false;
};

struct CardSight {
    int Id = 0;
    int Level = 1;
    int Cost = 0;
    game::ECardType Type = game::ECardType::Curse;
};

struct Sight {
    static constexpr int Size = 6;
    std::array<std::array<BlockSight, Size>, Size> Cells{};  // [x][y], y from the bottom
    /// A link may be drawn now: the board is still, the battle open and not paused, the mask gone.
    bool BoardReady = false;
    /// A played card is still resolving.
    bool CardPlaying = false;
    int LinkEnergy = 0;
    int PickPoint = 0;
    int DestroyCount = 0;
    /// The most blocks a link may take, or none.
    std::optional<int> LinkCap;
    bool EndTurnEnabled = false;
    bool PlayerTurn = false;
    Fighter Player, Enemy;
    /// The intention shown above the enemy, when it is shown.
    std::optional<game::EIntentionGroupType> Intention;
    int IntentionValue = 0;
    std::vector<CardSight> Hand;
    int Diamonds = 0;
    int HandLimit = 3;
    /// Cards left to draw: the draw and discard piles' counters together.
    int PileCards = 0;

    const BlockSight& At(GridCell cell) const { return Cells[size_t(cell.x)][size_t(cell.y)]; }
    /// The player may act: its turn, the board ready and the battle screen's buttons enabled.
    bool ActionsOpen() const { return PlayerTurn && BoardReady && EndTurnEnabled; }
    /// Whether the shown intention hurts the player.
    bool AttackShown() const;
};

/// Reads the game now.
Sight Look();

/// One link the board allows: a path of neighbouring blocks of one type.
struct LinkPath {
    EBlockType Type = EBlockType::None;
    std::vector<GridCell> Cells;
};

/// The longest link found for every type on the board, searching within a fixed budget so that
/// a large field of one type cannot stall the player. Links are at least two blocks long.
std::vector<LinkPath> LongestLinks(const Sight& sight);

}  // namespace playtest
