#pragma once
// The rules of the board that buffs change while they are attached: explosion thresholds, trail
// chances, the longest link, link energy per turn, the full-line flags and what survives the end of
// the player's turn. The board reads them where it acts; the buffs that grant one write it through
// the modifier table of the buff helpers, so each detach undoes exactly what its attach did. A
// battle reset leaves them alone.

#include "shell/config/GameConst.h"

namespace game {

struct BoardModifiers {
    /// Thresholds and full-line flags read −1 for off.
    static constexpr int Off = -1;

    /// The longest link that may be drawn.
    int CanLinkCount = Off;
    int RowExplo = Off;
    int ColumnExplo = Off;
    int SameExplo = Off;
    int NearExplo = Off;
    /// Percent chances that a destroyed block leaves a trail block behind.
    int TrailBomb = 0;
    int TrailPoint = 0;
    int TrailChoose = 0;
    bool Lucky = false;
    bool GainPoint = true;
    /// Link energy granted at the start of each player turn.
    int MaxEnergy = GameConst::OriginMaxEnergy;
    bool LinkBan = false;
    /// Full-line flags: −1 off, 0 armed, 1 the current action destroyed a full row (column).
    int DestroyRow = Off;
    int DestroyColumn = Off;
    /// Link energy, and the destroyed blocks that pay for cards, outlive the player's turn end.
    bool EnergyHold = false;
    bool DestroyHold = false;
    /// Wound, Nothing and Web blocks can be linked.
    bool LinkCurse = false;
};

}  // namespace game
