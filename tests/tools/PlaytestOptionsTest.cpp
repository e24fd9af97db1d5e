// The playtest tool's command line and the seeds that make a battle replayable alone.

#include "Options.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

// Splits at whitespace only, with no quoting, so a test line cannot hold an argument with a space
// in it.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// A refusal comes back as the string alternative of the parse result. Each case looks for a piece
// of that text, so the wording around it may change freely.
TEST(PlaytestOptions, RefusesBadCommandLinesWithTheReason) {
    // Several cases sit just past a limit: seed 4294967296 is one more than a 32-bit unsigned
    // number holds, difficulty 12 is one over 11, and map 4 is one over 3.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--seed 1", "--battles is required"},
        {"--battles 3", "--seed is required"},
        {"--battles 0 --seed 1", "--battles takes"},
        {"--battles two --seed 1", "--battles takes"},
        {"--battles 3 --seed -1", "--seed takes"},
        {"--battles 3 --seed 4294967296", "--seed takes"},
        {"--battles 3 --seed 1 --difficulty 12", "--difficulty takes 1 to 11"},
        {"--battles 3 --seed 1 --player lucky", "--player takes careful or random"},
        {"--battles 3 --seed 1 --enemy", "--enemy needs a value"},
        {"--battles 3 --seed 1 --jobs 0", "--jobs takes a whole number from 1"},
        {"--battles 3 --seed 1 --map 4", "--map takes 0 to 3"},
        {"--battles 3 --seed 1 --map", "--map needs a value"},
        {"--battles 3 --seed 1 --atlas 2", "unknown option '--atlas'"},
        {"--battles 2 --seed 1 --in-process", "--in-process plays one battle"},
        {"--battles 200 --seed 1 --watch", "--watch shows one battle in a window: use --battles 1, not 200"},
        {"--battles 1 --seed 1 --give hero:Poison", "--give takes player|enemy:STEM[:STACKS]"},
        {"--battles 1 --seed 1 --give enemy:", "--give takes player|enemy:STEM[:STACKS]"},
        {"--battles 1 --seed 1 --give enemy:Poison:0", "--give takes stacks from 1 to 999"},
        {"--battles 1 --seed 1 --give player:Poison:x", "--give takes stacks from 1 to 999"},
        {"--sweep", "--seed is required"},
        {"--sweep --seed 1 --battles 3", "--sweep plays two battles a buff: leave out --battles"},
        {"--sweep --seed 1 --watch", "leave out --in-process and --watch"},
        {"--battles 1 --seed 1 --card x", "--card takes ID[:LEVEL]"},
        {"--battles 1 --seed 1 --card 104:0", "--card takes a level from 1 to 9"},
    };
    for (const auto& [line, reason] : cases) {
        auto parsed = playtest::ParseOptions(Words(line));
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << line;
        EXPECT_NE(std::get<std::string>(parsed).find(reason), std::string::npos) << line << ": " << std::get<std::string>(parsed);
    }
}

TEST(PlaytestOptions, ReadsEveryOption) {
    // Takes the ends of some ranges that the refusals above step over: the largest seed,
    // 4294967295, difficulty 11 and map 0.
    auto parsed = playtest::ParseOptions(
        Words("--battles 200 --seed 4294967295 --enemy 7 --hero 3 --difficulty 11 --player random --jobs 6 --verbose --map 0"));
    // The streamed text is evaluated only when the assertion fails, which is when the variant
    // holds a string; on success std::get would throw.
    ASSERT_TRUE(std::holds_alternative<playtest::Options>(parsed)) << std::get<std::string>(parsed);
    const auto& options = std::get<playtest::Options>(parsed);
    EXPECT_EQ(options.Battles, 200);
    EXPECT_EQ(options.Seed, 4294967295u);
    EXPECT_EQ(options.Enemy, 7);
    EXPECT_EQ(options.Hero, 3);
    EXPECT_EQ(options.Difficulty, 11);
    EXPECT_EQ(options.Player, playtest::PlayerKind::Random);
    EXPECT_EQ(options.Jobs, 6);
    EXPECT_TRUE(options.Verbose);
    EXPECT_EQ(options.Map, 0);

    // The smallest valid line, with seed 0 accepted, shows the defaults: no enemy or job count
    // set, difficulty 1, map 1 and the careful player. The parse result has its own variable
    // because the references below point into it.
    const auto plainParsed = playtest::ParseOptions(Words("--battles 1 --seed 0"));
    const auto& plain = std::get<playtest::Options>(plainParsed);
    EXPECT_FALSE(plain.Enemy);
    EXPECT_EQ(plain.Difficulty, 1);
    EXPECT_EQ(plain.Map, 1);
    EXPECT_EQ(plain.Player, playtest::PlayerKind::Careful);
    EXPECT_FALSE(plain.Watch);
    EXPECT_FALSE(plain.Jobs) << "one per core";
    const auto watchParsed = playtest::ParseOptions(Words("--battles 1 --seed 1 --watch"));
    EXPECT_TRUE(std::get<playtest::Options>(watchParsed).Watch);
    EXPECT_FALSE(plain.Sweep);
    // A sweep needs no battle count, and a gift may go with it.
    const auto sweepParsed = playtest::ParseOptions(Words("--sweep --seed 1 --give enemy:Poison"));
    ASSERT_TRUE(std::holds_alternative<playtest::Options>(sweepParsed)) << std::get<std::string>(sweepParsed);
    EXPECT_TRUE(std::get<playtest::Options>(sweepParsed).Sweep);

    // A repeated option adds to the list in the order given, and a gift without a stack count gets
    // 1.
    const auto giftParsed = playtest::ParseOptions(Words("--battles 1 --seed 1 --give player:Joke --give enemy:Poison:3"));
    const auto& gifts = std::get<playtest::Options>(giftParsed).Gifts;
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_TRUE(gifts[0].ToPlayer);
    EXPECT_EQ(gifts[0].Stem, "Joke");
    EXPECT_EQ(gifts[0].Stacks, 1);
    EXPECT_FALSE(gifts[1].ToPlayer);
    EXPECT_EQ(gifts[1].Stacks, 3);
    // The replay command writes the default out in full, so "player:Joke" comes back as
    // "player:Joke:1".
    EXPECT_NE(playtest::ReplayCommand(5, 1, 1, std::get<playtest::Options>(giftParsed)).find(" --give player:Joke:1 --give enemy:Poison:3"),
              std::string::npos);

    // Cards follow the same pattern: 104 without a level becomes 104:1, in the list and in the
    // replay command.
    const auto cardParsed = playtest::ParseOptions(Words("--battles 1 --seed 1 --card 104 --card 128:2"));
    const auto& cards = std::get<playtest::Options>(cardParsed).Cards;
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].Id, 104);
    EXPECT_EQ(cards[0].Level, 1);
    EXPECT_EQ(cards[1].Level, 2);
    EXPECT_NE(playtest::ReplayCommand(5, 1, 1, std::get<playtest::Options>(cardParsed)).find(" --card 104:1 --card 128:2"),
              std::string::npos);
}

// Sends each battle of a 200-battle run through ReplayCommand and back through ParseOptions, and
// checks that the parsed options describe that one battle.
TEST(PlaytestOptions, TheReplayCommandPlaysTheBattleAsBattleZeroOfItsOwnRun) {
    playtest::Options run;
    run.Battles = 200;
    run.Seed = 1;
    run.Difficulty = 10;
    run.Player = playtest::PlayerKind::Random;
    // Battle zero uses the run's seed unchanged. The replay depends on this: a one-battle run
    // started with a battle's own seed plays that battle.
    EXPECT_EQ(playtest::BattleSeed(run.Seed, 0), run.Seed);

    std::set<uint32_t> seeds;
    for (int i = 0; i < 200; ++i) {
        const uint32_t seed = playtest::BattleSeed(run.Seed, i);
        seeds.insert(seed);
        // The run leaves enemy and hero unset, so the 12 and 2 found in the parsed command come
        // from these arguments.
        std::vector<std::string> words = Words(playtest::ReplayCommand(seed, 12, 2, run));
        ASSERT_EQ(words.front(), "playtest");
        // ParseOptions takes the arguments without the program's name.
        words.erase(words.begin());
        auto parsed = playtest::ParseOptions(words);
        ASSERT_TRUE(std::holds_alternative<playtest::Options>(parsed));
        const auto& replay = std::get<playtest::Options>(parsed);
        EXPECT_EQ(replay.Battles, 1);
        // Deriving battle zero from the replay's seed must give back the very seed of the original
        // battle, for all 200 indexes.
        EXPECT_EQ(playtest::BattleSeed(replay.Seed, 0), seed);
        EXPECT_EQ(replay.Enemy, 12);
        EXPECT_EQ(replay.Hero, 2);
        EXPECT_EQ(replay.Difficulty, run.Difficulty);
        EXPECT_EQ(replay.Player, run.Player);
    }
    EXPECT_EQ(seeds.size(), 200u) << "every battle of a run has a seed of its own";
    // The same index under two run seeds gives two battle seeds, so the run's seed still matters
    // after battle zero.
    EXPECT_NE(playtest::BattleSeed(2, 1), playtest::BattleSeed(1, 1));
}

}  // namespace
