/*
 * Pins down the order, timing and results of resolving a damage record. Resolution turns linked
 * blocks into amounts, lets the buffs of both sides alter the record in three passes, then applies
 * the amounts step by step with waits of 0.2 seconds, and finally returns the record. Resolve
 * drives this to the end and gives the seconds it took, while the Seen list tells what changed and
 * when. Tests that call ResolveDamage themselves hold the task and can look at it, or step frames,
 * in between.
 */
#include "battle/BattleFixture.h"

namespace game::testing {
namespace {

class ResolutionOrderTest : public BattleTest {};

TEST_F(ResolutionOrderTest, EveryStepInOrderWithItsWaitsAndEvents) {
    // Below the hero's full 80, so that the cure of 2 shows in full after the sacrifice has taken
    // 1.
    Hero().SetHp(70);
    DamageInfo& record = Record(*player, *enemy, EBuffTriggerType::OnLink);
    // Listed in an order unlike that of the steps, so the expected sequence comes from the
    // resolution and not from the order of adding.
    for (auto [type, count] : {std::pair{EBlockType::Sacrifice, 1}, {EBlockType::Cure, 2}, {EBlockType::Shield, 2},
                               {EBlockType::Power, 1}, {EBlockType::Energy, 3}, {EBlockType::Attack, 2}})
        record.AddDestroyBlock(type, count);
    record.LinkBlockType = EBlockType::Attack;
    TakeSeen();
    player->Entity().TakeAnimations();

    const double took = Resolve(record);

    // The hit of 6 is 2 attack blocks times 3. Blocks are converted before the steps, so the power
    // gained at 0.2 does not raise it.
    const std::vector<Seen> expected = {
        {0.0, "P Hp -1"},     // 3: the sacrifice hurts the source
        {0.2, "P Power 1"},   // 4: the plain count of power blocks
        {0.4, "P Hp 2"},      // 5
        {0.6, "P Shield 2"},  // 6; 7 queues the bleed and waits
        {1.0, "P Energy 3"},  // 9, with no wait of its own; 10 leaves the enemy's shield alone
        {1.2, "E Hp -6"},     // 11, after the attack animation's wait
        {1.4, "E buff Bleed"},  // 13, after the hurt's wait
    };
    EXPECT_EQ(TakeSeen(), expected);
    EXPECT_DOUBLE_EQ(took, 1.6);
    EXPECT_EQ(player->Entity().TakeAnimations(),
              (std::vector{ECharactorAnimationType::Hurt, ECharactorAnimationType::Attack}));
    EXPECT_EQ(enemy->Entity().TakeAnimations(), std::vector{ECharactorAnimationType::Hurt});
    EXPECT_EQ(DamageSystem::Instance().UsingCount(), 0u) << "the record goes back by itself";
}

TEST_F(ResolutionOrderTest, ThePassesSeeTheRecordBeforeAnythingIsApplied) {
    std::string passes;
    ProbeBuff::OnPass = [&](ProbeBuff& probe, char pass, DamageInfo& record) {
        passes += std::string(1, pass) + (probe.Target() == player.get() ? "P" : "E");
        EXPECT_EQ(Foe().Hp(), EnemyHp);
        EXPECT_EQ(record.EndDamage, 2 * HeroAttack) << "blocks are converted before the passes";
    };
    Give(*player, "Probe", 1);
    Give(*enemy, "Probe", 1);
    DamageInfo& record = Record(*player, *enemy, EBuffTriggerType::OnLink);
    record.AddDestroyBlock(EBlockType::Attack, 2);
    Resolve(record);
    EXPECT_EQ(passes, "SPTEBP") << "source pass, target pass, back pass";
}

// One resolution under test: its setup, its length in seconds and the state left behind. The last
// three are absolute values, starting from 80 hit points for the hero and 50 for the enemy.
struct StepCase {
    const char* Name;
    // Takes the fixture as an argument because the cases are built when the suite is registered,
    // before a fixture exists to capture.
    std::function<void(BattleTest&, DamageInfo&)> Fill;
    double Seconds;
    int HeroHpAfter;
    int EnemyHpAfter;
    int EnemyShieldAfter;
};

class ResolutionStepTest : public BattleTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ResolutionStepTest, AppliesAndWaits) {
    const StepCase& step = GetParam();
    DamageInfo& record = Record(*player, *enemy, EBuffTriggerType::OnLink);
    step.Fill(*this, record);
    EXPECT_DOUBLE_EQ(Resolve(record), step.Seconds);
    EXPECT_EQ(Hero().Hp(), step.HeroHpAfter);
    EXPECT_EQ(Foe().Hp(), step.EnemyHpAfter);
    EXPECT_EQ(Foe().Shield(), step.EnemyShieldAfter);
}

// An empty record takes 0.4 seconds, the base to compare with: a plain hit adds one wait of 0.2,
// linked attack blocks two, a rebound none.
INSTANTIATE_TEST_SUITE_P(
    Steps, ResolutionStepTest,
    ::testing::Values(
        StepCase{"Empty", [](BattleTest&, DamageInfo&) {}, 0.4, 80, 50, 0},
        StepCase{"PowerBoostsEveryType",
                 [](BattleTest& t, DamageInfo& r) {
                     t.player->Data()->SetPower(2);
                     // Power 2 raises the count from 4 to 6, and 6 times 3 attack is 18.
                     r.AddDestroyBlock(EBlockType::Attack, 4);
                 },
                 0.8, 80, 50 - 18, 0},
        StepCase{"HurtBombThenAttack",
                 [](BattleTest& t, DamageInfo& r) {
                     t.player->Data()->SetAttack(5);
                     r.AddDestroyBlock(EBlockType::HurtBomb, 1);
                     // Two attack blocks at attack 5 make 10; the bomb accounts for the other 10
                     // of the 20 lost.
                     r.AddDestroyBlock(EBlockType::Attack, 2);
                 },
                 0.8, 80, 30, 0},
        StepCase{"ShieldTakesTheHitFirst",
                 [](BattleTest& t, DamageInfo& r) {
                     t.enemy->Data()->SetShield(4);
                     r.EndDamage = 10;
                 },
                 0.6, 80, 44, 0},
        StepCase{"ShieldHoldsTheHit",
                 [](BattleTest& t, DamageInfo& r) {
                     t.enemy->Data()->SetShield(15);
                     r.EndDamage = 10;
                 },
                 0.6, 80, 50, 5},
        StepCase{"ReboundThroughTheSourceShield",
                 [](BattleTest& t, DamageInfo& r) {
                     t.player->Data()->SetShield(3);
                     // The source's shield takes 3 of the 7, so 4 get through: 80 to 76.
                     r.ReboundDamage = 7;
                 },
                 0.4, 76, 50, 0},
        StepCase{"ShieldLinkWaitsThreeTimes", [](BattleTest&, DamageInfo& r) { r.AddDestroyBlock(EBlockType::Shield, 3); },
                 0.6, 80, 50, 0},
        StepCase{"NegativeEndDamageNeitherHealsNorShields",
                 [](BattleTest& t, DamageInfo& r) {
                     // Lowered from 50 so that a wrongful heal could show instead of being cut off
                     // at the maximum.
                     t.enemy->Data()->SetHp(40);
                     r.EndDamage = -4;
                     r.HpDamage = -3;
                 },
                 0.4, 80, 40, 0},
        StepCase{"NegativeEndDamageAgainstAShield",
                 [](BattleTest& t, DamageInfo& r) {
                     t.enemy->Data()->SetShield(5);
                     r.EndDamage = -4;
                 },
                 0.4, 80, 50, 5},
        StepCase{"TargetShieldStep", [](BattleTest&, DamageInfo& r) { r.TargetShield = 6; }, 0.6, 80, 50, 6}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.Name); });

TEST_F(ResolutionOrderTest, PowerIsThePlainCountButItsPreviewTheBoosted) {
    Hero().SetPower(2);
    DamageInfo& preview = Record(*player, *enemy, EBuffTriggerType::OnLink);
    preview.AddDestroyBlock(EBlockType::Power, 3);
    preview.ResolvePreDamage();
    EXPECT_EQ(preview.Power, 5);
    EXPECT_EQ(Hero().Power(), 2) << "a preview changes nothing";
    // A preview does not give its record back as a resolution does, so the test must.
    preview.Release();

    DamageInfo& record = Record(*player, *enemy, EBuffTriggerType::OnLink);
    record.AddDestroyBlock(EBlockType::Power, 3);
    Resolve(record);
    // The 2 held before is used up by the link, then the 3 blocks add their plain count.
    EXPECT_EQ(Hero().Power(), 3);
}

TEST_F(ResolutionOrderTest, ProteinBarKeepsPowerLessItsValue) {
    Give(*player, "ProteinBar", 1);
    Hero().SetPower(4);
    DamageInfo& record = Record(*player, *enemy, EBuffTriggerType::OnLink);
    record.AddDestroyBlock(EBlockType::Power, 2);
    Resolve(record);
    // The bar leaves 4 - 1 = 3 of the old power, and the 2 blocks add to that.
    EXPECT_EQ(Hero().Power(), 4 + 2 - 1);
}

TEST_F(ResolutionOrderTest, BlocksOfEveryOtherKindFeedTheirAmounts) {
    Hero().SetMaxEnergy(10);
    linkEnergy = 1;
    DamageInfo& record = Record(*player, *enemy, EBuffTriggerType::OnLink);
    for (auto [type, count] : {std::pair{EBlockType::Energy, 12}, {EBlockType::Point, 2}, {EBlockType::Choose, 1},
                               {EBlockType::Poison, 3}, {EBlockType::Weak, 2}, {EBlockType::Burn, 2}})
        record.AddDestroyBlock(type, count);
    Resolve(record);
    // 12 energy against a maximum of 10 turns 10 into one link energy and leaves 2.
    EXPECT_EQ(Hero().Energy(), 2);
    EXPECT_EQ(linkEnergy, 1 + 1 + 2) << "one from the energy, two from the point blocks";
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(Hero().Hp(), HeroHp - 2) << "burn comes back on the source";
    ASSERT_NE(enemy->Buff()->FindBuff("Poison"), nullptr);
    EXPECT_EQ(enemy->Buff()->FindBuff("Poison")->StackCount(), 3);
    ASSERT_NE(player->Buff()->FindBuff("Weak"), nullptr) << "weak blocks weaken their own linker";
    EXPECT_EQ(player->Buff()->FindBuff("Weak")->StackCount(), 2);
}

TEST_F(ResolutionOrderTest, ActivityIsTestedAgainAtEveryStepButBattleEndCureSkipsIt) {
    Hero().SetHp(50);
    ProbeBuff::OnPass = [&](ProbeBuff&, char pass, DamageInfo&) {
        // The enemy leaves during the first pass, after the record was accepted as active. The
        // cure still lifts 50 to 60; shield and damage find the record inactive.
        if (pass == 'S') enemy->Entity().SetPresent(false);
    };
    Give(*player, "Probe", 1);
    DamageInfo& record = Record(*player, *enemy, EBuffTriggerType::OnBattleEnd);
    record.Cure = 10;
    record.Shield = 5;
    record.EndDamage = 7;
    EXPECT_DOUBLE_EQ(Resolve(record), 0.4) << "the cure's wait and the end's";
    EXPECT_EQ(Hero().Hp(), 60);
    EXPECT_EQ(Hero().Shield(), 0);
    EXPECT_EQ(Foe().Hp(), EnemyHp);
}

TEST_F(ResolutionOrderTest, AnInactiveRecordIsReleasedAtOnce) {
    enemy->Entity().SetPresent(false);
    DamageInfo& record = Record(*player, *enemy, EBuffTriggerType::OnLink);
    record.EndDamage = 10;
    eng::Task<> task = record.ResolveDamage();
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(DamageSystem::Instance().UsingCount(), 0u);
}

TEST_F(ResolutionOrderTest, AnEnemyKilledByItsPoisonStopsButStillWaitsAtTheEnd) {
    // Exactly the poison's 2, and the enemy is the source here, so its own poison kills it before
    // the energy, buff and damage steps.
    Foe().SetHp(2);
    DamageInfo& record = Record(*enemy, *player, EBuffTriggerType::OnTurnStart);
    record.PoisonDamage = 2;
    record.EndDamage = 5;
    record.Energy = 4;
    record.AddSSBuff("TempAttack", 1, 1);
    EXPECT_DOUBLE_EQ(Resolve(record), 0.6) << "the sacrifice step, the poison step and the end";
    EXPECT_EQ(poisonKills, 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Hero().Hp(), HeroHp);
    EXPECT_EQ(Foe().Energy(), 0);
    EXPECT_EQ(enemy->Buff()->FindBuff("TempAttack"), nullptr);
    EXPECT_EQ(Buffs().BuffPool.at(7).size(), 1u) << "the queued buff goes back to its pool";
}

TEST_F(ResolutionOrderTest, AStaleResolutionStopsWithoutTouchingItsRecord) {
    DamageInfo& record = Record(*player, *enemy, EBuffTriggerType::OnLink);
    record.AddDestroyBlock(EBlockType::Attack, 2);
    engine->Step();
    eng::Task<> task = record.ResolveDamage();
    // Brings the task into its waits, so the release below pulls the record away from a resolution
    // under way.
    for (int frame = 0; frame < 6; ++frame) engine->Step();
    DamageSystem::ReleaseAllDamage();
    DamageInfo& next = Record(*enemy, *player);
    // Bounded, so a task that never ends fails the test rather than hanging it.
    for (int frame = 0; frame < 60 && !task.IsDone(); ++frame) engine->Step();
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(Foe().Hp(), EnemyHp) << "no step after the release";
    // The stale task must not release the later record on its way out.
    EXPECT_EQ(DamageSystem::Instance().UsingCount(), 1u) << "the new draw is still in use";
    EXPECT_EQ(next.Source, enemy.get());
    next.Release();
}

}  // namespace
}  // namespace game::testing
