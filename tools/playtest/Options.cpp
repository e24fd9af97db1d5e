/*
 * Turns the command line into an Options value or an error text, and derives battle seeds and
 * replay commands from it. ParseOptions walks the arguments once, sending numbers through Number
 * and gifts through ParseGift, and returns at the first thing wrong; rules that span several
 * options wait until the walk is over. ReplayCommand goes the other way and writes options in the
 * syntax ParseOptions reads, so a change to one needs the other changed too. The functions share
 * no state. Whether an id or a stem exists in the game's tables is not checked here.
 */
#include "Options.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>

namespace playtest {
namespace {

// Usage spells this range out by hand as 1-11, so a change here needs one there.
constexpr int MinDifficulty = 1;
constexpr int MaxDifficulty = 11;
/// More battle processes than this would only wait on one another for the cores.
constexpr int MaxJobs = 1024;
/// Card ids stay below the offset of their display texts.
constexpr int MaxCardId = 999;

/// A whole decimal number in [min, max], or none.
std::optional<int64_t> Number(const std::string& text, int64_t min, int64_t max) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and takes no plus sign; empty or overflowing text sets the error.
    // It stops quietly at the first character that is not a digit, so "12x" yields 12 and only the
    // comparison of at with end rejects it.
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || at != end || value < min || value > max) return std::nullopt;
    return value;
}

constexpr int MaxGiftStacks = 999;

/// SIDE:STEM[:STACKS], or the reason it is not one.
std::variant<Gift, std::string> ParseGift(const std::string& text) {
    const std::string wrong = fmt::format("--give takes player|enemy:STEM[:STACKS], not '{}'", text);
    const size_t first = text.find(':');
    if (first == std::string::npos) return wrong;
    Gift gift;
    const std::string side = text.substr(0, first);
    if (side != "player" && side != "enemy") return wrong;
    gift.ToPlayer = side == "player";
    const size_t second = text.find(':', first + 1);
    // For "enemy:Abc:3" the colons are at 5 and 9, so the stem is the 9 - 5 - 1 = 3 characters
    // from 6. Without a second colon it runs to the end.
    gift.Stem = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (gift.Stem.empty()) return wrong;
    // Without this part Stacks keeps its default of 1. A trailing colon leaves an empty number and
    // a third colon leaves text such as "2:3"; Number refuses both.
    if (second != std::string::npos) {
        auto stacks = Number(text.substr(second + 1), 1, MaxGiftStacks);
        if (!stacks) return fmt::format("--give takes stacks from 1 to {}, not '{}'", MaxGiftStacks, text.substr(second + 1));
        gift.Stacks = int(*stacks);
    }
    return gift;
}

}  // namespace

std::string Usage() {
    return "usage: playtest --battles N --seed S [--enemy ID] [--hero ID] [--difficulty 1-11]\n"
           "                [--player careful|random] [--jobs N] [--give player|enemy:STEM[:STACKS]]... [--card ID]...\n"
           "                [--verbose] [--in-process] [--watch]\n";
}

const char* PlayerName(PlayerKind kind) { return kind == PlayerKind::Careful ? "careful" : "random"; }

std::variant<Options, std::string> ParseOptions(const std::vector<std::string>& args) {
    Options options;
    // Zero is a valid seed, so the value alone cannot show whether --seed was given.
    bool battles = false, seed = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--verbose") {
            options.Verbose = true;
            continue;
        }
        if (name == "--in-process") {
            options.InProcess = true;
            continue;
        }
        if (name == "--watch") {
            options.Watch = true;
            continue;
        }
        // A new option that takes a value must be named here and get its own branch below; with
        // the name alone it would fall through to the last branch and be read as --player.
        if (name != "--battles" && name != "--seed" && name != "--enemy" && name != "--hero" &&
            name != "--difficulty" && name != "--player" && name != "--jobs" && name != "--give" && name != "--card")
            return fmt::format("unknown option '{}'", name);
        if (i + 1 >= args.size()) return fmt::format("{} needs a value", name);
        // The next argument is the value whatever it looks like, so "--battles --seed" fails as a
        // bad number. A repeated option overwrites the earlier value, except --give and --card,
        // which add up.
        const std::string& value = args[++i];
        auto need = [&](int64_t min, int64_t max) -> std::optional<int64_t> { return Number(value, min, max); };
        if (name == "--battles") {
            auto n = need(1, std::numeric_limits<int>::max());
            if (!n) return fmt::format("--battles takes a whole number of at least 1, not '{}'", value);
            options.Battles = int(*n);
            battles = true;
        } else if (name == "--seed") {
            auto n = need(0, std::numeric_limits<uint32_t>::max());
            if (!n) return fmt::format("--seed takes a whole number from 0 to {}, not '{}'",
                                       std::numeric_limits<uint32_t>::max(), value);
            options.Seed = uint32_t(*n);
            seed = true;
        } else if (name == "--enemy" || name == "--hero") {
            auto n = need(1, std::numeric_limits<int>::max());
            if (!n) return fmt::format("{} takes a table id of at least 1, not '{}'", name, value);
            (name == "--enemy" ? options.Enemy : options.Hero) = int(*n);
        } else if (name == "--jobs") {
            auto n = need(1, MaxJobs);
            if (!n) return fmt::format("--jobs takes a whole number from 1 to {}, not '{}'", MaxJobs, value);
            options.Jobs = int(*n);
        } else if (name == "--give") {
            auto gift = ParseGift(value);
            if (auto* error = std::get_if<std::string>(&gift)) return *error;
            options.Gifts.push_back(std::get<Gift>(gift));
        } else if (name == "--card") {
            auto n = need(1, MaxCardId);
            if (!n) return fmt::format("--card takes a card id from 1 to {}, not '{}'", MaxCardId, value);
            options.Cards.push_back(int(*n));
        } else if (name == "--difficulty") {
            auto n = need(MinDifficulty, MaxDifficulty);
            if (!n) return fmt::format("--difficulty takes {} to {}, not '{}'", MinDifficulty, MaxDifficulty, value);
            options.Difficulty = int(*n);
        } else if (value == "careful" || value == "random") {
            options.Player = value == "careful" ? PlayerKind::Careful : PlayerKind::Random;
        } else {
            return fmt::format("--player takes careful or random, not '{}'", value);
        }
    }
    if (!battles) return std::string("--battles is required");
    if (!seed) return std::string("--seed is required");
    // A battle changes the booted game it is played on, so only a battle process of its own can
    // be followed by another.
    if (options.InProcess && options.Battles != 1) return std::string("--in-process plays one battle: use --battles 1");
    if (options.Watch && options.Battles != 1)
        return fmt::format("--watch shows one battle in a window: use --battles 1, not {}", options.Battles);
    return options;
}

uint32_t BattleSeed(uint32_t runSeed, int index) {
    // Keeps a replay exact: its single battle has index 0 and must get the given seed unmixed.
    if (index == 0) return runSeed;
    // A fixed mix of the run's seed and the index: the same on every platform and build.
    uint64_t z = (uint64_t(runSeed) << 32 | uint32_t(index)) + 0x9E3779B97F4A7C15ull;
    // Seed and index fill separate halves of z, and these steps are reversible, so different pairs
    // stay different until the final fold to 32 bits, where two may meet. Changing a constant
    // changes the seed of every battle but the first.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return uint32_t(z ^ (z >> 32));
}

// Enemy and hero are always written out, because a lone battle has index 0 and would otherwise get
// the first of each cycle. Options such as --jobs and --verbose are left out.
std::string ReplayCommand(uint32_t battleSeed, int enemyId, int heroId, const Options& options) {
    std::string gifts;
    for (const Gift& gift : options.Gifts)
        gifts += fmt::format(" --give {}:{}:{}", gift.ToPlayer ? "player" : "enemy", gift.Stem, gift.Stacks);
    for (int card : options.Cards) gifts += fmt::format(" --card {}", card);
    return fmt::format("playtest --battles 1 --seed {} --enemy {} --hero {} --difficulty {} --player {}{}", battleSeed,
                       enemyId, heroId, options.Difficulty, PlayerName(options.Player), gifts);
}

}  // namespace playtest
