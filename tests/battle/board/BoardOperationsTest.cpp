/*
 * Exercises what happens to the grid outside plain link drawing: card destructions, shuffling,
 * refilling, the first fill, sorting and pollution, along with the counters' events and a rendered
 * picture. A started destruction reaches the battle's Link before Start returns, so tests read
 * FakeBattle's recorded call at once, with the row flag as it stood then. Falls and the battle's
 * hold run on over later frames, and a board must be stepped until its moves have ended before
 * ExpectSettledBoard can hold.
 */
#include "battle/board/BoardFixture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/assets/AtlasLibrary.h"

#include <filesystem>

namespace board_test {
namespace {

// The top row comes first, so the last string is y = 0. Its two Attack blocks at (0, 0) and (1, 0)
// are the only ones on the board, which makes the link drawn over them take the whole type.
const std::vector<std::string> Stripes = {
    "PPSSPP", "SSPPSS", "PPSSPP", "SSPPSS", "PPSSPP", "AASSPP",
};

TEST_F(BoardTest, ACardDestructionInsideALinksFallCancelsTheDrawnLinkAndTheBoardSettles) {
    Layout(Stripes);
    Drag({{0, 0}, {1, 0}});
    engine->RunFrames(6);  // halfway down
    ASSERT_GT(board->MovingBlockCount(), 0);
    // The card's destruction lands mid-fall: blocks moving are released or moved again.
    board->Tasks().Start(board->ExcuteCardRandomDestroy(12));
    board->ShuffleGrid();
    // The link's 0.8 s hold is 48 frames and only 6 have passed, so it still counts beside the
    // card's own.
    EXPECT_EQ(battle.ResolvingCount, 2);
    engine->RunUntil([&] { return board->MovingBlockCount() == 0; }, 60);
    // The blocks settle well before the holds end, so the board has to be whole while the battle
    // is still resolving.
    ExpectSettledBoard();

    // While both resolutions hold the battle, no link starts; once both end, one does.
    engine->RunUntil([&] { return !battle.Resolving(); }, 120);
    ExpectSettledBoard();
    ASSERT_TRUE(board->IsLinkEnable());

    // A destruction while a link is drawn cancels it first: nothing stays shown linked.
    Press({2, 2});
    MoveTo({3, 2});
    // The shuffle and refill leave the types unknown here, so the type is read from a block on the
    // board to be sure that something is destroyed.
    board->Tasks().Start(board->ExcuteCardDestroyBlock(board->GetBlock(5, 5)->BlockType));
    EXPECT_FALSE(board->IsMouseDown);
    // The scan covers the pool, not the grid, because a destroyed block has left its cell but
    // could still carry the link mark.
    for (size_t i = 0; i < board->LinkBlockPool().Count(); ++i) EXPECT_FALSE(board->LinkBlockPool().At(i)->IsLink);
    engine->RunUntil([&] { return !battle.Resolving() && board->MovingBlockCount() == 0; }, 120);
    ExpectSettledBoard();
}

TEST_F(BoardTest, TheRefillDrawsFromTheBoardStreamInCellOrderWithoutTheLinkedType) {
    Layout(Stripes);
    eng::Random& stream = eng::RandomStreams::Get(eng::RandomStream::Board);
    // Seeding comes after the layout and right before the drag, so the refill's draws start level
    // with the replay's. Any extra draw from this stream in between would shift the comparison.
    stream.Seed(7);
    eng::Random replay(7);
    Drag({{0, 0}, {1, 0}});
    engine->RunFrames(FallFrames);
    // The spawn types without Attack, in their spawn order. Range excludes its upper bound, so
    // Range(0, 2) gives index 0 or 1, drawn first for column 0 and then for column 1.
    const std::vector<EBlockType> candidates = {EBlockType::Shield, EBlockType::Power};
    EXPECT_EQ(board->GetBlock(0, 5)->BlockType, candidates[size_t(replay.Range(0, 2))]);
    EXPECT_EQ(board->GetBlock(1, 5)->BlockType, candidates[size_t(replay.Range(0, 2))]);
}

TEST_F(BoardTest, TheFirstFillGivesEveryTypeItsQuota) {
    for (size_t types : {3u, 4u, 5u}) {
        const std::vector<EBlockType> all = {EBlockType::Attack, EBlockType::Shield, EBlockType::Power,
                                             EBlockType::Energy, EBlockType::Cure};
        board->SpawnBlockType.assign(all.begin(), all.begin() + long(types));
        board->EnterGame();
        const int quota = LinkGame::CellCount / int(types);
        // Three types get 12 cells each and four get 9. Five get 7, which covers 35 of the 36
        // cells, so one type ends above its quota and the check is a lower bound.
        for (EBlockType type : board->SpawnBlockType) EXPECT_GE(board->GetBlockCount(type), quota);
        EXPECT_EQ(board->DirtCount(), 0);
    }
}

TEST_F(BoardTest, SortIsStableAndFillsTheBottomRowFirst) {
    Layout(Stripes);
    std::vector<int> order;  // the ids of the Shield blocks in collection order, x outer, y inner
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            if (board->GetBlock(x, y)->BlockType == EBlockType::Shield) order.push_back(board->GetBlock(x, y)->ID);
    board->SortGrid();
    EXPECT_EQ(board->GetBlock(0, 0)->BlockType, EBlockType::Attack);
    EXPECT_EQ(board->GetBlock(1, 0)->BlockType, EBlockType::Attack);
    std::vector<int> sorted;
    // Reads row by row from the bottom: k = 7 is cell (1, 1). The grid already holds the sorted
    // order here, before the moves have played out.
    for (int k = 0; k < 36; ++k)
        if (const auto* block = board->GetBlock(k % 6, k / 6); block->BlockType == EBlockType::Shield) sorted.push_back(block->ID);
    EXPECT_EQ(sorted, order);
    engine->RunFrames(FallFrames);
    ExpectSettledBoard();
}

TEST_F(BoardTest, PollutionIsCappedByTheDirtCountAndReportsWhatWasAsked) {
    EventCounter polluted({game::EventName::OnGridPollute});
    board->PolluteGrid(34, EBlockType::Wound);
    EXPECT_EQ(board->GetBlockCount(EBlockType::Wound), 34);
    // Only two cells are still free of Wound, so two change, yet the event's argument 1 carries
    // the 3 asked for.
    board->PolluteGrid(3, EBlockType::Wound);
    EXPECT_EQ(board->GetBlockCount(EBlockType::Wound), 36);
    EXPECT_EQ(polluted.Total(), 2);
    EXPECT_EQ(polluted.Last.Get<int>(1), 3);
    board->PolluteGrid(1, EBlockType::Wound);  // nothing left: no event
    EXPECT_EQ(polluted.Total(), 2);
    board->PolluteGrid(1, EBlockType::Shield);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(BoardTest, CountersDispatchAsTheirRulesSay) {
    EventCounter destroyed({game::EventName::OnDestroyCountChange});
    EventCounter pick({game::EventName::OnPickPointChange});
    EventCounter energy({game::EventName::LinkEnergyChange});
    board->SetDestroyCount(board->DestroyCount());
    // Unlike the destroy count, the pick point sends its event even when the value stays the same.
    board->SetPickPoint(board->PickPoint());
    EXPECT_EQ(destroyed.Total(), 0);
    EXPECT_EQ(pick.Total(), 1);
    // With GainPoint off, a rise from 2 to 5 is dropped without an event, while a decrease still
    // goes through.
    board->GainPoint = false;
    board->SetLinkEnergy(5);
    EXPECT_EQ(board->LinkEnergy(), 2);
    EXPECT_EQ(energy.Total(), 0);
    board->SetLinkEnergy(-1);  // decreases are stored, unclamped
    EXPECT_EQ(board->LinkEnergy(), -1);
    EXPECT_EQ(energy.Total(), 1);
}

TEST_F(BoardTest, DestroyingAllOfATypeFillsTheRowFlagAndClearsTheType) {
    Layout({"PPSSPP", "SPPPPP", "PPPPPP", "PPPPPP", "PPPPPP", "SSSSSS"});
    // Zero arms the row flag; at -1 a full row would leave it alone. The nine Shields are 2 + 1 +
    // 6, and only the bottom six fill a row.
    board->DestroyRow = 0;
    board->Tasks().Start(board->ExcuteCardDestroyBlock(EBlockType::Shield));
    ASSERT_EQ(battle.Calls.size(), 1u);
    EXPECT_EQ(battle.Calls[0].Type, EBlockType::None);
    EXPECT_EQ(battle.Calls[0].DestroyRow, 1);
    EXPECT_EQ(battle.Calls[0].Blocks.at(EBlockType::Shield), 9);
    EXPECT_TRUE(board->BlockClear(EBlockType::Shield));
    EXPECT_FALSE(board->BlockClear(EBlockType::Power));
    engine->RunUntil([&] { return !battle.Resolving(); }, 120);
    // Shield is among the spawn types, so a count of zero after the refill shows that the
    // destroyed type was kept out of the draw.
    EXPECT_EQ(board->GetBlockCount(EBlockType::Shield), 0);
    ExpectSettledBoard();
}

TEST_F(BoardTest, EveryDestructionEndsTheSameWayAndOnlyABigRandomOneArmsTheLines) {
    // A random destruction counts its full lines from six blocks on; whatever destroyed the
    // blocks, the battle resolves them as a link of None and 0 and the action's state is cleared.
    struct Case {
        int Count;
        int RowDuring;
    };
    // Destroying 36 empties all six rows, yet DestroyRow reads 1: it is a flag, not a count of
    // rows.
    for (const Case c : {Case{5, 0}, Case{36, 1}}) {
        battle.Calls.clear();
        board->DestroyRow = 0;
        board->Tasks().Start(board->ExcuteCardRandomDestroy(c.Count));
        ASSERT_EQ(battle.Calls.size(), 1u) << c.Count;
        EXPECT_EQ(battle.Calls[0].Type, EBlockType::None);
        EXPECT_EQ(battle.Calls[0].Count, 0);
        EXPECT_EQ(battle.Calls[0].DestroyRow, c.RowDuring) << c.Count;
        int destroyed = 0;
        for (const auto& [type, count] : battle.Calls[0].Blocks) destroyed += count;
        EXPECT_EQ(destroyed, c.Count);
        // Holds even when all 36 blocks go: a random destruction marks no type as cleared.
        for (EBlockType type : {EBlockType::Attack, EBlockType::Shield, EBlockType::Power}) EXPECT_FALSE(board->BlockClear(type));
        engine->RunUntil([&] { return !battle.Resolving() && board->MovingBlockCount() == 0; }, 120);
        EXPECT_EQ(board->DestroyRow, 0);
        EXPECT_TRUE(board->LinkDestroyDict().empty());
        EXPECT_TRUE(board->LinkBlockList().empty());
        ExpectSettledBoard();
    }
}

/// Draws a board with a link being drawn and writes it beside the test program.
TEST_F(BoardTest, PictureOfABoardWithALink) {
    headless->SetWindowPixels({540, 960});
    canvas->SetRenderer(eng::SdlRenderer::Offscreen({540, 960}));
    ASSERT_NE(eng::AtlasLibrary::Instance().LoadNow("BlockIcon"), nullptr);
    ASSERT_NE(eng::AtlasLibrary::Instance().LoadNow("Common"), nullptr);
    Layout({"SPEAOC", "PAAESP", "EPAPCS", "SAEAPE", "PSAOAS", "AESPEA"});
    board->GetBlock(5, 5)->SetLinkable(false);
    // The path runs over five Attack blocks with a horizontal, a vertical and two diagonal steps.
    // It is never released, so the link is still drawn when the canvas is captured.
    Press({1, 4});
    MoveTo({2, 4});
    MoveTo({2, 3});
    MoveTo({3, 2});
    MoveTo({4, 1});
    const eng::Pixmap picture = canvas->Capture();
    ASSERT_EQ(picture.Width, 540);
    const std::string path = (std::filesystem::current_path() / "board.png").string();
    EXPECT_TRUE(eng::SavePng(picture, path));
    // An Attack block is red at its centre and a Shield block blue.
    auto pixel = [&](GridCell cell) {
        const eng::Vec2 at = WindowAt(cell);
        // Four bytes make a pixel, with red at offset 0 and blue at offset 2. The sample lies
        // eight rows off the block's centre.
        return picture.Row(int(at.y) + 8) + int(at.x) * 4;
    };
    EXPECT_GT(pixel({0, 0})[0], pixel({0, 0})[2]);
    EXPECT_GT(pixel({0, 2})[2], pixel({0, 2})[0]);
    EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace board_test
