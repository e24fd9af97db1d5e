/*
 * Checks how damage records are drawn, returned and reused, and how the buffs queued on them merge
 * and reach both combatants. A record comes from Record, is filled, and goes back through Release,
 * ReleaseAllDamage or its own resolution; buffs still queued when it is released return to their
 * pools.
 */
#include "battle/BattleFixture.h"

namespace game::testing {
namespace {

class DamageSystemTest : public BattleTest {};

TEST_F(DamageSystemTest, ReusesTheOldestIdleRecordOnlyOnceThreeAreIdle) {
    DamageInfo& a = Record(*player, *enemy);
    DamageInfo& b = Record(*player, *enemy);
    DamageInfo& c = Record(*player, *enemy);
    EXPECT_EQ((std::vector{a.ID, b.ID, c.ID}), (std::vector{0, 1, 2}));
    a.Release();
    b.Release();
    // Two idle records are not enough, so a fourth one is made with ID 3. Releasing c makes three
    // idle, and the next draw takes ID 0, the one idle longest.
    EXPECT_EQ(Record(*player, *enemy).ID, 3);
    c.Release();
    DamageInfo& reused = Record(*enemy, *player, EBuffTriggerType::OnTurnEnd);
    EXPECT_EQ(reused.ID, 0);
    EXPECT_EQ(reused.Source, enemy.get());
    EXPECT_EQ(reused.TriggerType, EBuffTriggerType::OnTurnEnd);
}

TEST_F(DamageSystemTest, ASecondReleaseChangesNothing) {
    DamageInfo& record = Record(*player, *enemy);
    DamageSystem::ReleaseAllDamage();
    EXPECT_EQ(DamageSystem::Instance().IdleCount(), 1u);
    record.Release();
    record.Release();
    EXPECT_EQ(DamageSystem::Instance().IdleCount(), 1u);
    EXPECT_TRUE(record.Enable);
}

TEST_F(DamageSystemTest, QueuesMergeByStemAndKeepTheFirstLevel) {
    DamageInfo& record = Record(*player, *enemy);
    // 2 and 3 stacks merge to 5, while the level stays 1 from the first call; the unknown stem
    // only logs an error.
    record.AddSTBuff("Poison", 2, 1);
    record.AddSTBuff("Poison", 3, 2);
    record.AddSTBuff("Nonesuch", 1, 1);
    ASSERT_EQ(record.STBuffs.size(), 1u);
    BuffBase* poison = record.STBuffs.begin()->second;
    EXPECT_EQ(poison->StackCount(), 5);
    EXPECT_EQ(poison->Level(), 1);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"no buff Nonesuch"});

    record.Release();
    EXPECT_TRUE(poison->Pooled()) << "a dropped queue gives its buffs back";
    DamageInfo& again = Record(*player, *enemy);
    EXPECT_TRUE(again.STBuffs.empty());
    EXPECT_EQ(again.EndDamage, 0);
    EXPECT_FALSE(again.PreDamage);
}

TEST_F(DamageSystemTest, QueuedBuffsReachTheirGroupsInQueueOrder) {
    DamageInfo& record = Record(*player, *enemy, EBuffTriggerType::OnLink);
    record.AddTTBuff("TempAttack", 1, 1);
    record.AddTSBuff("Weak", 1, 1);
    record.AddSTBuff("Poison", 2, 1);
    record.AddSTBuff("Bleed", 1, 1);
    record.AddSSBuff("ExtraHarm", 1, 1);
    TakeSeen();
    Resolve(record);
    std::vector<std::string> order;
    for (const Seen& seen : TakeSeen())
        if (seen.What.find(" buff ") != std::string::npos) order.push_back(seen.What);
    // The groups go source to source, source to target, target to source, target to target, the
    // reverse of how they were filled above. Within one group Poison stays ahead of Bleed, as
    // added.
    EXPECT_EQ(order, (std::vector<std::string>{"P buff ExtraHarm", "E buff Poison", "E buff Bleed", "P buff Weak",
                                               "E buff TempAttack"}));
    EXPECT_EQ(enemy->Buff()->FindBuff("Poison")->Source(), player.get());
    EXPECT_EQ(player->Buff()->FindBuff("Weak")->Source(), enemy.get());
}

}  // namespace
}  // namespace game::testing
