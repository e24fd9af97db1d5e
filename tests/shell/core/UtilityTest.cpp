/*
 * Pins down the exact results of Utility, the text formatting and RandomManager. Shuffle takes its
 * generator as an argument, so a scripted one can replace chance and show both the draws asked for
 * and the swaps they cause. Cases that count logged errors or use the RandomManager instance run
 * on the core fixture, the others as plain tests. The battle test ties both together by replaying
 * a shuffle from the seed the host clock should give.
 */
#include "CoreFixture.h"

#include "shell/core/RandomManager.h"
#include "shell/core/TextFormat.h"
#include "shell/core/Utility.h"

#include <algorithm>
#include <array>
#include <climits>
#include <deque>
#include <numeric>

namespace game {
namespace {

/// Records every draw asked of it and answers from a script (0 once the script runs out).
struct ScriptedGenerator {
    std::vector<std::pair<int, int>> Draws;
    std::deque<int> Script;
    // The answer is not checked against the bounds, so a script must stay within them itself. An
    // empty script answers min, which is 0 for the draws Shuffle makes.
    int Range(int min, int max) {
        Draws.emplace_back(min, max);
        if (Script.empty()) return min;
        const int value = Script.front();
        Script.pop_front();
        return value;
    }
};

TEST(UtilityShuffleTest, DrawsFromZeroToIExclusiveForEveryIDownToOneTwice) {
    for (int count : {3, 4, 7, 36}) {
        SCOPED_TRACE(count);
        std::vector<int> list(static_cast<size_t>(count), 0);
        ScriptedGenerator generator;
        Utility::Shuffle(list, generator);
        std::vector<std::pair<int, int>> expected;
        // A list of 3 gives (0,2), (0,1), (0,2), (0,1). The upper bound is exclusive, so a place
        // is never drawn for itself.
        for (int pass = 0; pass < 2; ++pass)
            for (int i = count - 1; i >= 1; --i) expected.emplace_back(0, i);
        EXPECT_EQ(generator.Draws, expected);
    }
}

TEST(UtilityShuffleTest, SwapsEachPlaceWithTheDrawnOne) {
    // Worked by hand: always j = 0 on "abc" gives cba, bca, then acb, cab.
    std::string letters = "abc";
    ScriptedGenerator zeros;
    Utility::Shuffle(letters, zeros);
    EXPECT_EQ(letters, "cab");

    // j = i - 1 each time on 0..3: pass one 3012, pass two 2301.
    std::array<int, 4> numbers{0, 1, 2, 3};
    ScriptedGenerator below;
    // One pass draws for i = 3, 2, 1, so 2, 1, 0 is j = i - 1 each time, written twice for the two
    // passes. Pass one goes 0132, 0312, 3012.
    below.Script = {2, 1, 0, 2, 1, 0};
    Utility::Shuffle(numbers, below);
    EXPECT_EQ(numbers, (std::array<int, 4>{2, 3, 0, 1}));
}

TEST(UtilityShuffleTest, ShortListsStayAndATwoElementListNeverChanges) {
    // With two elements the one draw in a pass, from 0 up to but not including 1, must be 0. Each
    // pass therefore swaps the pair, and the second undoes the first whatever the generator.
    for (int round = 0; round < 50; ++round) {
        std::vector<int> two{1, 2};
        Utility::Shuffle(two);
        ASSERT_EQ(two, (std::vector<int>{1, 2}));
    }
    std::vector<int> one{5}, none;
    ScriptedGenerator generator;
    // With fewer than two elements there is no i from 1 upwards, so nothing is drawn and the
    // generator's sequence does not advance.
    Utility::Shuffle(one, generator);
    Utility::Shuffle(none, generator);
    EXPECT_EQ(one, std::vector<int>{5});
    EXPECT_TRUE(generator.Draws.empty());

    std::vector<int> many(20, 0), sorted(20, 0);
    std::iota(many.begin(), many.end(), 0);
    std::iota(sorted.begin(), sorted.end(), 0);
    Utility::Shuffle(many);
    EXPECT_NE(many, sorted);
    EXPECT_TRUE(std::is_permutation(many.begin(), many.end(), sorted.begin()));
}

TEST(UtilityTest, NumberFormat) {
    // Division drops the remainder, so 1999 / 1000 gives 1K and 1999999 / 1000000 gives 1B. From
    // 1000000000 on the text is NaN. Negative numbers are printed in full, down to INT_MIN, whose
    // positive counterpart does not fit an int.
    const std::pair<int, const char*> cases[] = {
        {-5, "-5"},     {0, "0"},          {999, "999"},       {1000, "1K"},          {1999, "1K"},
        {999999, "999K"}, {1000000, "1B"}, {1999999, "1B"},    {999999999, "999B"},   {1000000000, "NaN"},
        {INT_MIN, "-2147483648"},
    };
    for (auto [number, text] : cases) EXPECT_EQ(Utility::NumberFormat(number), text) << number;
}

class FormatTest : public testing::CoreTest {};

TEST_F(FormatTest, ValueStringFormat) {
    struct Case {
        const char* Format;
        std::vector<int> Values;
        const char* Result;
        bool LogsError;
    };
    // No values, or more than six, return the format untouched and log nothing. Doubled braces
    // stand for one brace, so {{{0}}} is a brace, the value and a brace. An index past the values
    // stays in the text and logs an error.
    const Case cases[] = {
        {"{0}/{1}", {}, "{0}/{1}", false},
        {"deal {0} damage", {7}, "deal 7 damage", false},
        {"{0}/{1}", {3, 4}, "3/4", false},
        {"{1} then {0}, {1} again", {-2, 5}, "5 then -2, 5 again", false},
        {"{0}{1}{2}{3}{4}{5}", {1, 2, 3, 4, 5, 6}, "123456", false},
        {"{0}{1}{2}{3}{4}{5}{6}", {1, 2, 3, 4, 5, 6, 7}, "{0}{1}{2}{3}{4}{5}{6}", false},
        {"{{0}} is {0}", {9}, "{0} is 9", false},
        {"{{{0}}}", {9}, "{9}", false},
        {"{0} and {2}", {1, 2}, "1 and {2}", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utility::ValueStringFormat(c.Format, c.Values), c.Result) << c.Format;
        EXPECT_EQ(TakeErrors().size(), c.LogsError ? 1u : 0u) << c.Format;
    }
}

TEST_F(FormatTest, FormatTextKeepsMalformedBracesAndLogsThem) {
    // A bad brace stays as plain text and reading goes on behind it, so a later {0} is still
    // filled in. A format suffix such as :D2 is not understood and counts as malformed. Each text
    // logs one error.
    const std::pair<const char*, const char*> cases[] = {
        {"a } b {0}", "a } b x"},
        {"{x} {0}", "{x} x"},
        {"{ {0}", "{ x"},
        {"{0", "{0"},
        {"{0:D2}", "{0:D2}"},
    };
    for (auto [format, result] : cases) {
        EXPECT_EQ(FormatText(format, "x"), result) << format;
        EXPECT_EQ(TakeErrors().size(), 1u) << format;
    }
    EXPECT_EQ(FormatText("名称{0}，{1}层", std::string("毒"), 3), "名称毒，3层");
    EXPECT_EQ(FormatText("no placeholders"), "no placeholders");
    EXPECT_TRUE(TakeErrors().empty());
}

TEST(FloatTextTest, SevenSignificantDigitsWithoutTrailingZeros) {
    // One third stops after seven digits. 12345678 needs eight, so it is rounded to seven and
    // written with an exponent of at least two digits; 123456.7 just fits and stays plain.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"},          {1.0f, "1"},         {0.5f, "0.5"},         {1.3f, "1.3"},
        {0.1f, "0.1"},        {-2.25f, "-2.25"},   {123456.7f, "123456.7"}, {1.0f / 3.0f, "0.3333333"},
        {12345678.0f, "1.234568E+07"}, {0.00001f, "1E-05"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(FloatText(value), text) << text;
}

TEST_F(FormatTest, StringIntArray2IntList) {
    struct Case {
        const char* Text;
        std::vector<int> List;
        size_t Errors;
    };
    // An item that is no int is dropped with one error and its neighbours are kept. An empty text
    // has no items, while "1||2" and "1|" hold an empty one, which counts as bad. Spaces around a
    // number and a plus sign are accepted, and 99999999999 is too large for an int.
    const Case cases[] = {
        {"", {}, 0},           {"3", {3}, 0},          {"3|12|-7", {3, 12, -7}, 0}, {" 4 |+5", {4, 5}, 0},
        {"1|x|2", {1, 2}, 1},  {"1||2", {1, 2}, 1},    {"99999999999", {}, 1},      {"1|", {1}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utility::StringIntArray2IntList(c.Text), c.List) << c.Text;
        EXPECT_EQ(TakeErrors().size(), c.Errors) << c.Text;
    }
}

TEST_F(FormatTest, RandomShapesStayInTheirBounds) {
    for (int i = 0; i < 200; ++i) {
        const eng::Color color = Utility::RandomColor();
        std::array<float, 3> channels{color.r, color.g, color.b};
        // Which channel gets which value is left to chance, so they are sorted first: the lowest
        // is exactly 0.325, the highest exactly 1, and the middle one lies between.
        std::sort(channels.begin(), channels.end());
        ASSERT_EQ(channels[0], 0.325f);
        ASSERT_EQ(channels[2], 1.0f);
        ASSERT_EQ(color.a, 1.0f);
        ASSERT_LE(Utility::RandomVector2().Length(), 1.0f);
    }
    // One draw is enough for each, since 0 in 10 can never happen and 10 in 10 must.
    EXPECT_FALSE(Utility::ProbilityHappen(0, 10));
    EXPECT_TRUE(Utility::ProbilityHappen(10, 10));
}

TEST(RandomManagerTest, SeedIsTheLowAndHighHalvesOfTheTicksXored) {
    // The second row has a low half of 0 and a high half of 1, giving 1. For -1 both halves are
    // all ones and cancel to 0.
    const std::pair<int64_t, int> cases[] = {
        {0, 0},
        {0x0000'0001'0000'0000LL, 1},
        {0x1234'5678'0000'FFFFLL, int(0x1234'5678u ^ 0x0000'FFFFu)},
        {-1, 0},
        {638'000'000'000'000'000LL, int(uint32_t(638'000'000'000'000'000ULL) ^ uint32_t(638'000'000'000'000'000ULL >> 32))},
    };
    for (auto [ticks, seed] : cases) EXPECT_EQ(RandomManager::SeedFromTicks(ticks), seed) << ticks;
}

class BattleRandomTest : public testing::CoreTest {};

TEST_F(BattleRandomTest, EveryBattleStartSeedsFromTheHostClock) {
    constexpr int64_t Ticks = 0x0123'4567'89AB'CDEFLL;
    headless->SetLocalTicks(Ticks);
    RandomManager& random = RandomManager::Instance();
    random.NewTargetRandom();
    EXPECT_EQ(random.TargetRandomSeed(), RandomManager::SeedFromTicks(Ticks));

    std::vector<int> cards(10), expected(10);
    std::iota(cards.begin(), cards.end(), 0);
    std::iota(expected.begin(), expected.end(), 0);
    // This has to be the first draw after NewTargetRandom. The generator below starts fresh from
    // the same seed, so any draw taken earlier would shift the two sequences apart.
    random.ShuffleCard(cards);
    eng::Random same(uint32_t(RandomManager::SeedFromTicks(Ticks)));
    Utility::Shuffle(expected, same);
    EXPECT_EQ(cards, expected) << "the cards are shuffled with the battle's own generator";
    // The upper bound is exclusive, so 5 is the only possible result.
    EXPECT_EQ(random.TargetRange(5, 6), 5);

    engine->RunFrames(1);  // the clock moves on, and the next battle gets another seed
    random.NewTargetRandom();
    EXPECT_EQ(random.TargetRandomSeed(), RandomManager::SeedFromTicks(headless->LocalTicks()));
    EXPECT_NE(random.TargetRandomSeed(), RandomManager::SeedFromTicks(Ticks));
}

}  // namespace
}  // namespace game
