#pragma once
// One battle of a playtest: the run is set up afresh for it, its every random stream is seeded
// from the battle's seed, and the chosen player plays it to its end while the checks watch every
// frame. The first fault ends the battle.

#include "Options.h"

#include <cstdint>
#include <string>
#include <vector>

namespace playtest {

class Seat;

struct BattlePlan {
    int Index = 0;
    uint32_t Seed = 0;
    int EnemyId = 0;
    int HeroId = 1;
    /// Buffs this battle alone gives at its start, after those of the command line.
    std::vector<Gift> Gifts;
};

enum class Outcome { Won, Lost, Unfinished };

struct BattleResult {
    Outcome End = Outcome::Unfinished;
    uint64_t Frames = 0;
    int Turns = 0;
    /// The window was closed before the battle ended.
    bool Stopped = false;
    std::vector<std::string> Faults;
};

/// Plays one battle on a game booted to its lobby, the player sitting at `seat`. `verbose` prints
/// every action.
BattleResult PlayBattle(Seat& seat, const BattlePlan& plan, const Options& options);

}  // namespace playtest
