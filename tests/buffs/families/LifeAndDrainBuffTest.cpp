// The buffs that heal, move maximum HP or drain: what each adds to one record of the hero that
// holds it, the maximum HP given up and given back, the rewards for kills and what the run keeps
// of every maximum-HP change.

#include "battle/BattleFixture.h"

#include <optional>

namespace game::testing {
namespace {

using T = EBuffTriggerType;
using S = EBuffStackType;

// Two rows share the stem WaitKill and several the stem Life, so a stem does not say which row is
// meant. These ids go to GiveRow, which picks the row by number.
constexpr int OnBattleWaitKill = 1690;
constexpr int RunLife = 1691;
constexpr int BattleLife = 1692;
constexpr int EquipLife = 17;

class LifeAndDrainBuffTest : public BattleTest {
protected:
    // The second value list of Danger holds what a level adds: 25 at level 1 becomes 25 + 25 = 50
    // at level 2, while its other value stays at 10. The two WaitKill rows differ in their trigger
    // and the two Life rows in their CD, and the tests below turn on those differences.
    std::vector<Row> FamilyRows() const override {
        return {
            {1621, "BattleBless", 1, T::OnTurnStart},
            {1622, "BattleEndCure", 1, T::OnBattleEnd},
            {1623, "Belief", 1, T::OnLink, S::Disable, -1, {4, 20}},
            {1624, "Bloodthirsty", 4, T::OnLink},
            {1625, "BraveHeart", 0, T::OnBattleStart, S::Disable, -1, {10}},
            {1626, "CompleteCure", 1, T::OnBattle, S::Disable, -1, {5}},
            {1627, "Courage", 1, T::OnTurnStart},
            {1628, "Danger", 4, T::OnBattle, S::Disable, -1, {25, 10}, 0, {25, 0}},
            {1629, "DeathHarvest", 4, T::OnLink},
            {1630, "EvilBelief", 1, T::OnLink},
            {1631, "Feast", 5},
            {1632, "GoodCharm", 1, T::OnLink},
            {1633, "KillGainMaxHp", 0, T::OnBattle, S::Disable, -1, {3}},
            {1634, "Meat", 1, T::OnTurnStart, S::Disable, -1, {30, 5}},
            {1635, "PoisonKill", 0, T::OnBattle, S::Disable, -1},
            {1636, "Safety", 1, T::OnLink, S::Disable, -1, {4, 6}},
            {1637, "ThirdAttackHeal", 4, T::OnBattle, S::Enable, -1, {4}},
            {1638, "TimeTravel", 1, T::OnTurnEnd, S::Disable, 3},
            {1639, "Unfear", 1, T::OnTurnStart},
            {OnBattleWaitKill, "WaitKill", 0, T::OnBattle, S::Enable, 0, {0, 5}},
            {1640, "WaitKill", 0, T::OnTurnEnd, S::Enable, 0, {0, 5}},
            {RunLife, "Life", 2, T::OnBattle, S::Enable, BuffConfig::OutlivesBattleCD},
            {BattleLife, "Life", 2, T::OnBattle, S::Enable, -1},
        };
    }

public:
    using BattleTest::Foe;
    using BattleTest::Give;
    using BattleTest::Hero;

    /// The healing and drain a record of the hero ends its passes with.
    struct Healing {
        int Cure = 0, StolenHp = 0;
        bool operator==(const Healing&) const = default;
    };
    // Sends one record of the hero through the passes and reports what it ended with. The link,
    // the destroyed blocks and the damage are all in place before Passes runs, because the buffs
    // judge the record as they find it.
    Healing Heal(T trigger, EBlockType link = EBlockType::None, int count = 0,
                std::vector<std::pair<EBlockType, int>> blocks = {}, int endDamage = 0, bool preview = false) {
        DamageInfo& record = Record(*player, *enemy, trigger);
        record.LinkBlockType = link;
        record.LinkCount = count;
        for (auto [type, n] : blocks) record.AddDestroyBlock(type, n);
        record.EndDamage = endDamage;
        Passes(record, preview);
        // Copied out before Release, after which the record is no longer this function's to read.
        const Healing out{record.Cure, record.StolenHp};
        record.Release();
        return out;
    }
    // A missing buff and one held with no stacks both read as 0, so a 0 here does not prove that
    // the buff is gone.
    int Held(const char* stem) {
        BuffBase* buff = player->Buff()->FindBuff(stem);
        return buff ? buff->StackCount() : 0;
    }
    // The hero is passed both times to AddBuff, so the buff is the hero's own and not one the
    // enemy put on it.
    BuffBase* GiveRow(int id, int stacks, int level = 1) {
        BuffBase* buff = Buffs().CollectBuff(id, level, stacks);
        player->Buff()->AddBuff(buff, player.get(), player.get());
        return buff;
    }
    /// The hero's blow that takes all the enemy's health, resolved to its end.
    void KillingBlow() {
        DamageInfo& record = Record(*player, *enemy);
        record.LinkBlockType = EBlockType::Attack;
        // The damage is read from the enemy's health at this moment, so the blow kills however
        // much the test took away before.
        record.HpDamage = Foe().Hp();
        Resolve(record);
    }
};

// GoogleTest prints the two numbers of a failed comparison through this operator. It has to stay
// in the namespace of the type to be found.
std::ostream& operator<<(std::ostream& out, const LifeAndDrainBuffTest::Healing& h) {
    return out << "cure " << h.Cure << " stolen " << h.StolenHp;
}

struct HealCase {
    const char* Name;
    const char* Stem;
    int Stacks;
    // Runs after the buff is given and before the record is made, so it can set shields, health or
    // the enemy's type but cannot affect what the buff does on being attached.
    std::function<void(LifeAndDrainBuffTest&)> Before;
    std::function<LifeAndDrainBuffTest::Healing(LifeAndDrainBuffTest&)> Act;
    LifeAndDrainBuffTest::Healing Want;
    /// Stacks left (0: gone); unchecked when empty.
    std::optional<int> Left = {};
};

class HealCaseTest : public LifeAndDrainBuffTest, public ::testing::WithParamInterface<HealCase> {};

TEST_P(HealCaseTest, OneRecord) {
    const HealCase& c = GetParam();
    Give(*player, c.Stem, c.Stacks);
    if (c.Before) c.Before(*this);
    EXPECT_EQ(c.Act(*this), c.Want);
    // An empty Left skips the check, while a Left of 0 demands that the stacks are used up. The
    // test is on the optional, not on the number inside it.
    if (c.Left) EXPECT_EQ(Held(c.Stem), *c.Left);
}

using B = EBlockType;
using Test = LifeAndDrainBuffTest;

auto Turn(Test& t) { return t.Heal(T::OnTurnStart); }
// Of the four destroyed blocks the two Wound and the one Web count as dirt and the Attack block
// does not. That makes 3, so EvilBelief with 2 stacks heals 2 × 3 = 6 and GoodCharm heals 3 even
// with 5 stacks.
auto Dirt(Test& t) { return t.Heal(T::OnLink, B::Wound, 3, {{B::Wound, 2}, {B::Attack, 1}, {B::Web, 1}}); }
void Bleeding(Test& t) { t.Give(*t.enemy, "Bleed", 3); }

// The shares are taken of a maximum of 80: 20 % gives Belief its 16, Unfear's 10 stacks give 8 as
// 10 %, and Meat's 30 % is 24, so 23 health heals and 24 does not. DeathHarvest drains what passes
// the shield, 7 - 3 = 4, even though the same record spends its last stack.
INSTANTIATE_TEST_SUITE_P(
    LifeAndDrain, HealCaseTest,
    ::testing::Values(
        HealCase{"BattleBlessHealsItsStacks", "BattleBless", 3, nullptr, Turn, {.Cure = 3}},
        HealCase{"BattleEndCureAtTheBattlesEnd", "BattleEndCure", 4, nullptr, [](Test& t) { return t.Heal(T::OnBattleEnd); },
                 {.Cure = 4}},
        HealCase{"BattleEndCureNotOnTurns", "BattleEndCure", 4, nullptr, Turn, {}},
        HealCase{"BeliefHealsAShareOfMaximumOnce", "Belief", 1, nullptr,
                 [](Test& t) { return t.Heal(T::OnLink, B::Sacrifice, 4); }, {.Cure = 16}, 0},
        HealCase{"BeliefNotOnAShortLink", "Belief", 1, nullptr, [](Test& t) { return t.Heal(T::OnLink, B::Sacrifice, 3); },
                 {}, 1},
        HealCase{"CourageAgainstABoss", "Courage", 2, [](Test& t) { t.Foe().UnitType = EUnitType::Boss; }, Turn, {.Cure = 2}},
        HealCase{"CourageNotAgainstAnElite", "Courage", 2, [](Test& t) { t.Foe().UnitType = EUnitType::Elite; }, Turn, {}},
        HealCase{"UnfearAgainstAnElite", "Unfear", 10, [](Test& t) { t.Foe().UnitType = EUnitType::Elite; }, Turn, {.Cure = 8}},
        HealCase{"UnfearNotAgainstABoss", "Unfear", 10, [](Test& t) { t.Foe().UnitType = EUnitType::Boss; }, Turn, {}},
        HealCase{"DeathHarvestSpendsItsLastStackAndStillDrains", "DeathHarvest", 1, [](Test& t) { t.Foe().SetShield(3); },
                 [](Test& t) { return t.Heal(T::OnLink, B::Attack, 3, {}, 7); }, {.StolenHp = 4}, 0},
        HealCase{"EvilBeliefPerDirtBlock", "EvilBelief", 2, nullptr, Dirt, {.Cure = 6}},
        HealCase{"EvilBeliefNotInPreviews", "EvilBelief", 2, nullptr,
                 [](Test& t) { return t.Heal(T::OnLink, B::Wound, 3, {{B::Wound, 2}}, 0, true); }, {}},
        HealCase{"GoodCharmOneAPieceWhateverTheStacks", "GoodCharm", 5, nullptr, Dirt, {.Cure = 3}},
        HealCase{"FeastNeedsABleedingFoe", "Feast", 50, nullptr, [](Test& t) { return t.Heal(T::OnLink, B::Attack, 3, {}, 10); }, {}},
        HealCase{"FeastDrainsAShareOfWhatPasses", "Feast", 50,
                 [](Test& t) {
                     // Feast needs both preparations: without the bleeding it drains nothing, and
                     // the shield of 2 lets 8 of the 10 damage pass, of which 50 stacks take half,
                     // 4.
                     Bleeding(t);
                     t.Foe().SetShield(2);
                 },
                 [](Test& t) { return t.Heal(T::OnLink, B::Attack, 3, {}, 10); }, {.StolenHp = 4}},
        HealCase{"MeatBelowItsShare", "Meat", 1, [](Test& t) { t.Hero().SetHp(23); }, Turn, {.Cure = 5}},
        HealCase{"MeatNotAtItsShare", "Meat", 1, [](Test& t) { t.Hero().SetHp(24); }, Turn, {}},
        HealCase{"SafetyOnALongShieldLink", "Safety", 1, nullptr, [](Test& t) { return t.Heal(T::OnLink, B::Shield, 4); },
                 {.Cure = 6}, 0}),
    [](const ::testing::TestParamInfo<HealCase>& info) { return std::string(info.param.Name); });

TEST_F(LifeAndDrainBuffTest, FeastRaisesDrainInSinglePrecision) {
    Give(*player, "Feast", 53);
    Give(*enemy, "Bleed", 1);
    DamageInfo& record = Record(*player, *enemy);
    // The drain is already on the record when the passes begin, and Feast adds its share to it. In
    // single precision that share comes out just under 53 and is cut to 52, so the total is 152;
    // rounding to the nearest would make it 153.
    record.StolenHp = 100;
    Passes(record);
    EXPECT_EQ(record.StolenHp, 152) << "0.53f × 100 is just below 53";
    record.Release();
}

TEST_F(LifeAndDrainBuffTest, BloodthirstyGivesDrainForALongSacrificeLink) {
    Give(*player, "Bloodthirsty", 4);
    // With 4 stacks held, a link of 3 queues nothing and a link of 5 queues 5 stacks of SuckBlood,
    // which is not the number held.
    for (int count : {3, 5}) {
        DamageInfo& record = Record(*player, *enemy, T::OnLink);
        record.LinkBlockType = EBlockType::Sacrifice;
        record.LinkCount = count;
        Passes(record);
        // Looked up with find, so that a buff that was not queued reads as 0 stacks instead of
        // throwing.
        auto found = record.SSBuffs.find("SuckBlood");
        EXPECT_EQ(found == record.SSBuffs.end() ? 0 : found->second->StackCount(), count == 5 ? 5 : 0);
        record.Release();
    }
}

TEST_F(LifeAndDrainBuffTest, ThirdAttackHealDrainsOnEveryThirdRealAttack) {
    Give(*player, "ThirdAttackHeal", 3);
    std::vector<int> drained;
    for (int attack = 0; attack < 6; ++attack) {
        // The result of the preview is dropped on purpose. It stands before the real attack so
        // that a preview that moved the counter would shift the drains away from the third and
        // sixth place.
        Heal(T::OnLink, EBlockType::Attack, 3, {}, 5, true);
        drained.push_back(Heal(T::OnLink, EBlockType::Attack, 3, {}, 5).StolenHp);
        // A link of another kind between the attacks neither counts nor starts the count again.
        Heal(T::OnLink, EBlockType::Shield, 3);
    }
    // The drain is the row's value of 4, not the 5 damage of the attack.
    EXPECT_EQ(drained, (std::vector{0, 0, 4, 0, 0, 4}));
}

TEST_F(LifeAndDrainBuffTest, TimeTravelTurnsHealthBackOnItsLastTurn) {
    // Set before the buff is given, since this is the health it turns back to. The later drop to
    // 40 makes the difference 60 - 40 = 20, which is paid on the third turn end, when the CD of 3
    // has run down.
    Hero().SetHp(60);
    Give(*player, "TimeTravel", 1);
    Hero().SetHp(40);
    std::vector<int> cures;
    int attack = 0;
    for (int turn = 0; turn < 3; ++turn) {
        DamageInfo& record = Record(*player, *enemy, T::OnTurnEnd);
        Passes(record);
        cures.push_back(record.Cure);
        // Counts the turns that queue TempAttack, so the 1 expected below means it came once in
        // three turns and was not repeated.
        attack += record.SSBuffs.contains("TempAttack") ? 1 : 0;
        record.Release();
    }
    EXPECT_EQ(cures, (std::vector{0, 0, 20}));
    EXPECT_EQ(attack, 1);
}

// Danger gives back exactly the maximum it took, whatever its value; the level picks the value.
TEST_F(LifeAndDrainBuffTest, DangerGivesBackWhatItTook) {
    struct Case {
        int Level, Hp, MaxHpHeld, HpHeld;
    };
    // Level 1 takes 25 % of 80 and leaves 60; level 2 takes 50 % and leaves 40. The health of 80
    // or 70 is cut down to the new maximum.
    for (const Case c : {Case{1, 80, 60, 60}, Case{2, 70, 40, 40}}) {
        SCOPED_TRACE(c.Level);
        // The maximum and the health are set anew for each case, because the case before leaves
        // the health at its lowered value.
        Hero().SetMaxHp(80);
        Hero().SetHp(c.Hp);
        BuffBase* danger = Give(*player, "Danger", 1, c.Level);
        EXPECT_EQ(Hero().MaxHp(), c.MaxHpHeld);
        EXPECT_EQ(Hero().Hp(), c.HpHeld);
        player->Buff()->DeleteBuff(danger);
        EXPECT_EQ(Hero().MaxHp(), 80);
        // Removing the buff returns the maximum but not the health that was cut off with it.
        EXPECT_EQ(Hero().Hp(), c.HpHeld);
    }
}

TEST_F(LifeAndDrainBuffTest, DangerDrainsEvenABlowTheShieldTakes) {
    Give(*player, "Danger", 1);
    Foe().SetShield(20);
    // The shield of 20 would swallow all 9 damage, yet 1 is drained. DeathHarvest and Feast differ
    // here, as they drain from what passes the shield.
    EXPECT_EQ(Heal(T::OnLink, EBlockType::Attack, 3, {}, 9).StolenHp, 1);
}

TEST_F(LifeAndDrainBuffTest, BraveHeartRaisesMaximumAgainstAnEliteForOneBattle) {
    constexpr int Elite = 3;
    ASSERT_TRUE(ConfigManager::Instance().StoreTable("Enemy", R"({"Value":[{"ID":3,"UnitTypeInt":2,"Hp":[50,50]}]})"));
    // Just the id changes here. The elite type then comes from the Enemy row with id 3, not from
    // the unit's UnitType, which the Courage and Unfear cases set instead.
    Foe().CharactorID = Elite;
    // The run's counter is compared with its value from before, so the check does not depend on
    // where it starts. A gain that lasts one battle must leave it alone.
    const int gain = Run().GainMaxHp;
    Give(*player, "BraveHeart", 1);
    Heal(T::OnBattleStart);
    EXPECT_EQ(Hero().MaxHp(), HeroHp + 10);
    EXPECT_EQ(Hero().Hp(), HeroHp) << "health does not grow with it";
    player->Buff()->ClearCurBattleBuff();
    EXPECT_EQ(Hero().MaxHp(), HeroHp) << "the battle's end takes it back";
    EXPECT_EQ(Run().GainMaxHp, gain);

    Foe().CharactorID = EnemyId;
    Give(*player, "BraveHeart", 1);
    Heal(T::OnBattleStart);
    EXPECT_EQ(Hero().MaxHp(), HeroHp) << "not against a normal enemy";
}

TEST_F(LifeAndDrainBuffTest, KillGainMaxHpIsSpentByTheEnemysNextChangeAndPaysOnlyForAKill) {
    const int gain = Run().GainMaxHp;
    Give(*player, "KillGainMaxHp", 1);
    // A loss of 5 does not kill, but it is a change of the enemy's health and uses the buff up
    // without a reward.
    Foe().SetHp(Foe().Hp() - 5);
    EXPECT_EQ(Held("KillGainMaxHp"), 0);
    EXPECT_EQ(Hero().MaxHp(), HeroHp);

    // Leaves room below the maximum, so that the health can be seen to grow by the same 3 as the
    // maximum, from 70 to 73.
    Hero().SetHp(70);
    Give(*player, "KillGainMaxHp", 1);
    Foe().SetHp(0);
    EXPECT_EQ(Held("KillGainMaxHp"), 0);
    EXPECT_EQ(Hero().MaxHp(), HeroHp + 3);
    EXPECT_EQ(Hero().Hp(), 73);
    EXPECT_EQ(Run().GainMaxHp - gain, 3);

    // The enemy is brought back by hand, flag first and then health, so that it can hold the buff
    // itself and fall a second time. The buff is spent by that fall too, but pays its dead holder
    // nothing.
    Foe().IsDeath = false;
    Foe().SetHp(10);
    Give(*enemy, "KillGainMaxHp", 1);
    Foe().SetHp(0);
    EXPECT_EQ(Foe().MaxHp(), EnemyHp) << "a holder that fell gains nothing";
    EXPECT_EQ(Foe().Hp(), 0);
    EXPECT_EQ(enemy->Buff()->FindBuff("KillGainMaxHp"), nullptr);
}

TEST_F(LifeAndDrainBuffTest, PoisonKillAndCompleteCure) {
    const int gain = Run().GainMaxHp;
    // Well below the maximum, so that neither gain is cut off: 50 + 1 from the poison kill, then +
    // 5 from the row of CompleteCure, makes 56.
    Hero().SetHp(50);
    Give(*player, "PoisonKill", 3);
    Give(*player, "CompleteCure", 1);
    // Each of the two buffs answers to its own event. The health is checked between the
    // dispatches, so a buff that reacted to the wrong one would show.
    EventManager::Instance().Dispatch(EventName::OnPoisonKill);
    EXPECT_EQ(Hero().MaxHp(), HeroHp + 1) << "1 whatever the stacks";
    EXPECT_EQ(Hero().Hp(), 51);
    EXPECT_EQ(Run().GainMaxHp - gain, 1);
    EventManager::Instance().Dispatch(EventName::OnTargetComplete);
    EXPECT_EQ(Hero().Hp(), 56);
}

// With a row that lets the killing blow through its gate, the last stack is spent in that blow's
// own pass, before the enemy falls: the kill pays nothing. A row that counts turns pays.
TEST_F(LifeAndDrainBuffTest, WaitKillDoesNotPayOnTheKillingBlowThatSpendsItsLastStack) {
    const int gain = Run().GainMaxHp;
    GiveRow(OnBattleWaitKill, 1);
    KillingBlow();
    // Makes sure the enemy did fall, so that the unchanged maximum means an unpaid kill and not a
    // blow that failed to kill.
    EXPECT_TRUE(Foe().IsDeath);
    EXPECT_EQ(Hero().MaxHp(), HeroHp);
    EXPECT_EQ(Run().GainMaxHp, gain);
}

TEST_F(LifeAndDrainBuffTest, WaitKillPaysForAKillBeforeItsTurnsRunOut) {
    const int gain = Run().GainMaxHp;
    Give(*player, "WaitKill", 2);
    // One turn end takes the stacks from 2 to 1, so the buff is still held when the blow lands and
    // pays the row's second value, 5.
    Heal(T::OnTurnEnd);
    EXPECT_EQ(Held("WaitKill"), 1);
    Hero().SetHp(60);
    KillingBlow();
    EXPECT_EQ(Hero().MaxHp(), HeroHp + 5);
    EXPECT_EQ(Hero().Hp(), 60) << "health does not grow with it";
    EXPECT_EQ(Run().GainMaxHp - gain, 5);
}

// Equipment gives its Life again when a run goes on, so that gain is the buff's alone; a lasting
// row that nothing gives again is the run's, counted while held; a battle's Life is the battle's.
TEST_F(LifeAndDrainBuffTest, LifeCountsForTheRunOnlyWhatNothingGivesAgain) {
    struct Case {
        int Row;
        int RunGain;
    };
    // The 5 stacks given and the 2 added later both raise the maximum, 40 + 7 = 47, in all three
    // cases. Whether the run counts them depends on the row alone: 7 for the lasting one and 0 for
    // the others.
    for (const Case c : {Case{EquipLife, 0}, Case{RunLife, 5 + 2}, Case{BattleLife, 0}}) {
        SCOPED_TRACE(c.Row);
        const int gain = Run().GainMaxHp;
        Hero().SetMaxHp(40);
        Hero().SetHp(30);
        BuffBase* life = GiveRow(c.Row, 5);
        // Adds to the buff already held, so the gain has to follow later stacks as well as those
        // it came with.
        life->Stack(2);
        EXPECT_EQ(Hero().MaxHp(), 47);
        EXPECT_EQ(Hero().Hp(), 37);
        EXPECT_EQ(Run().GainMaxHp - gain, c.RunGain);
        player->Buff()->DeleteBuff(c.Row);
        EXPECT_EQ(Hero().MaxHp(), 40);
        // The 37 health fits under the restored maximum of 40, so nothing is taken from it when
        // the buff goes.
        EXPECT_EQ(Hero().Hp(), 37);
        // The run's count goes down again with the buff, so a lasting row that is removed leaves
        // no gain behind.
        EXPECT_EQ(Run().GainMaxHp, gain);
    }
}

}  // namespace
}  // namespace game::testing
