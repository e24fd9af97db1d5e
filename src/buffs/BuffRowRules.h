#pragma once
// What a buff class needs of its table row, declared beside the class and checked when the table
// loads: how many values it reads, which stack types and triggers let its hooks work as written
// (a countdown through Stack(-1) needs a stack type that adds; a hook that changes state without
// testing for previews must not see every record), and which cooldowns fit it. Equipment rows
// must outlive battles and give at least one stack; every row's priority must have a list.

#include "shell/core/Enums.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ConfigManager;

struct BuffRowNeeds {
    /// Table values the class reads.
    int Values = 0;
    /// Stack types that work; empty for any.
    std::vector<EBuffStackType> Stacks;
    /// Triggers that work; empty for any.
    std::vector<EBuffTriggerType> Triggers;
    /// Changes state in its filters without a preview test: no trigger that lets previews in.
    bool PreviewUnsafe = false;
    /// Cooldowns that work; empty for any.
    std::vector<int> CDs;
    /// Needs a row cooldown above 0.
    bool CountsTurns = false;
    /// Must not outlive the battle (its effect would stay for the run).
    bool BattleOnly = false;

    // Bounds on the row's own values at level 1, and on its dispersal.
    struct ValueBound {
        int Index;
        int Value;
    };
    /// Values that must reach a least amount (a threshold of 0 fires on previews).
    std::vector<ValueBound> AtLeast;
    /// Values that would make the class do nothing.
    std::vector<ValueBound> Never;
    /// Must not be dispersible: the class disperses its own group, then uses itself up.
    bool Undispersible = false;

    BuffRowNeeds& ReadsValues(int count) { Values = count; return *this; }
    BuffRowNeeds& StackingAs(std::vector<EBuffStackType> types) { Stacks = std::move(types); return *this; }
    BuffRowNeeds& TriggeredBy(std::vector<EBuffTriggerType> types) { Triggers = std::move(types); return *this; }
    BuffRowNeeds& KeptFromPreviews() { PreviewUnsafe = true; return *this; }
    BuffRowNeeds& WithCDs(std::vector<int> cds) { CDs = std::move(cds); return *this; }
    BuffRowNeeds& CountingTurns() { CountsTurns = true; return *this; }
    BuffRowNeeds& ForOneBattle() { BattleOnly = true; return *this; }
    /// Counts towards its stacks or divides by them, so whoever gives it gives at least one.
    bool NeedsStacks = false;
    BuffRowNeeds& GivenWithStacks() { NeedsStacks = true; return *this; }
    BuffRowNeeds& ValueAtLeast(int index, int least) { AtLeast.push_back({index, least}); return *this; }
    BuffRowNeeds& ValueNot(int index, int value) { Never.push_back({index, value}); return *this; }
    BuffRowNeeds& KeptThroughDispersal() { Undispersible = true; return *this; }

    // ---- the stems a class queues or grants ----
    /// Stems the class gives, which need rows of their own or the gift is silently lost.
    std::vector<std::string> Gives;

    BuffRowNeeds& Queueing(std::vector<std::string> stems) { Gives = std::move(stems); return *this; }
};

/// The stack types whose Stack(int) adds, which a countdown needs.
inline const std::vector<EBuffStackType> AddingStacks = {EBuffStackType::Enable, EBuffStackType::SameLevel};

class BuffRowRules {
public:
    /// Declares a stem's needs; a later declaration replaces an earlier one.
    static void Declare(std::string stem, BuffRowNeeds needs);
    static const BuffRowNeeds* Find(std::string_view stem);

    /// Every problem of the loaded buff rows, of the equipment rows that name buffs, and of the
    /// enemies' innate buffs.
    static std::vector<std::string> Check(const ConfigManager& config);
};

}  // namespace game
