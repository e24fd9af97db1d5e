/*
 * Changes hp, shield, energy and gold through the setters of one hero and one enemy, and checks
 * the stored values, the run totals and the events reported. What a setter announces lands in
 * recorders of the fixture, so a test empties a recorder before the step it measures. Run totals
 * keep adding up and are compared as differences. The parameterized suite covers the death check,
 * where a revival buff may catch the fall before the hero counts as dead.
 */
#include "battle/BattleFixture.h"

namespace game::testing {
namespace {

class CharactorDataTest : public BattleTest {};

TEST_F(CharactorDataTest, HpReportsTheRequestedChangeAndClamps) {
    Foe().SetHp(3);
    TakeSeen();
    texts.clear();
    const int damageBefore = Run().TotalDamage;
    // The request from 3 to -7 is a change of -10. Hp stops at 0, yet the damage total, the text
    // and the event carry the full 10, not the 3 that were left.
    Foe().SetHp(-7);
    EXPECT_EQ(Foe().Hp(), 0);
    EXPECT_EQ(Run().TotalDamage - damageBefore, 10);
    EXPECT_EQ(texts, std::vector<std::string>{"血量-10"});
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(TakeSeen().back().What, "E Hp -10");

    Foe().SetHp(0);
    EXPECT_TRUE(TakeSeen().empty()) << "the same value does nothing";
    Foe().SetHp(-1);
    EXPECT_EQ(deaths, 2) << "lowering a dead combatant checks death again";

    Hero().SetHp(HeroHp - 5);
    texts.clear();
    // Ten points are asked for and five fit under the maximum, but the text and the event again
    // name the requested 10.
    Hero().SetHp(HeroHp + 5);
    EXPECT_EQ(Hero().Hp(), HeroHp);
    EXPECT_EQ(texts, std::vector<std::string>{"血量+10"});
    EXPECT_EQ(TakeSeen().back().What, "P Hp 10");

    Hero().CureEnable = false;
    Hero().SetHp(10);
    // The blocked gain reports nothing, so the last event is still the fall from 80 to 10.
    Hero().SetHp(20);
    EXPECT_EQ(Hero().Hp(), 10);
    EXPECT_EQ(TakeSeen().back().What, "P Hp -70") << "a blocked gain says nothing";
}

TEST_F(CharactorDataTest, ShieldEnergyAndGold) {
    Hero().SetShield(990);
    const int shieldBefore = Run().TotalShield;
    TakeSeen();
    // Shield reports what is left after clamping, unlike hp: 990 to 1005 stops at 999, so total
    // and event say 9. Setting 999 again still reports, with a change of 0.
    Hero().SetShield(1005);
    EXPECT_EQ(Hero().Shield(), 999);
    EXPECT_EQ(Run().TotalShield - shieldBefore, 9);
    EXPECT_EQ(achievements, std::vector{static_cast<int>(AchievementId::FullShield)});
    Hero().SetShield(999);
    EXPECT_EQ(TakeSeen(), (std::vector<Seen>{{0, "P Shield 9"}, {0, "P Shield 0"}}));

    Hero().SetEnergy(20);
    linkEnergy = 0;
    // 65 holds two full bars of 30, which become two link energy and leave 5. The event names the
    // raw rise, 65 - 20 = 45.
    Hero().SetEnergy(65);
    EXPECT_EQ(linkEnergy, 2);
    EXPECT_EQ(Hero().Energy(), 5);
    EXPECT_EQ(TakeSeen().back().What, "P Energy 45");
    Foe().SetEnergy(31);
    EXPECT_EQ(linkEnergy, 3) << "the enemy's energy feeds the board too";

    achievements.clear();
    Hero().SetGold(600);
    Hero().SetGold(550);
    EXPECT_EQ(achievements, std::vector<int>(2, static_cast<int>(AchievementId::RichPlayer)));
    Hero().GoldEnable = false;
    Hero().SetGold(560);
    EXPECT_EQ(Hero().Gold(), 550);
}

TEST_F(CharactorDataTest, ALeftoverEnemyShieldIsNoDamageDealt) {
    Foe().SetShield(12);
    battleEnable = false;
    const int before = Run().TotalDamage;
    Foe().SetShield(0);
    EXPECT_EQ(Run().TotalDamage, before);
}

// One fall of the hero. The buff fields are stacks, and 0 means the buff is not given.
struct ReviveCase {
    const char* Name;
    int Bandage;
    int RapidHeal;
    int Gecko;
    int MaxHp;
    int HpAfter;
    int MaxHpAfter;
    bool Dies;
};

class DeathCheckTest : public BattleTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(DeathCheckTest, RevivesOnceOrDies) {
    const ReviveCase& c = GetParam();
    // The maximum goes first because hp is clamped to it.
    Hero().SetMaxHp(c.MaxHp);
    Hero().SetHp(c.MaxHp);
    // The tail comes first, so that the bandage wins by its place in the death check alone.
    if (c.Gecko) Give(*player, "GeckoTail", c.Gecko);
    if (c.Bandage) Give(*player, "Bandage", c.Bandage);
    if (c.RapidHeal) Give(*player, "RapidHeal", c.RapidHeal);
    const int gainBefore = Run().GainMaxHp;
    Hero().SetHp(-20);
    EXPECT_EQ(Hero().Hp(), c.HpAfter);
    EXPECT_EQ(Hero().MaxHp(), c.MaxHpAfter);
    EXPECT_EQ(deaths, c.Dies ? 1 : 0);
    EXPECT_EQ(Hero().IsDeath, c.Dies);
    if (c.Bandage) {
        EXPECT_TRUE(Run().BandageUse);
        EXPECT_FALSE(player->Buff()->FindBuff("Bandage")->Enable());
    }
    if (c.Gecko && !c.Bandage) {
        EXPECT_TRUE(Run().GeckoTailUse);
        EXPECT_EQ(Run().GainMaxHp - gainBefore, c.MaxHpAfter - c.MaxHp);
    }
    if (c.Bandage && c.Gecko) return;
    // A revival is spent: the next fall is final.
    Hero().SetHp(-1);
    // The request is -1 because the floored bandage leaves the hero at 0, where asking for 0 would
    // change nothing and check no death.
    EXPECT_TRUE(Hero().IsDeath);
}

// Stacks act as percent, rounded down. 30 of 80 gives 24, and RapidHeal 50 raises that by half to
// 36. 1 of 80 gives 0 hp, which still counts as revived. The tail cuts the maximum as well: 50 of
// 81 gives 40 for both.
INSTANTIATE_TEST_SUITE_P(Revivals, DeathCheckTest,
                         ::testing::Values(ReviveCase{"BandageWithRapidHeal", 30, 50, 0, 80, 36, 80, false},
                                           ReviveCase{"BandageAlone", 30, 0, 0, 80, 24, 80, false},
                                           ReviveCase{"BandageFlooredToNothing", 1, 0, 0, 80, 0, 80, false},
                                           ReviveCase{"BandageBeforeGeckoTail", 30, 0, 50, 80, 24, 80, false},
                                           ReviveCase{"GeckoTail", 0, 0, 50, 81, 40, 40, false},
                                           ReviveCase{"NoRevival", 0, 0, 0, 80, 0, 80, true}),
                         [](const ::testing::TestParamInfo<ReviveCase>& info) { return std::string(info.param.Name); });

TEST_F(CharactorDataTest, ARevivalThatHealsIsReportedBeforeTheFall) {
    Give(*player, "Bandage", 30);
    TakeSeen();
    Hero().SetHp(0);
    // The revival runs inside the SetHp that caused the fall, so its heal and the buff change are
    // reported before the outer change of -80.
    EXPECT_EQ(TakeSeen(), (std::vector<Seen>{{0, "P Hp 24"}, {0, "P buff Bandage"}, {0, "P Hp -80"}}));
}

TEST_F(CharactorDataTest, InitializeAndChange) {
    EXPECT_EQ(player->Entity().Image(), "Player1");
    EXPECT_EQ(enemy->Entity().Image(), "Charactor1");
    EXPECT_EQ(Hero().Gold(), GameConst::StartGold);
    EXPECT_EQ(Hero().MaxEnergy(), GameConst::PlayerMaxEnergy);
    Give(*enemy, "Weak", 2);
    enemy->Change(2);
    EXPECT_EQ(enemy->Entity().Image(), "Charactor2");
    EXPECT_EQ(Foe().MaxHp(), 30);
    EXPECT_EQ(enemy->Buff()->FindBuff("Weak"), nullptr) << "the old enemy's buffs go";
    ASSERT_NE(enemy->Buff()->FindBuff("Thorns"), nullptr) << "innate buffs up to the first empty name";
    EXPECT_EQ(enemy->Buff()->FindBuff("Thorns")->StackCount(), 2);
}

}  // namespace
}  // namespace game::testing
