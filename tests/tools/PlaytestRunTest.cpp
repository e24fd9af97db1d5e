// A short playtest of the real game: the same seed gives the same battles however many are played
// at once, and a battle of a run replayed alone by its replay command plays exactly as it did in
// the run.

#include "Options.h"
#include "Playtest.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// The lines of a run, but for the speed, which is the one line that depends on the machine.
std::vector<std::string> Play(const std::vector<std::string>& args, int* exitCode = nullptr) {
    auto parsed = playtest::ParseOptions(args);
    EXPECT_TRUE(std::holds_alternative<playtest::Options>(parsed));
    std::ostringstream out;
    const int code = playtest::RunPlaytest(std::get<playtest::Options>(parsed), out);
    if (exitCode) *exitCode = code;
    std::vector<std::string> lines = Lines(out.str());
    std::erase_if(lines, [](const std::string& line) { return line.ends_with("game seconds per wall second"); });
    return lines;
}

/// What a battle line says after "battle i".
std::string Outcome(const std::string& line) { return line.substr(line.find(" enemy ")); }

TEST(PlaytestRun, TheSameSeedPlaysTheSameBattlesAndAnyBattleReplaysAlone) {
    int exitCode = -1;
    const std::vector<std::string> first = Play({"--battles", "3", "--seed", "11", "--jobs", "1"}, &exitCode);
    ASSERT_GE(first.size(), 4u);
    EXPECT_TRUE(first.back().starts_with("3 battles, ")) << first.back();
    EXPECT_EQ(exitCode, first.back().ends_with(" 0 faults") ? 0 : 1) << first.back();
    // Battles played side by side report in battle order, whichever ends first.
    EXPECT_EQ(Play({"--battles", "3", "--seed", "11", "--jobs", "3", "--verbose"}), Play({"--battles", "3", "--seed", "11", "--jobs", "1", "--verbose"}));
    EXPECT_EQ(Play({"--battles", "3", "--seed", "11", "--jobs", "2"}), first);

    // Battle 2 alone, by the seed, enemy and hero its run gave it.
    const uint32_t seed = playtest::BattleSeed(11, 2);
    std::string battleTwo;
    for (const std::string& line : first)
        if (line.starts_with("battle 2 ")) battleTwo = line;
    ASSERT_FALSE(battleTwo.empty());
    const int enemy = std::stoi(battleTwo.substr(battleTwo.find(" enemy ") + 7));
    const int hero = std::stoi(battleTwo.substr(battleTwo.find(" hero ") + 6));
    const std::vector<std::string> alone = Play({"--battles", "1", "--seed", std::to_string(seed), "--enemy",
                                                 std::to_string(enemy), "--hero", std::to_string(hero)});
    ASSERT_FALSE(alone.empty());
    EXPECT_EQ(Outcome(alone.front()), Outcome(battleTwo));
}

}  // namespace
