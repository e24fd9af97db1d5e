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
    for (const auto& line : eng::Log::TakeCaptured()) logged |= line.Text == "初始化连接游戏";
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

/// The link's line: one piece per step, from each block's centre to the previous one's, turned
/// to the step; steps back and cancels take their pieces away.
TEST_F(BoardTest, TheLinkLineJoinsTheLinkedCentres) {
    Layout({"PPSSPP", "SSPPSS", "PPSSPP", "PAPSPP", "PPAPSS", "AAPPSS"});
    Press({0, 0});
    MoveTo({1, 0});
    MoveTo({2, 1});
    MoveTo({1, 2});
    ASSERT_EQ(board->LinkBlockList().size(), 4u);
    EXPECT_EQ(board->LinkStepPiece(0), nullptr);  // the first block has no step
    const float pitch = game::GameConst::GridDistance;
    struct Case {
        int Index;
        GridCell From, To;
        float Rotation;  // the piece points from its block back to the previous one
    };
    const Case cases[] = {{1, {1, 0}, {0, 0}, 180}, {2, {2, 1}, {1, 0}, -135}, {3, {1, 2}, {2, 1}, -45}};
    for (const Case& c : cases) {
        const eng::Node* piece = board->LinkStepPiece(c.Index);
        ASSERT_NE(piece, nullptr) << c.Index;
        const eng::Vec3 from = board->CellPosition(c.From), to = board->CellPosition(c.To);
        EXPECT_NEAR(piece->LocalPosition().x, (from.x + to.x) / 2, 1e-4f) << c.Index;
        EXPECT_NEAR(piece->LocalPosition().y, (from.y + to.y) / 2, 1e-4f) << c.Index;
        EXPECT_NEAR(piece->LocalRotation(), c.Rotation, 1e-3f) << c.Index;
        const float length = eng::RectTransform::Of(*piece)->SizeDelta().x;
        EXPECT_NEAR(length, c.Rotation == 180 ? pitch : pitch * std::sqrt(2.0f), 1e-4f) << c.Index;
    }
    MoveTo({2, 1});  // a step back
    EXPECT_EQ(board->LinkStepPiece(3), nullptr);
    EXPECT_NE(board->LinkStepPiece(2), nullptr);
    board->CancelLink();
    for (int index = 0; index < 4; ++index) EXPECT_EQ(board->LinkStepPiece(index), nullptr) << index;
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
