// The hero whose blocks would not hurt the enemy holds its own buff from the start of each battle,
// in the real game with the shipped tables.

#include "RunSetup.h"
#include "battle/BattleController.h"
#include "battle/BattleGame.h"
#include "buffs/BuffGroup.h"
#include "ui/GameWindowsFixture.h"

namespace game::testing {
namespace {

class HeroTraitTest : public GameWindowsTest {};

TEST_F(HeroTraitTest, OnlyTheCureHeroHoldsBaptismFromItsBattlesStart) {
    constexpr int OpenFrames = 60 * 20;
    for (const auto [hero, holds] : {std::pair{1, false}, std::pair{4, true}}) {
        SCOPED_TRACE(hero);
        TearDown();
        SetUp();
        BootToLobby();
        ASSERT_TRUE(playtest::BeginRun({.HeroId = hero}, "hero trait test"));
        BattleGame& battle = *BattleGame::Instance();
        battle.StartBattle(playtest::FirstNormalEnemy(1));
        ASSERT_TRUE(engine->RunUntil([] { return BattleController::Instance().CanEndTurn(); }, OpenFrames));
        EXPECT_EQ(battle.Player.Buff()->FindBuff("Baptism") != nullptr, holds);
        EXPECT_EQ(battle.Enemy.Buff()->FindBuff("Baptism"), nullptr);
        EXPECT_TRUE(TakeErrors().empty());
    }
}

}  // namespace
}  // namespace game::testing
