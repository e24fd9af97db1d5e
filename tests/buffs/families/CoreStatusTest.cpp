/*
 * Checks how the basic statuses change a blow, tick down, and take back what they lent to attack
 * or maximum health. A test gives statuses to the player or the enemy, builds a damage record
 * between them and sends it one of three ways: a preview through ResolvePreDamage, the filters
 * called by hand, or Resolve where health itself is checked. Records sent the first two ways are
 * released by the test after its last read; those handed to Resolve are not released here. Side
 * effects are read from fixture members such as achievements, texts, disabled and linkEnergy.
 */
#include "battle/BattleFixture.h"
#include "battle/resolution/Percent.h"

namespace game::testing {
namespace {

class CoreStatusTest : public BattleTest {
protected:
    /// A record of the hero against the enemy, run through the passes as a preview or for real.
    struct Outcome {
        int EndDamage;
        int HpDamage;
        int Shield;
        int ReboundDamage;
    };
    // A preview leaves the order of the filters to ResolvePreDamage. The real branch calls them
    // itself: the source shapes the blow, the target answers it, then the source sees what comes
    // back. Resolve is not called, so tests read the record's amounts and not the loss of health.
    Outcome Passes(Charactor& source, Charactor& target, bool preview, int endDamage, int shield = 0,
                   EBuffTriggerType trigger = EBuffTriggerType::OnBattle) {
        DamageInfo& record = Record(source, target, trigger);
        record.EndDamage = record.OriginalDamage = endDamage;
        record.Shield = shield;
        // Marks the record as an attack even when endDamage is 0 and the case is about shield. No
        // LinkCount is set.
        record.LinkBlockType = EBlockType::Attack;
        if (preview) {
            record.ResolvePreDamage();
        } else {
            source.DamageBeginFilter(record);
            target.DamageHurtFilter(record);
            source.DamageBackFilter(record);
        }
        // The amounts are copied out before Release, because the record is no longer the test's to
        // read after that call.
        const Outcome outcome{record.EndDamage, record.HpDamage, record.Shield, record.ReboundDamage};
        record.Release();
        return outcome;
    }
};

TEST_F(CoreStatusTest, PoisonTicksDownAndIsGone) {
    Give(*enemy, "Poison", 3);
    std::vector<int> ticks;
    // Poison deals its current stacks and then loses one, so 3 stacks give 3, 2 and 1. The fourth
    // turn is there to show 0 once the buff is gone.
    for (int turn = 0; turn < 4; ++turn) {
        DamageInfo& record = Record(*enemy, *player, EBuffTriggerType::OnTurnStart);
        enemy->DamageBeginFilter(record);
        ticks.push_back(record.PoisonDamage);
        record.Release();
    }
    EXPECT_EQ(ticks, (std::vector{3, 2, 1, 0}));
    EXPECT_EQ(enemy->Buff()->FindBuff("Poison"), nullptr);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "中毒+3"), texts.end());
}

TEST_F(CoreStatusTest, PoisonAndBleedAchievementsOnlyForAnEnemy) {
    // The enemy goes from 98 to 99 stacks of each status and exactly one entry per status is
    // expected: 11 for poison, then 19 for bleed. The player passes through 99 and 100 stacks of
    // poison and adds nothing.
    Give(*enemy, "Poison", 98);
    Give(*enemy, "Poison", 1);
    Give(*player, "Poison", 99);
    Give(*player, "Poison", 1);
    Give(*enemy, "Bleed", 98);
    Give(*enemy, "Bleed", 1);
    EXPECT_EQ(achievements, (std::vector{11, 19}));
}

TEST_F(CoreStatusTest, PoisonAndBleedHurtTheirHolderInARealResolution) {
    Give(*enemy, "Poison", 2);
    Give(*enemy, "Bleed", 3);
    DamageInfo& record = Record(*enemy, *player, EBuffTriggerType::OnTurnStart);
    Resolve(record);
    EXPECT_EQ(Foe().Hp(), EnemyHp - 2 - 3);
    EXPECT_EQ(enemy->Buff()->FindBuff("Poison")->StackCount(), 1);
    EXPECT_EQ(enemy->Buff()->FindBuff("Bleed")->StackCount(), 2);

    // This record is built without the turn-start trigger. Both statuses are still held, with 1
    // and 2 stacks, so a sum of 0 shows that the trigger keeps them out and not that they have run
    // out.
    DamageInfo& preview = Record(*enemy, *player);
    preview.ResolvePreDamage();
    EXPECT_EQ(preview.PoisonDamage + preview.SelfDamage, 0) << "turn-start rows keep previews away";
    preview.Release();
}

struct ScaleCase {
    const char* Name;
    const char* SourceBuff;
    const char* TargetBuff;
    // One count serves whichever side gets a buff, and it may be negative, as for lost strength.
    int Stacks;
    int EndDamage;
    int Shield;
    int RealEnd;
    int PreviewEnd;
    int RealShield;
};

class ScalingStatusTest : public CoreStatusTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScalingStatusTest, RealAndPreview) {
    const ScaleCase& c = GetParam();
    // The dereference looks at the first character of the stem to decide whether that side gets a
    // buff, so a case must not hold a null pointer here.
    if (*c.SourceBuff) Give(*player, c.SourceBuff, c.Stacks);
    if (*c.TargetBuff) Give(*enemy, c.TargetBuff, c.Stacks);
    // The preview runs first on the same buffs as the real pass. If it used up a stack, the real
    // amounts after it would come out wrong.
    const Outcome preview = Passes(*player, *enemy, true, c.EndDamage, c.Shield);
    const Outcome real = Passes(*player, *enemy, false, c.EndDamage, c.Shield);
    EXPECT_EQ(real.EndDamage, c.RealEnd);
    EXPECT_EQ(preview.EndDamage, c.PreviewEnd);
    EXPECT_EQ(real.Shield, c.RealShield);
    // The preview's shield is held to the real value, so a case has no separate number for it;
    // only EndDamage may differ between the two.
    EXPECT_EQ(preview.Shield, c.RealShield);
}

// Fractions are cut off: Weak makes 13 × 0.75 = 9.75 into 9, Fragile makes 7 / 2 into 3, Hard
// makes 11 / 2 into 5. HarmMore adds half the blow per stack, 10 to 15 to 20, while its preview is
// expected one stack behind, at 10 and 15. GoogleTest builds test names from the first field, so
// names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Statuses, ScalingStatusTest,
    ::testing::Values(ScaleCase{"WeakQuarter", "Weak", "", 1, 13, 0, 9, 9, 0},
                      ScaleCase{"FragileHalf", "Fragile", "", 1, 0, 7, 0, 0, 3},
                      ScaleCase{"VulnerableEnemy", "", "HarmMore", 1, 10, 0, 15, 10, 0},
                      ScaleCase{"VulnerableTwice", "", "HarmMore", 2, 10, 0, 20, 15, 0},
                      ScaleCase{"Strength", "ExtraHarm", "", 2, 10, 0, 12, 12, 0},
                      ScaleCase{"NegativeStrength", "ExtraHarm", "", -2, 10, 0, 8, 8, 0},
                      ScaleCase{"HardHalves", "", "Hard", 1, 11, 0, 5, 5, 0},
                      ScaleCase{"GhostTakesNothingButPreviewsShow", "", "Ghost", 1, 10, 0, 0, 10, 0},
                      ScaleCase{"Dexterity", "ShieldBonus", "", 3, 0, 4, 0, 0, 7}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.Name); });

TEST_F(CoreStatusTest, WeakFloorsInSinglePrecision) {
    BuffBase* weak = Give(*player, "Weak", 1);
    ASSERT_EQ(weak->GetValue(0), 25);
    EXPECT_EQ(Percent::FloorScale(41, 100), 58) << "0.59f × 100 is just below 59";
    // A quarter off 10 leaves 7.5, which is floored to 7.
    EXPECT_EQ(Passes(*player, *enemy, false, 10).EndDamage, 7);
}

TEST_F(CoreStatusTest, PummelAndStrongShapeVulnerability) {
    // One stack of HarmMore adds 50%. Pummel 50 on the attacker raises that bonus by half to 75%,
    // giving 17.5; Strong 50 on the vulnerable side halves it to 25%, giving 12.5. These results
    // round up, unlike Weak's.
    Give(*enemy, "HarmMore", 1);
    Give(*player, "Pummel", 50);
    EXPECT_EQ(Passes(*player, *enemy, false, 10).EndDamage, 18) << "the ceiling of 17.5";
    Give(*player, "HarmMore", 1);
    Give(*player, "Strong", 50);
    EXPECT_EQ(Passes(*enemy, *player, false, 10).EndDamage, 13) << "the ceiling of 12.5";
}

TEST_F(CoreStatusTest, StatusesCountDownOnTheirTurnRecords) {
    Give(*player, "Weak", 2);
    Give(*player, "Hard", 1);
    // Weak loses a stack on its holder's turn-end record, while Hard's single stack outlasts that
    // record and goes at the next turn start.
    Passes(*player, *enemy, false, 10, 0, EBuffTriggerType::OnTurnEnd);
    EXPECT_EQ(player->Buff()->FindBuff("Weak")->StackCount(), 1);
    EXPECT_NE(player->Buff()->FindBuff("Hard"), nullptr);
    Passes(*player, *enemy, false, 10, 0, EBuffTriggerType::OnTurnStart);
    EXPECT_EQ(player->Buff()->FindBuff("Hard"), nullptr);
}

TEST_F(CoreStatusTest, ThornsAndGhostMeetInTheBackPass) {
    Give(*enemy, "Thorns", 3);
    EXPECT_EQ(Passes(*player, *enemy, false, 10).ReboundDamage, 3);
    EXPECT_EQ(Passes(*player, *enemy, true, 10).ReboundDamage, 0) << "no thorns in a preview";
    // Here the attacker holds Ghost, so the blow still meets the thorns, but the 3 that would come
    // back to the attacker is wiped out.
    Give(*player, "Ghost", 1);
    EXPECT_EQ(Passes(*player, *enemy, false, 10).ReboundDamage, 0);
}

// The heal is 6 and the foe's shield 4. At level 1 the shield soaks up 4 and 2 reach health; at
// level 2 all 6 reach health and the shield keeps its 4.
TEST_F(CoreStatusTest, BaptismTurnsTheHoldersHealsIntoBlowsAtItsFoe) {
    const struct {
        const char* What;
        int Level;
        bool AtItself;
        int FoeHp;
        int FoeShield;
    } cases[] = {
        {"a heal strikes the shield first", 1, false, EnemyHp - 2, 0},
        {"from level 2 it passes the shield", 2, false, EnemyHp - 6, 4},
        {"a heal aimed at itself strikes no one", 1, true, EnemyHp, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Health and shield are set anew and the buff is deleted at the end of each round, so
        // neither damage nor stacks carry over into the next case.
        Foe().SetHp(EnemyHp);
        Foe().SetShield(4);
        Hero().SetHp(HeroHp - 20);
        BuffBase* baptism = Give(*player, "Baptism", 1, c.Level);
        DamageInfo& heal = Record(*player, c.AtItself ? *player : *enemy);
        heal.Cure = 6;
        Resolve(heal);
        EXPECT_EQ(Hero().Hp(), HeroHp - 14) << "the heal itself is whole";
        EXPECT_EQ(Foe().Hp(), c.FoeHp);
        EXPECT_EQ(Foe().Shield(), c.FoeShield);
        player->Buff()->DeleteBuff(baptism);
    }
    DamageInfo& plain = Record(*player, *enemy);
    plain.EndDamage = plain.OriginalDamage = 3;
    Give(*player, "Baptism", 1);
    // Without a shield the whole blow of 3 must show in health. The foe starts from EnemyHp
    // because the last case in the table leaves it unhurt.
    Foe().SetShield(0);
    Resolve(plain);
    EXPECT_EQ(Foe().Hp(), EnemyHp - 3) << "a record without a heal gains nothing";
}

TEST_F(CoreStatusTest, GingerWardsOffWeaknessWithoutARefresh) {
    Give(*enemy, "Ginger", 1);
    // Reset after Ginger is given, so that only refreshes caused by the warded-off Weak would be
    // counted.
    previewRefreshes = 0;
    Give(*enemy, "Weak", 2);
    EXPECT_EQ(enemy->Buff()->FindBuff("Weak"), nullptr);
    EXPECT_EQ(previewRefreshes, 0);
    Give(*player, "Weak", 2);
    Give(*enemy, "Weak", 0);
    EXPECT_NE(player->Buff()->FindBuff("Weak"), nullptr);
}

TEST_F(CoreStatusTest, StrengthStackedBackToZeroIsRemoved) {
    BuffBase* strength = Give(*player, "ExtraHarm", -2);
    Give(*player, "ExtraHarm", 2);
    // The pointer is read before the next Give, since a pooled buff may be handed out again for
    // the new strength.
    EXPECT_TRUE(strength->Pooled());
    Give(*player, "ExtraHarm", 40);
    EXPECT_TRUE(achievements.empty());
    Give(*player, "ExtraHarm", 10);
    EXPECT_EQ(achievements, std::vector{17}) << "reaching 50 strength";
}

TEST_F(CoreStatusTest, TemporaryAttackGivesBackExactlyWhatItAdded) {
    const int start = Hero().Attack();
    BuffBase* temp = Give(*player, "TempAttack", 3);
    Give(*player, "TempAttack", 2);
    EXPECT_EQ(Hero().Attack(), start + 5);
    temp->ClearStack();
    EXPECT_EQ(Hero().Attack(), start) << "cleared stacks still take their attack back";

    // The second gift would go over the cap. Attack must follow the stacks actually held, or
    // removal would take back a different amount from what was added.
    temp = Give(*player, "TempAttack", 998);
    Give(*player, "TempAttack", 5);
    EXPECT_EQ(Hero().Attack(), start + BuffBase::MaxStack) << "only the stacks under the cap count";
    player->Buff()->DisperseBuff();
    player->Buff()->ClearCurBattleBuff();
    EXPECT_EQ(Hero().Attack(), start);

    // Queued stacks change only the count until the buff is attached.
    DamageInfo& record = Record(*player, *enemy, EBuffTriggerType::OnLink);
    record.AddSSBuff("TempAttack", 2, 1);
    record.AddSSBuff("TempAttack", 1, 1);
    EXPECT_EQ(Hero().Attack(), start);
    record.AddDestroyBlock(EBlockType::Attack, 1);
    Resolve(record);
    EXPECT_EQ(Hero().Attack(), start + 3);
    // The 3 gained attack now counts in a new preview: two attack blocks deal twice the raised
    // attack.
    DamageInfo& preview = Record(*player, *enemy);
    preview.AddDestroyBlock(EBlockType::Attack, 2);
    preview.ResolvePreDamage();
    EXPECT_EQ(preview.EndDamage, 2 * (start + 3));
    preview.Release();
}

TEST_F(CoreStatusTest, MuscleLastsOnePassAndNeverOutlivesItsBuff) {
    const int start = Hero().Attack();
    Give(*player, "Muscle", 4);
    EXPECT_EQ(Hero().Attack(), start + 4);
    Passes(*player, *enemy, false, 0, 0, EBuffTriggerType::OnTurnStart);
    EXPECT_EQ(Hero().Attack(), start);
    EXPECT_EQ(player->Buff()->FindBuff("Muscle"), nullptr);
    // The second Muscle never gets its turn-start pass, so the removal itself has to undo the
    // attack.
    Give(*player, "Muscle", 4);
    player->Buff()->ClearAllBuff();
    EXPECT_EQ(Hero().Attack(), start) << "removed before its pass, it still gives the attack back";
}

TEST_F(CoreStatusTest, LifeRaisesMaximumHpWhileHeld) {
    Hero().SetHp(30);
    Hero().SetMaxHp(40);
    const int gain = Run().GainMaxHp;
    BuffBase* life = Give(*player, "Life", 5);
    EXPECT_EQ(Hero().Hp(), 35);
    EXPECT_EQ(Hero().MaxHp(), 45);
    EXPECT_EQ(Run().GainMaxHp, gain) << "equipment gives it again when a run goes on, so the run counts none of it";
    player->Buff()->DeleteBuff(life);
    // Current health keeps the 5 it gained because 35 still fits under the restored maximum of 40.
    EXPECT_EQ(Hero().Hp(), 35);
    EXPECT_EQ(Hero().MaxHp(), 40);
    EXPECT_EQ(Run().GainMaxHp, gain);
}

TEST_F(CoreStatusTest, BlindAndDisarmFreeAttackBlocksWhenTheLastEnds) {
    BuffBase* blind = Give(*player, "Blind", 1);
    Give(*player, "Disarm", 1);
    // Two buffs ban the same block type, yet the list holds it once. The type may be freed only
    // when no ban is left, not when the first one ends.
    EXPECT_EQ(disabled, std::vector{EBlockType::Attack});
    player->Buff()->DeleteBuff(blind);
    EXPECT_EQ(disabled, std::vector{EBlockType::Attack}) << "one ban is still held";
    Passes(*player, *enemy, false, 0, 0, EBuffTriggerType::OnTurnEnd);
    player->Buff()->ClearDisableBuff();
    EXPECT_TRUE(disabled.empty());
}

TEST_F(CoreStatusTest, SmallerStatuses) {
    Give(*enemy, "SuckBlood", 50);
    DamageInfo& bite = Record(*enemy, *player);
    bite.EndDamage = 11;
    bite.LinkBlockType = EBlockType::Attack;
    // Only damage beyond the shield feeds the theft: 11 - 3 = 8, and half of that is 4.
    Hero().SetShield(3);
    enemy->DamageBeginFilter(bite);
    EXPECT_EQ(bite.StolenHp, 4);
    bite.Release();

    Give(*player, "Iron", 2);
    Give(*player, "TempShield", 3);
    Give(*player, "DelayPoint", 2);
    DamageInfo& turn = Record(*player, *enemy, EBuffTriggerType::OnTurnStart);
    player->DamageBeginFilter(turn);
    // Iron gives 2 for each of its 2 stacks and TempShield adds its 3 stacks, 7 in all. TempShield
    // and DelayPoint are spent by this one record.
    EXPECT_EQ(turn.Shield, 2 * 2 + 3);
    EXPECT_EQ(linkEnergy, 2 * 2);
    EXPECT_EQ(player->Buff()->FindBuff("TempShield"), nullptr);
    EXPECT_EQ(player->Buff()->FindBuff("DelayPoint"), nullptr);
    turn.Release();

    BuffBase* noCure = Give(*player, "NoCure", 1);
    // Lowering health still works under NoCure; only the rise from 10 to 20 is refused. The same
    // call succeeds once the buff is deleted.
    Hero().SetHp(10);
    Hero().SetHp(20);
    EXPECT_EQ(Hero().Hp(), 10);
    player->Buff()->DeleteBuff(noCure);
    Hero().SetHp(20);
    EXPECT_EQ(Hero().Hp(), 20);
}

}  // namespace
}  // namespace game::testing
