#include "battle/board/BoardFixture.h"

namespace board_test {
namespace {

const std::vector<std::string> Board = {
    "PPSSPP",
    "SSPPSS",
    "PPSSPP",
    "SSPAPS",
    "PPSAPP",
    "AAASAA",
};

struct ExplosionCase {
    const char* Name;
    int LinkedLength;  // the first n of (0,0) (1,0) (2,0), or the column (3,0)..(3,2) when negative
    int RowExplo, ColumnExplo, NearExplo, SameExplo;
    int Destroyed;
    int DestroyRow, DestroyColumn;  // as the battle saw them, starting armed (0)
};

class ExplosionTest : public BoardTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionTest, DestroysWhatTheThresholdsAdd) {
    const ExplosionCase c = GetParam();
    Layout(Board);
    board->RowExplo = c.RowExplo;
    board->ColumnExplo = c.ColumnExplo;
    board->NearExplo = c.NearExplo;
    board->SameExplo = c.SameExplo;
    board->DestroyRow = 0;
    board->DestroyColumn = 0;
    std::vector<GridCell> path;
    if (c.LinkedLength > 0)
        for (int x = 0; x < c.LinkedLength; ++x) path.push_back({x, 0});
    else
        path = {{3, 2}, {3, 1}, {4, 0}};  // A A A down and to the right
    Drag(path);
    ASSERT_EQ(battle.Calls.size(), 1u);
    int total = 0;
    for (const auto& [type, count] : battle.Calls[0].Blocks) total += count;
    EXPECT_EQ(total, c.Destroyed);
    EXPECT_EQ(board->DestroyCount(), c.Destroyed);
    EXPECT_EQ(battle.Calls[0].DestroyRow, c.DestroyRow);
    EXPECT_EQ(battle.Calls[0].DestroyColumn, c.DestroyColumn);
    // Exploded blocks get no particle of their own: one pair per linked block.
    EXPECT_EQ(effects.Played.size(), 2 * path.size());
    engine->RunUntil([&] { return !battle.Resolving(); }, 120);
    ExpectSettledBoard();
    EXPECT_EQ(board->DestroyRow, 0);  // armed again for the next action
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ExplosionTest,
    ::testing::Values(
        // Three in a row from a row threshold of 3 take the whole bottom row.
        ExplosionCase{"Row", 3, 3, -1, -1, -1, 6, 1, 0},
        // Two in a row are not three adjacent: nothing more.
        ExplosionCase{"RowNeedsThreeAdjacent", 2, 2, -1, -1, -1, 2, 0, 0},
        // The column of (3, *) holds only two linked cells; (4, 0) is its own column.
        ExplosionCase{"ColumnNeedsThreeInItsColumn", -1, -1, 2, -1, -1, 3, 0, 0},
        // Up to three linked blocks: their orthogonal neighbours on the board go too, (0, 1) (1, 1) (2, 0).
        ExplosionCase{"Near", 2, -1, -1, 3, -1, 2 + 3, 0, 0},
        ExplosionCase{"NearTooLong", 3, -1, -1, 2, -1, 3, 0, 0},
        // Every other Attack block goes: (4,0) (5,0) (3,1) (3,2).
        ExplosionCase{"Same", 3, -1, -1, -1, 3, 3 + 4, 0, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BoardTest, ColumnExplosionTakesTheWholeColumn) {
    Layout({
        "PPSSPP",
        "SSPPSS",
        "PPSSPP",
        "SSPAPS",
        "PPSAPP",
        "SSSAPS",
    });
    board->ColumnExplo = 3;
    board->DestroyColumn = 0;
    Drag({{3, 0}, {3, 1}, {3, 2}});
    ASSERT_EQ(battle.Calls.size(), 1u);
    EXPECT_EQ(board->DestroyCount(), 6);
    EXPECT_EQ(battle.Calls[0].DestroyColumn, 1);
}

TEST_F(BoardTest, AFullRowLinkedSetsTheFlagOnlyWhenArmed) {
    for (int armed : {-1, 0}) {
        engine->RunUntil([&] { return board->IsLinkEnable(); }, 120);
        Layout({"PPSSPP", "SSPPSS", "PPSSPP", "SSPPSS", "PPSSPP", "AAAAAA"});
        board->DestroyRow = armed;
        battle.Calls.clear();
        Drag({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
        ASSERT_EQ(battle.Calls.size(), 1u);
        EXPECT_EQ(battle.Calls[0].DestroyRow, armed == 0 ? 1 : -1);
        EXPECT_EQ(battle.Calls[0].Count, 6);
        // Six blocks: five star bursts at link indices 0, 2, 3, 4, 5.
        EXPECT_EQ(std::count(effects.Played.begin(), effects.Played.end(), "StunStarExplosion"), 5);
        effects.Played.clear();
        board->SetLinkEnergy(2);
    }
}

struct TrailCase {
    const char* Name;
    int Bomb, Point, Choose;
    EBlockType Expected;  // None: no trail block
};

class TrailTest : public BoardTest, public ::testing::WithParamInterface<TrailCase> {};

TEST_P(TrailTest, LeavesTheFirstTrailInEffectInTheLastCell) {
    const TrailCase c = GetParam();
    Layout(Board);
    board->TrailBomb = c.Bomb;
    board->TrailPoint = c.Point;
    board->TrailChoose = c.Choose;
    Drag({{0, 1}, {1, 1}});  // P P on the second row: the trail lands in (1, 1)
    ASSERT_EQ(battle.Calls.size(), 1u);
    // The fall has taken the cells already: a trail block stays where it spawned, or the block
    // above falls into the cell.
    ASSERT_NE(board->GetBlock(1, 1), nullptr);
    if (c.Expected == EBlockType::None) {
        EXPECT_EQ(board->GetBlock(1, 1)->BlockType, EBlockType::Shield);
    } else {
        EXPECT_EQ(board->GetBlock(1, 1)->BlockType, c.Expected);
        EXPECT_FALSE(board->GetBlock(1, 1)->Linkable());
    }
    engine->RunUntil([&] { return !battle.Resolving(); }, 120);
    ExpectSettledBoard();
    int trails = 0;
    for (EBlockType type : {EBlockType::HurtBomb, EBlockType::Point, EBlockType::Choose}) trails += board->GetBlockCount(type);
    EXPECT_EQ(trails, c.Expected == EBlockType::None ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Chances, TrailTest,
    ::testing::Values(TrailCase{"SureBomb", 100, 100, 100, EBlockType::HurtBomb},
                      TrailCase{"BombAbove100FallsThrough", 150, 100, 0, EBlockType::Point},
                      TrailCase{"ChooseLast", 0, 0, 100, EBlockType::Choose},
                      TrailCase{"None", 0, 0, 0, EBlockType::None}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BoardTest, AFailedBombRollLeavesNoOtherTrail) {
    Layout(Board);
    board->TrailBomb = 50;
    board->TrailPoint = 100;
    // Find a seed whose first board draw in [0, 100) is 50 or more: the bomb's roll fails.
    eng::Random& stream = eng::RandomStreams::Get(eng::RandomStream::Board);
    uint32_t seed = 0;
    for (;; ++seed) {
        eng::Random probe(seed);
        if (probe.Range(0, 100) >= 50) break;
    }
    stream.Seed(seed);
    Drag({{0, 1}, {1, 1}});
    ASSERT_EQ(battle.Calls.size(), 1u);
    EXPECT_EQ(board->GetBlock(1, 1)->BlockType, EBlockType::Shield);  // fallen from above: no trail
}

}  // namespace
}  // namespace board_test
