// The buffs that afflict the holder's foe: which debuff each queues on one record of the hero that
// holds it, on whom, how many stacks and at what level, and when it queues nothing.

#include "battle/BattleFixture.h"

#include <optional>

namespace game::testing {
namespace {

using T = EBuffTriggerType;
using S = EBuffStackType;
using B = EBlockType;

// Supplies the rows for both the parameterised cases below and the one plain test that needs two
// buffs at once.
class AfflictionBuffTest : public BattleTest {
protected:
    // The expected numbers in the cases depend on the values in braces. FragileLink's {4, 2}
    // queues 2 stacks from a link of 4 blocks and nothing from 3, and PoisonousFog's {2} is
    // multiplied by the stacks held. Changing a value here means recalculating the cases that use
    // its stem.
    std::vector<Row> FamilyRows() const override {
        return {
            {1641, "Armorize", 9},
            {1642, "Barb", 3},
            {1643, "BleedAttack", 3, T::OnLink, S::Disable, -1, {2}},
            {1644, "Even", 3, T::OnLink},
            {1645, "FragileLink", 3, T::OnLink, S::Disable, -1, {4, 2}},
            {1646, "Funnel", 3, T::OnTurnStart},
            {1647, "Hungry", 3, T::OnTurnStart},
            {1648, "Intimidate", 3, T::OnTurnStart},
            {1649, "Odd", 3, T::OnLink},
            {1650, "Offensive", 3, T::OnLink, S::Disable, -1, {4, 2}},
            {1651, "PoisonedKnife", 3},
            {1652, "PoisonousFog", 3, T::OnTurnStart, S::Enable, -1, {2}},
            {1653, "ReboundHarmMore", 3, T::OnBattle, S::Disable, -1, {2}},
            {1654, "Sentry", 3, T::OnTurnStart, S::Disable, -1, {1}},
            {1655, "SharpBlade", 3, T::OnBattle, S::Enable, -1, {2}},
            {1656, "TearWound", 9},
            {1657, "Threaten", 3, T::OnLink, S::Disable, -1, {4, 2}},
            {1658, "WeakAttack", 3, T::OnLink, S::Disable, -1, {5, 1}},
        };
    }
};

/// One record of the hero holding the buff: its own (against the enemy) or a blow it takes.
struct AfflictCase {
    // Becomes the last part of the gtest name, so it has to be unique in the suite and hold no
    // spaces or punctuation.
    const char* Name;
    const char* Stem;
    int Stacks;
    // When false the enemy is the source and the hero the target, so a debuff meant for the
    // attacker is expected in "TS" instead of "ST".
    bool HeroActs = true;
    T Trigger = T::OnLink;
    B Link = B::None;
    int LinkCount = 0;
    // Attack blocks destroyed by the record, kept apart from LinkCount because the per-block buffs
    // are tested with and without them.
    int Attacks = 0;
    int EndDamage = 0;
    // Set on the enemy before the passes run. Armorize and TearWound weigh it against EndDamage:
    // 10 damage into a shield of 4 leaves 6 Bleed, and into a shield of 10 leaves nothing.
    int FoeShield = 0;
    bool Preview = false;
    /// What is queued: the queue ("ST" foe, "TS" attacker, "SS" itself), stem, stacks, level.
    std::string Queue = "";
    std::string Debuff = "";
    int Queued = 0;
    // Compared even when a case does not set it, so a debuff queued above level 1 must say so, as
    // the ReboundHarmMore case does with 2.
    int Level = 1;
    /// Stacks the hero holds afterwards (0: gone); unchecked when empty.
    std::optional<int> Left = {};
};

class AfflictCaseTest : public AfflictionBuffTest, public ::testing::WithParamInterface<AfflictCase> {};

// Attaches one buff, fills one record from the case, runs the passes and compares everything that
// was queued with the single entry, or none, that the case names.
TEST_P(AfflictCaseTest, OneRecord) {
    const AfflictCase& c = GetParam();
    Give(*player, c.Stem, c.Stacks);
    Foe().SetShield(c.FoeShield);
    // The source and target are fixed when the record is made, so the side that acts has to be
    // chosen here; the fields below are the same for both directions.
    DamageInfo& record = c.HeroActs ? Record(*player, *enemy, c.Trigger) : Record(*enemy, *player, c.Trigger);
    record.LinkBlockType = c.Link;
    record.LinkCount = c.LinkCount;
    // Zero leaves the record without any destroyed attack blocks instead of adding an entry of 0.
    // PoisonedKnife relies on that state: with 2 stacks it queues 2 Poison for a block-free
    // attack, but 2 * 3 = 6 for three blocks.
    if (c.Attacks) record.AddDestroyBlock(B::Attack, c.Attacks);
    record.EndDamage = c.EndDamage;
    Passes(record, c.Preview);
    // All four queues are read, not just the expected one, so a debuff that lands on the wrong
    // side or is queued twice fails the case.
    const std::map<std::string, const DamageInfo::BuffQueue*> queues = {
        {"SS", &record.SSBuffs}, {"ST", &record.STBuffs}, {"TS", &record.TSBuffs}, {"TT", &record.TTBuffs}};
    std::vector<std::string> queued;
    // The map walks the queues by name, and each entry is flattened to text such as "ST Bleed 6
    // L1", which makes a mismatch readable in the failure message.
    for (const auto& [name, queue] : queues)
        for (const auto& [stem, buff] : *queue)
            queued.push_back(fmt::format("{} {} {} L{}", name, stem, buff->StackCount(), buff->Level()));
    // An empty Queue means that nothing may be queued; Debuff, Queued and Level are then ignored.
    const std::vector<std::string> want =
        c.Queue.empty() ? std::vector<std::string>{} : std::vector{fmt::format("{} {} {} L{}", c.Queue, c.Debuff, c.Queued, c.Level)};
    EXPECT_EQ(queued, want);
    // Comes after the loop above has read the queued buffs through the record, since its queues
    // are not to be touched once it is released.
    record.Release();
    if (c.Left) {
        // Looked up again by stem because a one-time buff may have gone during the passes. A
        // missing buff counts as 0 stacks, which is how FragileLink, Offensive and Threaten are
        // shown to be spent.
        BuffBase* left = player->Buff()->FindBuff(c.Stem);
        EXPECT_EQ(left ? left->StackCount() : 0, *c.Left);
    }
}

// Most stems that depend on a condition have a case on either side of it: SharpBlade with 5 stacks
// queues 2 Bleed at 5 damage and nothing at 4, and Even needs a link that is not empty although 0
// is even. BleedAttack multiplies its value by the blocks, 2 * 3 = 6.
INSTANTIATE_TEST_SUITE_P(
    Afflictions, AfflictCaseTest,
    ::testing::Values(
        AfflictCase{.Name = "ArmorizeOnABrokenShield", .Stem = "Armorize", .Stacks = 2, .Trigger = T::OnBattle, .EndDamage = 6,
                    .FoeShield = 4, .Queue = "ST", .Debuff = "HarmMore", .Queued = 2},
        AfflictCase{.Name = "ArmorizeNotWithoutAShield", .Stem = "Armorize", .Stacks = 2, .Trigger = T::OnBattle, .EndDamage = 60},
        AfflictCase{.Name = "BarbOnTheAttacker", .Stem = "Barb", .Stacks = 3, .HeroActs = false, .Trigger = T::OnBattle,
                    .EndDamage = 1, .Queue = "TS", .Debuff = "Bleed", .Queued = 3},
        AfflictCase{.Name = "BarbNotInPreviews", .Stem = "Barb", .Stacks = 3, .HeroActs = false, .Trigger = T::OnBattle,
                    .EndDamage = 1, .Preview = true},
        AfflictCase{.Name = "BleedAttackPerAttackBlock", .Stem = "BleedAttack", .Stacks = 1, .Link = B::Attack, .LinkCount = 3,
                    .Attacks = 3, .Queue = "ST", .Debuff = "Bleed", .Queued = 6},
        AfflictCase{.Name = "EvenOnAnEvenAttackLink", .Stem = "Even", .Stacks = 2, .Link = B::Attack, .LinkCount = 4,
                    .Queue = "ST", .Debuff = "Weak", .Queued = 2},
        AfflictCase{.Name = "EvenNotWithoutALink", .Stem = "Even", .Stacks = 2, .Link = B::Attack},
        AfflictCase{.Name = "OddOnAnOddAttackLink", .Stem = "Odd", .Stacks = 2, .Link = B::Attack, .LinkCount = 3,
                    .Queue = "ST", .Debuff = "HarmMore", .Queued = 2},
        AfflictCase{.Name = "OddNotOnAnEvenOne", .Stem = "Odd", .Stacks = 2, .Link = B::Attack, .LinkCount = 2},
        AfflictCase{.Name = "FragileLinkOnceOnALongShieldLink", .Stem = "FragileLink", .Stacks = 1, .Link = B::Shield,
                    .LinkCount = 4, .Queue = "ST", .Debuff = "Fragile", .Queued = 2, .Left = 0},
        AfflictCase{.Name = "FragileLinkNotOnAShortOne", .Stem = "FragileLink", .Stacks = 1, .Link = B::Shield, .LinkCount = 3,
                    .Left = 1},
        AfflictCase{.Name = "FunnelPoisonsEachTurn", .Stem = "Funnel", .Stacks = 2, .Trigger = T::OnTurnStart, .Queue = "ST",
                    .Debuff = "Poison", .Queued = 2},
        AfflictCase{.Name = "HungryWeakensItsHolder", .Stem = "Hungry", .Stacks = 1, .Trigger = T::OnTurnStart, .Queue = "SS",
                    .Debuff = "Weak", .Queued = 1},
        AfflictCase{.Name = "IntimidateWeakensTheFoe", .Stem = "Intimidate", .Stacks = 2, .Trigger = T::OnTurnStart,
                    .Queue = "ST", .Debuff = "Weak", .Queued = 2},
        AfflictCase{.Name = "OffensiveOnceOnALongAttackLink", .Stem = "Offensive", .Stacks = 1, .Link = B::Attack,
                    .LinkCount = 5, .Queue = "ST", .Debuff = "HarmMore", .Queued = 2, .Left = 0},
        AfflictCase{.Name = "ThreatenOnceOnALongAttackLink", .Stem = "Threaten", .Stacks = 1, .Link = B::Attack,
                    .LinkCount = 4, .Queue = "ST", .Debuff = "Weak", .Queued = 2, .Left = 0},
        AfflictCase{.Name = "ThreatenNotOnAShieldLink", .Stem = "Threaten", .Stacks = 1, .Link = B::Shield, .LinkCount = 6,
                    .Left = 1},
        AfflictCase{.Name = "PoisonedKnifePerAttackBlock", .Stem = "PoisonedKnife", .Stacks = 2, .Trigger = T::OnBattle,
                    .Link = B::Attack, .LinkCount = 3, .Attacks = 3, .Queue = "ST", .Debuff = "Poison", .Queued = 6},
        AfflictCase{.Name = "PoisonedKnifeOnceForABlockFreeAttack", .Stem = "PoisonedKnife", .Stacks = 2,
                    .Trigger = T::OnBattle, .Link = B::Attack, .Queue = "ST", .Debuff = "Poison", .Queued = 2},
        AfflictCase{.Name = "PoisonousFogValueTimesStacks", .Stem = "PoisonousFog", .Stacks = 3, .Trigger = T::OnTurnStart,
                    .Queue = "ST", .Debuff = "Poison", .Queued = 6},
        AfflictCase{.Name = "ReboundHarmMoreAtItsOwnLevel", .Stem = "ReboundHarmMore", .Stacks = 1, .HeroActs = false,
                    .Trigger = T::OnBattle, .Queue = "TS", .Debuff = "HarmMore", .Queued = 2, .Level = 2},
        AfflictCase{.Name = "SentryEachTurn", .Stem = "Sentry", .Stacks = 1, .Trigger = T::OnTurnStart, .Queue = "ST",
                    .Debuff = "HarmMore", .Queued = 1},
        AfflictCase{.Name = "SharpBladeOnAHardEnoughAttack", .Stem = "SharpBlade", .Stacks = 5, .Trigger = T::OnBattle,
                    .Link = B::Attack, .EndDamage = 5, .Queue = "ST", .Debuff = "Bleed", .Queued = 2},
        AfflictCase{.Name = "SharpBladeNotOnASofterOne", .Stem = "SharpBlade", .Stacks = 5, .Trigger = T::OnBattle,
                    .Link = B::Attack, .EndDamage = 4},
        AfflictCase{.Name = "TearWoundByWhatPassesTheShield", .Stem = "TearWound", .Stacks = 1, .Trigger = T::OnBattle,
                    .Link = B::Attack, .EndDamage = 10, .FoeShield = 4, .Queue = "ST", .Debuff = "Bleed", .Queued = 6},
        AfflictCase{.Name = "TearWoundNotWhenTheShieldHolds", .Stem = "TearWound", .Stacks = 1, .Trigger = T::OnBattle,
                    .Link = B::Attack, .EndDamage = 10, .FoeShield = 10},
        AfflictCase{.Name = "WeakAttackOnALinkOfAnyKind", .Stem = "WeakAttack", .Stacks = 1, .Link = B::Cure, .LinkCount = 5,
                    .Queue = "ST", .Debuff = "Weak", .Queued = 1, .Left = 1}),
    [](const ::testing::TestParamInfo<AfflictCase>& info) { return std::string(info.param.Name); });

// Funnel adds its 2 stacks and PoisonousFog its value times its stacks, 2 * 1 = 2. Both are
// Poison, so the queue has to end with one entry of 4 and not lose either share.
TEST_F(AfflictionBuffTest, TwoBuffsQueuingOneStemShareTheQueuedInstance) {
    Give(*player, "Funnel", 2);
    Give(*player, "PoisonousFog", 1);
    DamageInfo& record = Record(*player, *enemy, T::OnTurnStart);
    Passes(record);
    // An assertion that stops the test, because the next line dereferences begin(), which is not
    // allowed on an empty queue.
    ASSERT_EQ(record.STBuffs.size(), 1u);
    EXPECT_EQ(record.STBuffs.begin()->second->StackCount(), 2 + 2);
    record.Release();
}

}  // namespace
}  // namespace game::testing
