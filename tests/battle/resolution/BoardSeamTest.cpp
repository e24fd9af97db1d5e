/*
 * Puts a LinkGame into the scene, empties four of the battle hooks and checks that the rules still
 * reach it. Changes flow from the hero's energy, a resolved record or a buff to the board, and
 * queries through BattleHooks read it back.
 */
#include "battle/BattleFixture.h"
#include "battle/board/LinkGame.h"
#include "engine/widgets/UICanvas.h"
#include "shell/config/GameConst.h"

namespace game::testing {
namespace {

/// With no hooks in their place, the rules' board operations reach the board in the scene.
class BoardSeamTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        BattleHooks& hooks = BattleHooks::Instance();
        // Emptied after the base SetUp, so that nothing it puts in these hooks stays in force
        // during the tests.
        hooks.LinkEnergy = nullptr;
        hooks.SetLinkEnergy = nullptr;
        hooks.AddDisableType = nullptr;
        hooks.RemoveDisableType = nullptr;
        board = &LinkGame::Create(eng::UICanvas::Install().Layer(eng::UILayer::Main));
        board->Initialize();
    }
    LinkGame* board = nullptr;
};

TEST_F(BoardSeamTest, EnergyPointsAndAttackBansReachTheBoard) {
    board->SetLinkEnergy(1);
    Hero().SetEnergy(65);
    // The 1 set directly plus 2 gained through the 65 energy make 3; the two point blocks below
    // then bring it to 5.
    EXPECT_EQ(board->LinkEnergy(), 3);

    DamageInfo& record = Record(*player, *enemy, EBuffTriggerType::OnLink);
    record.AddDestroyBlock(EBlockType::Point, 2);
    Resolve(record);
    EXPECT_EQ(board->LinkEnergy(), 5);

    BuffBase* blind = Give(*player, "Blind", 1);
    EXPECT_TRUE(board->DisableTypeSet.contains(EBlockType::Attack));
    player->Buff()->DeleteBuff(blind);
    EXPECT_FALSE(board->DisableTypeSet.contains(EBlockType::Attack));
}

TEST_F(BoardSeamTest, TheBoardBuffsReadAndChangeTheBoardInTheScene) {
    BattleHooks& hooks = BattleHooks::Instance();
    board->SpawnBlockType = {EBlockType::Attack, EBlockType::Shield, EBlockType::Power};
    board->EnterGame();
    engine->RunFrames(12);
    // Compares addresses: the hook hands out the board's own list, not a copy.
    EXPECT_EQ(hooks.SpawnList(), &board->SpawnBlockType);
    EXPECT_EQ(hooks.BoardTypes(), (std::vector<EBlockType>{EBlockType::Attack, EBlockType::Shield, EBlockType::Power}));
    EXPECT_NE(hooks.FindRandomBlockType(), EBlockType::None);

    hooks.DisableBlockType(EBlockType::Power);
    EXPECT_TRUE(hooks.IsTypeDisabled(EBlockType::Power));
    EXPECT_FALSE(hooks.IsTypeDisabled(EBlockType::Shield));

    hooks.ChangePickPoint(-1);
    EXPECT_EQ(board->PickPoint(), GameConst::PickPoint - 1);

    board->Tasks().Start(board->ExcuteCardDestroyBlock(EBlockType::Shield));
    // No frame runs after Start, so the clearing must already show when Start returns.
    EXPECT_TRUE(hooks.BlockClear(EBlockType::Shield));
    EXPECT_FALSE(hooks.BlockClear(EBlockType::Attack));
}

}  // namespace
}  // namespace game::testing
