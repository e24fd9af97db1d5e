#pragma once
// The playtest tool's command line and the seeds it derives from it. Battle i of a run is seeded
// from the run's seed and i alone, and battle 0 from the run's seed itself, so that any battle of
// a run is replayed alone by `--battles 1` with the battle's own seed, enemy and hero.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace playtest {

enum class PlayerKind { Careful, Random };

/// A buff the battle gives a combatant at its start, where the edit mode gives the enemy its own.
struct Gift {
    bool ToPlayer = true;
    std::string Stem;
    int Stacks = 1;
};

struct Options {
    int Battles = 0;
    uint32_t Seed = 0;
    /// Every battle against this enemy; without it the battles cycle through the map's enemies.
    std::optional<int> Enemy;
    /// Every battle with this hero; without it the battles cycle through the unlocked heroes.
    std::optional<int> Hero;
    int Difficulty = 1;
    PlayerKind Player = PlayerKind::Careful;
    bool Verbose = false;
    /// How many battle processes run at once; without it, one per core. The output is the same
    /// whatever the number.
    std::optional<int> Jobs;
    /// Runs every battle in the tool's own process, for a debugger; a crash then ends the run.
    bool InProcess = false;
    /// Plays the one battle in a real window at normal speed, paced as a person plays.
    bool Watch = false;
    /// Buffs every battle gives at its start, in command-line order.
    std::vector<Gift> Gifts;
    /// Cards every battle's deck holds besides the hero's starting deck, a copy each at the first
    /// level, so that a card is tried in real battles before a run offers it.
    std::vector<int> Cards;
};

/// The options, or the reason the command line is wrong.
std::variant<Options, std::string> ParseOptions(const std::vector<std::string>& args);
std::string Usage();

const char* PlayerName(PlayerKind kind);

/// The seed of battle `index` of a run seeded with `runSeed`; battle 0's is the run's own.
uint32_t BattleSeed(uint32_t runSeed, int index);

/// The command that plays one battle exactly as it was played in a run.
std::string ReplayCommand(uint32_t battleSeed, int enemyId, int heroId, const Options& options);

}  // namespace playtest
