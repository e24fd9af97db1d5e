#include "battle/board/BoardFixture.h"
#include "engine/audio/Audio.h"
#include "engine/widgets/RectTransform.h"

#include <cmath>

namespace board_test {
namespace {

using Kind = eng::PointerEvent::Kind;

const std::vector<std::string> Stripes = {
    "PPSSPP",
    "SSPPSS",
    "PPSSPP",
    "SSPPSS",
    "PPSSPP",
    "AASSPP",
};

TEST_F(BoardTest, StartUpWritesItsLineAndEveryBattleStartsOnAFullBoard) {
    bool logged = false;
    for (const auto& line : eng::Log::TakeCaptured()) logged |= line.Text == "board initialising";
    EXPECT_TRUE(logged);
    ExpectSettledBoard();
    EXPECT_EQ(board->DirtCount(), 0);
}

struct TimelineCase {
    EBlockType Type;
    double Wait;
};

class LinkTimelineTest : public BoardTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(LinkTimelineTest, TwoBlockLinkFallsRefillsAndHandsOverToTheBattle) {
    const TimelineCase c = GetParam();
    Layout(Stripes);
    board->GetBlock(0, 0)->ChangeBlock(c.Type);
    board->GetBlock(1, 0)->ChangeBlock(c.Type);
    EventCounter energy({game::EventName::LinkEnergyChange});
    EventCounter destroyed({game::EventName::OnDestroyCountChange});

    Press({0, 0});
    MoveTo({1, 0});
    EXPECT_FLOAT_EQ(eng::Audio::Instance().Pitch("Link"), -3);
    EXPECT_TRUE(board->TxLinkCount->ActiveSelf());
    Release({1, 0});
    const uint64_t released = Frame();

    // The release runs up to the battle's resolution within its own frame.
    ASSERT_EQ(battle.Calls.size(), 1u);
    EXPECT_EQ(battle.Calls[0].Type, c.Type);
    EXPECT_EQ(battle.Calls[0].Count, 2);
    EXPECT_EQ(battle.Calls[0].Blocks.at(c.Type), 2);
    EXPECT_TRUE(battle.Resolving());
    EXPECT_EQ(board->LinkEnergy(), 1);
    EXPECT_EQ(energy.Total(), 1);
    EXPECT_EQ(board->DestroyCount(), 2);
    EXPECT_EQ(destroyed.Total(), 2);
    EXPECT_EQ(board->LastLinkCount, 2);
    EXPECT_FALSE(board->IsMouseDown);
    EXPECT_FALSE(board->TxLinkCount->ActiveSelf());
    EXPECT_EQ(board->PreLinkBlockType(), c.Type);
    EXPECT_EQ(board->MovingBlockCount(), 10);  // the five blocks above each destroyed one
    EXPECT_EQ(board->GetBlock(0, 5), nullptr);
    EXPECT_FALSE(board->IsLinkEnable());
    EXPECT_EQ(effects.Played, (std::vector<std::string>{"DestroyParticle", "DestroyBlock", "DestroyParticle", "DestroyBlock"}));

    engine->RunFrames(FallFrames - 1);
    EXPECT_EQ(board->MovingBlockCount(), 10);
    engine->Step();
    // The last move's end brings the refill, which never brings back the linked type.
    ExpectSettledBoard();
    EXPECT_NE(board->GetBlock(0, 5)->BlockType, c.Type);
    EXPECT_NE(board->GetBlock(1, 5)->BlockType, c.Type);
    EXPECT_TRUE(battle.Resolving());
    EXPECT_EQ(board->LinkBlockType(), c.Type);

    engine->RunUntil([&] { return !battle.Resolving(); }, 120);
    EXPECT_EQ(Frame() - released, uint64_t(c.Wait * 60 + 0.5));
    EXPECT_EQ(board->LinkBlockType(), EBlockType::None);
    EXPECT_TRUE(board->LinkBlockList().empty());
    EXPECT_TRUE(board->LinkDestroyDict().empty());
    // The next link is taken as soon as the resolution has ended.
    EXPECT_TRUE(board->IsLinkEnable());
    Press({3, 3});
    EXPECT_TRUE(board->IsMouseDown);
}

INSTANTIATE_TEST_SUITE_P(AttackAndShield, LinkTimelineTest,
                         ::testing::Values(TimelineCase{EBlockType::Attack, 0.8}, TimelineCase{EBlockType::Shield, 0.6}));

TEST_F(BoardTest, DrawingAcceptsNeighboursStepsBackAndRefusesJumps) {
    Layout({
        "PPSSPP",
        "SSPPSS",
        "PPSSPP",
        "SSPPSS",
        "PAPSPP",
        "AASAAA",
    });
    Press({0, 0});
    MoveTo({1, 0});
    MoveTo({1, 1});       // diagonal steps and straight ones are both taken
    ASSERT_EQ(board->LinkBlockList().size(), 3u);
    MoveTo({0, 0});       // an older linked block does nothing
    EXPECT_EQ(board->LinkBlockList().size(), 3u);
    MoveTo({1, 0});       // back onto the one before the last: the last goes
    EXPECT_EQ(board->LinkBlockList().size(), 2u);
    EXPECT_FALSE(board->GetBlock(1, 1)->IsLink);
    EXPECT_FLOAT_EQ(eng::Audio::Instance().Pitch("Link"), -2);  // from the length before the step
    MoveTo({3, 0});       // two cells away
    EXPECT_FALSE(board->GetBlock(3, 0)->IsLink);
    MoveTo({1, 1});
    MoveTo({2, 2});       // Shield: another type is not entered
    EXPECT_FALSE(board->GetBlock(2, 2)->IsLink);
    EXPECT_EQ(board->LinkBlockList().size(), 3u);
    Release({1, 1});
    EXPECT_EQ(battle.Calls.size(), 1u);
    EXPECT_EQ(battle.Calls[0].Count, 3);

    // A press and release on one block cancels, and spends nothing.
    engine->RunUntil([&] { return board->IsLinkEnable(); }, 120);
    const int energy = board->LinkEnergy();
    Drag({{4, 0}});
    EXPECT_EQ(battle.Calls.size(), 1u);
    EXPECT_EQ(board->LinkEnergy(), energy);
    EXPECT_FALSE(board->IsMouseDown);
    EXPECT_FALSE(board->GetBlock(4, 0)->IsLink);
}

/// The link's line: every step's piece takes its place from the step table, under a holder at
/// the new block's cell, and so joins the new block's centre to the previous one's; the first
/// block's piece shows nothing. Steps back and cancels take the pieces away.
TEST_F(BoardTest, EveryStepTakesItsPieceFromTheStepTable) {
    using game::GameConst;
    Layout({"AAAAAA", "AAAAAA", "AAAAAA", "AAAAAA", "AAAAAA", "AAAAAA"});
    const GridCell from{2, 2};
    auto fieldPoint = [&](const eng::Node& piece, float x, float y) {
        return board->LinkField->InverseTransformPoint(piece.TransformPoint({x, y, 0}));
    };
    auto near = [](eng::Vec3 a, eng::Vec3 b) { return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f; };
    int steps = 0;
    for (const game::LinkStep& step : GameConst::LinkSteps) {
        if (step.Direction == GridCell{0, 0}) continue;
        ++steps;
        const GridCell to{from.x - step.Direction.x, from.y - step.Direction.y};
        const auto label = ::testing::Message() << step.Direction.x << "," << step.Direction.y;
        Press(from);
        MoveTo(to);
        ASSERT_EQ(board->LinkBlockList().size(), 2u) << label;

        const eng::Node* first = board->LinkStepPiece(0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->LocalScale(), GameConst::FindLinkStep({0, 0})->Scale);
        const eng::Node* piece = board->LinkStepPiece(1);
        ASSERT_NE(piece, nullptr) << label;
        EXPECT_EQ(piece->Parent()->LocalPosition(), board->CellPosition(to)) << label;
        EXPECT_FLOAT_EQ(piece->LocalPosition().x, step.Position.x) << label;
        EXPECT_FLOAT_EQ(piece->LocalPosition().y, step.Position.y) << label;
        EXPECT_EQ(piece->LocalScale(), step.Scale) << label;
        EXPECT_FLOAT_EQ(piece->LocalRotation(), step.Rotation.z) << label;

        // The piece is a unit square stretched along one axis: the ends of that axis are the two
        // blocks' centres, and across it the piece is as wide as the line.
        const bool alongX = step.Scale.x >= step.Scale.y;
        const eng::Vec3 a = alongX ? fieldPoint(*piece, -0.5f, 0) : fieldPoint(*piece, 0, -0.5f);
        const eng::Vec3 b = alongX ? fieldPoint(*piece, 0.5f, 0) : fieldPoint(*piece, 0, 0.5f);
        const eng::Vec3 here = board->CellPosition(to), there = board->CellPosition(from);
        EXPECT_TRUE((near(a, here) && near(b, there)) || (near(a, there) && near(b, here))) << label;
        const eng::Vec3 c = alongX ? fieldPoint(*piece, 0, -0.5f) : fieldPoint(*piece, -0.5f, 0);
        const eng::Vec3 d = alongX ? fieldPoint(*piece, 0, 0.5f) : fieldPoint(*piece, 0.5f, 0);
        EXPECT_NEAR(std::hypot(c.x - d.x, c.y - d.y), GameConst::LinkLineWidth, 1e-4f) << label;

        board->CancelLink();
        EXPECT_EQ(board->LinkStepPiece(1), nullptr) << label;
        Release(to);
    }
    EXPECT_EQ(steps, 8);

    Press({0, 0});
    MoveTo({1, 0});
    MoveTo({2, 1});
    MoveTo({1, 2});
    ASSERT_EQ(board->LinkBlockList().size(), 4u);
    MoveTo({2, 1});  // a step back
    EXPECT_EQ(board->LinkStepPiece(3), nullptr);
    EXPECT_NE(board->LinkStepPiece(2), nullptr);
    board->CancelLink();
    for (int index = 0; index < 4; ++index) EXPECT_EQ(board->LinkStepPiece(index), nullptr) << index;
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(BoardTest, CanLinkCountStopsTheLink) {
    Layout({"PPSSPP", "SSPPSS", "PPSSPP", "SSPPSS", "PPSSPP", "AAAAAA"});
    board->CanLinkCount = 3;
    Drag({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    ASSERT_EQ(battle.Calls.size(), 1u);
    EXPECT_EQ(battle.Calls[0].Count, 3);
}

struct CancelCase {
    const char* Name;
    int Route;  // 0 the area around the board, 1 the secondary button, 2 a second finger
};

class CancelTest : public BoardTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, CancelsTheDrawnLinkWithoutSpending) {
    Layout(Stripes);
    Press({0, 0});
    MoveTo({1, 0});
    ASSERT_EQ(board->LinkBlockList().size(), 2u);
    switch (GetParam().Route) {
        case 0: MoveTo({-1, 0}); break;  // just left of the board
        case 1:
            Pointer(Kind::Down, WindowAt(GridCell{1, 0}), 0, 3);
            Pointer(Kind::Up, WindowAt(GridCell{1, 0}), 0, 3);
            break;
        case 2:
            Pointer(Kind::Down, WindowAt(GridCell{4, 4}), 1);
            Pointer(Kind::Up, WindowAt(GridCell{4, 4}), 1);
            break;
    }
    EXPECT_FALSE(board->IsMouseDown);
    EXPECT_TRUE(board->LinkBlockList().empty());
    EXPECT_FALSE(board->GetBlock(0, 0)->IsLink);
    EXPECT_FALSE(board->GetBlock(1, 0)->IsLink);
    Release({1, 0});
    EXPECT_TRUE(battle.Calls.empty());
    EXPECT_EQ(board->LinkEnergy(), 2);
}

INSTANTIATE_TEST_SUITE_P(Routes, CancelTest,
                         ::testing::Values(CancelCase{"Area", 0}, CancelCase{"SecondaryButton", 1},
                                           CancelCase{"SecondTouch", 2}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BoardTest, APressOnTheLastLinkedBlockDoesNotLinkItTwice) {
    Layout(Stripes);
    Press({0, 0});
    MoveTo({1, 0});
    battle.Pause = true;  // a card window paused the battle: the release is refused
    Release({1, 0});
    EXPECT_TRUE(battle.Calls.empty());
    EXPECT_TRUE(board->IsMouseDown);
    battle.Pause = false;
    Press({1, 0});
    EXPECT_EQ(board->LinkBlockList().size(), 2u);
    Release({1, 0});
    ASSERT_EQ(battle.Calls.size(), 1u);
    EXPECT_EQ(battle.Calls[0].Count, 2);
    EXPECT_EQ(board->DestroyCount(), 2);
    EXPECT_EQ(board->GridBlockTypeDict.at(EBlockType::Attack), 0);
}

TEST_F(BoardTest, PressWithoutEnergyTellsTheScreen) {
    board->SetLinkEnergy(0);
    EventCounter notEnough({game::EventName::LinkEnergyNotEnough});
    Press({0, 0});
    EXPECT_EQ(notEnough.Total(), 1);
    EXPECT_FALSE(board->IsMouseDown);
}

}  // namespace
}  // namespace board_test
