/*
 * Checks the buff model: its pools, the row checker, the class registry, level scaling and stack
 * limits, trigger gating, countdown and the editor's selection. Pools are keyed by row ID and hand
 * back released instances with their UID but fresh level, stacks and CD. An instance may sit in
 * its pool at most once, so some tests count a pool's size after a release that could come twice.
 */
#include "battle/BattleFixture.h"
#include "buffs/BuffRowRules.h"

namespace game::testing {
namespace {

class BuffModelTest : public BattleTest {};

TEST_F(BuffModelTest, PoolsReuseInstancesWithTheirUid) {
    BuffBase* a = Buffs().CollectBuff("Poison", 1, 1);
    BuffBase* b = Buffs().CollectBuff("Poison", 1, 1);
    BuffBase* c = Buffs().CollectBuff("Poison", 1, 1);
    EXPECT_EQ(b->UID(), a->UID() + 1);
    EXPECT_EQ(c->UID(), b->UID() + 1);
    b->Release();
    // The second release must be refused with an error; otherwise two later draws could share one
    // instance.
    b->Release();
    EXPECT_EQ(Buffs().BuffPool.at(1).size(), 1u) << "never twice in a pool";
    EXPECT_EQ(TakeErrors().size(), 1u);
    BuffBase* again = Buffs().CollectBuff("Poison", 2, 7);
    EXPECT_EQ(again, b);
    EXPECT_EQ(again->Level(), 2);
    EXPECT_EQ(again->StackCount(), 7);
    EXPECT_EQ(again->CD(), 7) << "row CD 0 follows the stacks";
    EXPECT_EQ(Buffs().CollectBuff("Nonesuch", 1, 1), nullptr);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"no buff Nonesuch"});
}

TEST_F(BuffModelTest, TheRowCheckerNamesEveryRowThatCannotWork) {
    EXPECT_EQ(loadErrors, std::vector<std::string>{"buff 97 (ProbeOdd): priority 11 is not between 0 and 10"});
    ConfigManager& config = ConfigManager::Instance();
    // The fixture's rows go first, so that the messages below stem from these rows alone.
    config.Buff.Clear();
    config.Equip.Clear();
    ASSERT_TRUE(config.StoreTable("Buff", BuffTable({
        {1, "Poison", 0, EBuffTriggerType::OnBattle, EBuffStackType::Disable},
        {2, "Weak", 0, EBuffTriggerType::OnTurnStart},
        {3, "ExtraHarm", 0, EBuffTriggerType::OnBattle, EBuffStackType::Enable, BuffConfig::OutlivesBattleCD},
        {4, "Life", 0, EBuffTriggerType::OnBattle, EBuffStackType::Enable, 0},
        {5, "Thorns", 0, EBuffTriggerType::OnBattle, EBuffStackType::Enable, 0, {1}},
        {6, "Bloodthirsty", 0, EBuffTriggerType::OnLink},
        {9, "Safety", 0, EBuffTriggerType::OnLink, EBuffStackType::Disable, -1, {0, 5}},
    })));
    ASSERT_TRUE(config.StoreTable("Equip", R"({"Value":[{"ID":7,"BuffType":"Life","BuffStack":0},{"ID":8,"BuffType":"Gone"}]})"));
    // Messages from the buff rows come before those found through the equipment. Thorns has its
    // value and draws no message. Life is reported only because equipment 7 gives it while its CD
    // is 0, and Safety for its first value, 0, not for the 5 after it.
    EXPECT_EQ(BuffRowRules::Check(config), (std::vector<std::string>{
        "buff 1 (Poison): stacking 0 does not work",
        "buff 1 (Poison): trigger 0 lets previews change the state",
        "buff 2 (Weak): needs 1 values, the row has 0 (0 upgrade values)",
        "buff 2 (Weak): trigger 3 does not work",
        "buff 3 (ExtraHarm): CD -2 does not work",
        "buff 6 (Bloodthirsty): gives SuckBlood, which has no row",
        "buff 9 (Safety): value 0 must be at least 1",
        "buff 4 (Life): given by equipment 7, so it must be of the equipment type with CD -2",
        "equipment 7: at least 1 stack is needed",
        "equipment 8: no buff Gone",
    }));
}

TEST_F(BuffModelTest, EveryRowHasAClassButTempPowerIsNoStem) {
    EXPECT_TRUE(Buffs().RowsWithoutClass().empty());
    EXPECT_FALSE(BuffModel::Registry().Contains("TempPower"));
    EXPECT_EQ(Buffs().BuffPool.size(), TestBuffRows().size());
}

TEST_F(BuffModelTest, ValuesScaleByLevelAndStacksAreCapped) {
    BuffBase* scaled = Give(*player, "ProbeScaled", 600, 3);
    EXPECT_EQ(scaled->GetValue(0), 5);
    EXPECT_EQ(scaled->GetValue(1), 20);
    // Index 2 lies past the row's values: the result is 0 and an error is logged.
    EXPECT_EQ(scaled->GetValue(2), 0);
    EXPECT_EQ(TakeErrors().size(), 1u) << "a short row is a table error";
    // 600 + 500 would be 1100, so the cap applies.
    scaled->Stack(500);
    EXPECT_EQ(scaled->StackCount(), BuffBase::MaxStack);

    BuffBase* flat = Give(*player, "ProbeDisable", 600);
    TakeSeen();
    flat->Stack(500);
    EXPECT_EQ(flat->StackCount(), 600);
    EXPECT_EQ(TakeSeen().size(), 1u) << "the change event comes even when nothing was added";

    BuffBase* three = Give(*player, "Probe", 3);
    // Reaching 0 stacks sends the buff back to its pool at once.
    three->Stack(-3);
    EXPECT_TRUE(three->Pooled());
}

TEST_F(BuffModelTest, TheTriggerGateAndTheCountdown) {
    std::string seen;
    ProbeBuff::OnPass = [&](ProbeBuff& probe, char, DamageInfo&) { seen += probe.Stem() == "ProbeCountdown" ? 'c' : 'p'; };
    BuffBase* countdown = Give(*player, "ProbeCountdown", 1);
    Give(*player, "Probe", 1);
    for (EBuffTriggerType trigger : {EBuffTriggerType::OnLink, EBuffTriggerType::OnTurnStart}) {
        DamageInfo& record = Record(*player, *enemy, trigger);
        player->DamageBeginFilter(record);
        record.Release();
    }
    // The link yields only p, the turn start c and then p.
    EXPECT_EQ(seen, "pcp") << "a turn-start buff sees no link; the older acts first";

    DamageInfo& turnEnd = Record(*player, *enemy, EBuffTriggerType::OnTurnEnd);
    player->DamageBeginFilter(turnEnd);
    EXPECT_EQ(countdown->CD(), 1);
    Give(*player, "ProbeCountdown", 4);
    EXPECT_EQ(countdown->CD(), 1) << "a merge does not restart the countdown";
    // At CD 1 the sweep passes it by; the second turn end brings it to 0 and the next sweep takes
    // it.
    player->Buff()->ClearDisableBuff();
    EXPECT_FALSE(countdown->Pooled());
    player->DamageBeginFilter(turnEnd);
    player->Buff()->ClearDisableBuff();
    EXPECT_TRUE(countdown->Pooled());
    turnEnd.Release();
}

TEST_F(BuffModelTest, TheEditorHandsItsChoiceOverOnce) {
    Buffs().ToggleEditBuff(16);
    Buffs().ToggleEditBuff(8);
    Buffs().ToggleEditBuff(8);
    ASSERT_EQ(Buffs().EditBuffSelect.size(), 1u);
    EXPECT_EQ(Buffs().BuffPool.at(8).size(), 1u) << "chosen again, it goes back";
    // 4 stacks here and the 2 the enemy has give 6 after the hand-over.
    Buffs().EditBuffSelect.begin()->second->SetStackCount(4);
    Give(*enemy, "Thorns", 2);
    Buffs().GiveEditBuffs(*enemy);
    EXPECT_EQ(enemy->Buff()->FindBuff("Thorns")->StackCount(), 6);
    EXPECT_TRUE(Buffs().EditBuffSelect.empty());
    EXPECT_EQ(Buffs().BuffPool.at(16).size(), 1u) << "the merged instance sits in its pool once";
    // The selection is empty after the hand-over, so clearing it must not pool the merged instance
    // again.
    Buffs().ClearEditBuffSelect();
    EXPECT_EQ(Buffs().BuffPool.at(16).size(), 1u);
    EXPECT_EQ(Buffs().GetBuffConfig(404), nullptr);
}

}  // namespace
}  // namespace game::testing
