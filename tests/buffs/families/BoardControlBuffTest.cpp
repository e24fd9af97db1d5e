// The board buffs that foul or unsettle the board and take link energy away, and those that pay
// link energy and destroyed blocks: what each does to a recording board on the records its rule
// names, and what it leaves alone on the others.

#include "battle/BattleFixture.h"
#include "battle/board/BoardModifiers.h"
#include "buffs/BuffRowRules.h"

#include <utility>

namespace game::testing {
namespace {

using T = EBuffTriggerType;
using S = EBuffStackType;
using B = EBlockType;

// Replaces the board with a recorder: hooks write calls into lists and counters, and tests read
// those after running records through the buffs. The helpers are public because the lambdas in the
// case tables are not members and reach them through the fixture reference.
class BoardControlBuffTest : public BattleTest {
protected:
    // The values fix the amounts tested below. BurnCore's {1, 3} is 1 link energy and 3 Burn
    // blocks, WoundCore's {2, 1} is 2 energy and 1 Wound, and ClearRewardEnergy's {6, 1} pays 1
    // for a link of at least 6.
    std::vector<Row> FamilyRows() const override {
        return {
            {1451, "BurnAttack", 0, T::OnBattle, S::Disable, -1},
            {1452, "Disturb", 0, T::OnTurnStart, S::Disable, -1, {2}},
            {1453, "LinkCurse", 0, T::OnLink, S::Disable, -1},
            {1454, "Tingle", 0, T::OnBattle, S::Enable, -1},
            {1455, "RandomChangeGrid", 0, T::OnTurnStart, S::Disable, -1},
            // Dispersible, and counting down to be dropped at its holder's turn end.
            {1456, "Interference", 0, T::OnTurnStart, S::Disable, 1, {}, 1},
            {1457, "Charm", 5, T::OnBattle, S::Disable, -1},
            {1458, "DestroyLimit", 0, T::OnBattle, S::Disable, -1},
            {1459, "TheWorld", 0, T::OnTurnStart, S::Disable, 2},
            {1460, "BurnCore", 0, T::OnTurnStart, S::Disable, -1, {1, 3}},
            {1461, "WoundCore", 0, T::OnTurnStart, S::Disable, -1, {2, 1}},
            {1462, "CollectEnergy", 0, T::OnTurnStart, S::Disable, -1, {2}},
            {1463, "ClearRewardEnergy", 0, T::OnLink, S::Disable, -1, {6, 1}},
            {1464, "Launch", 0, T::OnTurnStart, S::Enable, -1},
            {1465, "NeckRing", 0, T::OnTurnStart, S::Disable, -1},
            {1466, "LinkPoint", 0, T::OnLink, S::Disable, -1},
            {1467, "RepeatAttackPoint", 0, T::OnBattle, S::Disable, -1},
            {1468, "Sundial", 0, T::OnBattle, S::Disable, -1},
            {1469, "Transformer", 0, T::OnBattle, S::Enable, -1},
        };
    }

    void SetUp() override {
        BattleTest::SetUp();
        BattleHooks& hooks = BattleHooks::Instance();
        hooks.Modifiers = [this] { return &board; };
        // Link energy rises only while the board lets it, as on the board in the scene.
        hooks.SetLinkEnergy = [this](int value) {
            // Lowering always goes through, while raising needs GainPoint. With GainPoint off, a
            // change from 3 to 0 is taken but one from 0 to 2 is dropped, which is how the
            // blocking buffs become visible.
            if (value <= linkEnergy || board.GainPoint) linkEnergy = value;
        };
        hooks.PolluteGrid = [this](int count, B dirt) { dirt_.push_back({count, dirt}); };
        hooks.PolluteTypeGrid = [this](B from, B to) { turned.push_back({from, to}); };
        hooks.ShuffleGrid = [this] { ++shuffles; };
        hooks.RandomBoardType = [this] { return boardType; };
        // Deals the prepared types in order, so a test knows which one a buff draws; once they run
        // out it answers None.
        hooks.RandomSpawnBlockType = [this] { return spawned < spawnTypes.size() ? spawnTypes[spawned++] : B::None; };
        hooks.DestroyCount = [this] { return destroyed; };
        hooks.SetDestroyCount = [this](int value) { destroyed = value; };
        // Looks the enemy up at each call instead of keeping the pointer it had during set-up.
        hooks.BattleEnemy = [this] { return enemy.get(); };
        hooks.SaveBuffCollect = [this](int id, int value) { saved.push_back({id, value}); };
    }

public:
    using BattleTest::Record;
    using BattleTest::Hero;
    using BattleTest::Foe;

    /// The hero links `count` blocks of `type` at the enemy.
    DamageInfo& Link(B type, int count, bool preview = false) {
        DamageInfo& record = Record(*player, *enemy, T::OnLink);
        record.LinkBlockType = type;
        // The link length and the destroyed total are set alike, and the next line adds the same
        // number by type, so buffs agree on the size whichever of the three they read.
        record.LinkCount = record.DestroyCount = count;
        record.AddDestroyBlock(type, count);
        // The record comes back still in use so that its queues can be inspected; every caller has
        // to release it.
        return Run(record, preview);
    }
    DamageInfo& Turn(Charactor& side, T trigger, bool preview = false) {
        // Sides are told apart by address, so the argument must be one of the fixture's own two
        // units.
        Charactor& other = &side == player.get() ? *enemy : *player;
        return Run(Record(side, other, trigger), preview);
    }
    /// A blow of `damage` from `source` at the other side.
    DamageInfo& Blow(Charactor& source, int damage, bool preview = false) {
        Charactor& other = &source == player.get() ? *enemy : *player;
        DamageInfo& record = Record(source, other);
        // Both amounts are set, so the blow looks like one that no filter has changed yet.
        record.EndDamage = record.OriginalDamage = damage;
        return Run(record, preview);
    }
    BuffBase* Held(Charactor& side, const char* stem) { return side.Buff()->FindBuff(stem); }
    // Returns -1 when the buff is gone or keeps no counter, which a test can tell from a counter
    // that was reset to 0.
    int Counter(Charactor& side, const char* stem) {
        BuffBase* buff = Held(side, stem);
        return buff && !buff->CollectCount().empty() ? buff->CollectCount()[0] : -1;
    }

    BoardModifiers board;
    std::vector<std::pair<int, B>> dirt_;
    std::vector<std::pair<B, B>> turned;
    int shuffles = 0;
    // What the board reports as a random type. None stands for a board without a type to pick.
    B boardType = B::Shield;
    /// The spawn types handed out one after another, and how many went.
    std::vector<B> spawnTypes;
    // Index of the next type to hand out; it advances with each draw and does not restart within a
    // test.
    size_t spawned = 0;
    int destroyed = 0;
    std::vector<std::pair<int, int>> saved;
};

// ---- dirt, slime and shuffles ----

struct FoulCase {
    const char* Name;
    const char* Stem;
    /// Who holds it.
    bool OnEnemy;
    int Stacks;
    // Receives the fixture as an argument because the table is built before any fixture exists, so
    // there is nothing to capture. It has to release the records it makes.
    std::function<void(BoardControlBuffTest&)> Act;
    std::vector<std::pair<int, B>> Dirt;
    // Empty by default, which still means checked: a case that names no slime fails if any grid
    // type is turned.
    std::vector<std::pair<B, B>> Turned = {};
    int Shuffles = 0;
};

class FoulTest : public BoardControlBuffTest, public ::testing::WithParamInterface<FoulCase> {};

// Compares dirt, slime and shuffles together, so a buff that fouls the board in an additional way
// is caught as well. The buff is attached before Act runs, so shields set inside Act are in place
// for the blow but not for the attaching.
TEST_P(FoulTest, FoulsTheBoardAsItsRuleSays) {
    const FoulCase& c = GetParam();
    Give(c.OnEnemy ? *enemy : *player, c.Stem, c.Stacks);
    c.Act(*this);
    EXPECT_EQ(dirt_, c.Dirt);
    EXPECT_EQ(turned, c.Turned);
    EXPECT_EQ(shuffles, c.Shuffles);
}

// The shield cases sit one point apart. A blow of 5 into a shield of 4 lets BurnAttack foul one
// block, and into a shield of 5 nothing. Tingle drops its full 3 stacks for a single point that
// gets through, not one block per point. Cases with other triggers or previews demand empty lists.
INSTANTIATE_TEST_SUITE_P(
    BoardControl, FoulTest,
    ::testing::Values(
        FoulCase{"BurnAttackPastTheShield", "BurnAttack", true, 1,
                 [](auto& t) {
                     t.Hero().SetShield(4);
                     t.Blow(*t.enemy, 5).Release();
                 },
                 {{1, B::Burn}}},
        FoulCase{"BurnAttackStoppedByTheShield", "BurnAttack", true, 1,
                 [](auto& t) {
                     t.Hero().SetShield(5);
                     t.Blow(*t.enemy, 5).Release();
                 },
                 {}},
        FoulCase{"BurnAttackNotInAPreview", "BurnAttack", true, 1, [](auto& t) { t.Blow(*t.enemy, 9, true).Release(); }, {}},
        FoulCase{"TingleDropsItsStacksPastTheShield", "Tingle", true, 3,
                 [](auto& t) {
                     t.Hero().SetShield(2);
                     t.Blow(*t.enemy, 3).Release();
                 },
                 {{3, B::Wound}}},
        FoulCase{"TingleNotOnAHitTheShieldEquals", "Tingle", true, 3,
                 [](auto& t) {
                     t.Hero().SetShield(3);
                     t.Blow(*t.enemy, 3).Release();
                 },
                 {}},
        FoulCase{"DisturbAtItsTurnStart", "Disturb", true, 1, [](auto& t) { t.Turn(*t.enemy, T::OnTurnStart).Release(); },
                 {{2, B::Wound}}},
        FoulCase{"DisturbNotOnOtherRecords", "Disturb", true, 1, [](auto& t) { t.Turn(*t.enemy, T::OnTurnEnd).Release(); }, {}},
        FoulCase{"LinkCurseAsLongAsTheLink", "LinkCurse", false, 1, [](auto& t) { t.Link(B::Shield, 4).Release(); },
                 {{4, B::Nothing}}},
        FoulCase{"LinkCurseNotInAPreview", "LinkCurse", false, 1, [](auto& t) { t.Link(B::Shield, 4, true).Release(); }, {}},
        FoulCase{"LinkCurseNothingForAnEmptyLink", "LinkCurse", false, 1, [](auto& t) { t.Link(B::None, 0).Release(); }, {}},
        FoulCase{"RandomChangeGridSlimesAType", "RandomChangeGrid", true, 1,
                 [](auto& t) {
                     // Set before the turn starts because the buff asks for the type during that
                     // record.
                     t.boardType = B::Power;
                     t.Turn(*t.enemy, T::OnTurnStart).Release();
                 },
                 {}, {{B::Power, B::Slime}}},
        FoulCase{"RandomChangeGridOnABoardOfDirt", "RandomChangeGrid", true, 1,
                 [](auto& t) {
                     // With no type to pick, no call may be recorded at all; a pair of None and
                     // Slime would fail the case.
                     t.boardType = B::None;
                     t.Turn(*t.enemy, T::OnTurnStart).Release();
                 },
                 {}},
        FoulCase{"BurnCorePollutesValueOne", "BurnCore", false, 1, [](auto& t) { t.Turn(*t.player, T::OnTurnStart).Release(); },
                 {{3, B::Burn}}},
        FoulCase{"WoundCorePollutesValueOne", "WoundCore", false, 1,
                 [](auto& t) { t.Turn(*t.player, T::OnTurnStart).Release(); }, {{1, B::Wound}}},
        FoulCase{"InterferenceShufflesThePlayers", "Interference", false, 1,
                 [](auto& t) { t.Turn(*t.player, T::OnTurnStart).Release(); }, {}, {}, 1},
        FoulCase{"InterferenceOnTheEnemyDoesNothing", "Interference", true, 1,
                 [](auto& t) { t.Turn(*t.enemy, T::OnTurnStart).Release(); }, {}, {}, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// BurnCore gives 1 and WoundCore 2, so the sum is 3. Removing BurnCore first leaves exactly 2,
// which shows that each core takes back its own share and not the total.
TEST_F(BoardControlBuffTest, TheCoresGiveLinkEnergyOnlyWhileAttached) {
    const int plain = board.MaxEnergy;
    BuffBase* burn = Give(*player, "BurnCore", 1);
    BuffBase* wound = Give(*player, "WoundCore", 1);
    EXPECT_EQ(board.MaxEnergy, plain + 3);
    player->Buff()->DeleteBuff(burn);
    EXPECT_EQ(board.MaxEnergy, plain + 2);
    player->Buff()->DeleteBuff(wound);
    EXPECT_EQ(board.MaxEnergy, plain);
}

// On the enemy this buff shuffles nothing, but it must still go through attaching, dispersing and
// running out, since skipping the attach step would leave it without a holder.
TEST_F(BoardControlBuffTest, InterferenceOnTheEnemyIsHeldLikeAnyBuffAndLeavesCleanly) {
    BuffBase* held = Give(*enemy, "Interference", 1);
    // Attached as usual: it has its holder and the icon row hears of it.
    EXPECT_EQ(held->Target(), enemy.get());
    EXPECT_EQ(TakeSeen(), (std::vector<Seen>{{0, "E buff Interference"}}));
    enemy->Buff()->DisperseBuff();
    EXPECT_FALSE(Held(*enemy, "Interference"));
    // The pointer stays readable after removal because the buff went back to its pool and was not
    // destroyed.
    EXPECT_TRUE(held->Pooled());

    // A countdown row runs out on the holder's turn end and goes.
    BuffBase* counting = Give(*enemy, "Interference", 1);
    Turn(*enemy, T::OnTurnEnd).Release();
    // The turn end lets the countdown of 1 run out; this call then sweeps out the expired buff.
    enemy->Buff()->ClearDisableBuff();
    EXPECT_FALSE(enemy->Buff()->Contains(counting));
    EXPECT_EQ(shuffles, 0);
}

// A buff that disperses its own group may remove itself. It must learn that from the returned flag
// before it touches its own state again, because by then it may already be back in the pool.
TEST_F(BoardControlBuffTest, ABuffThatDispersesItsOwnGroupKnowsWhetherItIsStillAttached) {
    // The probes' hooks disperse their group from inside a pass.
    std::vector<std::pair<std::string, bool>> after;
    ProbeBuff::OnPass = [&after](ProbeBuff& probe, char pass, DamageInfo&) {
        // Limits the probes to one kind of pass, so that each of them adds one entry to the list.
        if (pass != 'S') return;
        // Copied before the dispersal, as the probe may no longer be attached when the entry is
        // written.
        const std::string stem = probe.Stem();
        const bool attached = probe.DisperseHolderGroup();
        after.push_back({stem, attached});
        // Only a probe that is still attached may go on to change itself. Probe is not
        // dispersible, so it gets true and leaves by clearing its stacks, whereas ProbeScaled gets
        // false and stops.
        if (attached) probe.ClearStack();
    };
    Give(*player, "ProbeScaled", 1);  // dispersible
    Give(*player, "Probe", 1);
    Turn(*player, T::OnTurnEnd).Release();
    EXPECT_FALSE(Held(*player, "ProbeScaled"));
    EXPECT_FALSE(Held(*player, "Probe"));
    // The order is part of the check: the dispersible probe runs first and is gone, and the other
    // still gets its turn in the same pass.
    EXPECT_EQ(after, (std::vector<std::pair<std::string, bool>>{{"ProbeScaled", false}, {"Probe", true}}));
}

// Sends records straight through the enemy's target filter, so the doubling can be read from them
// without the rest of the passes.
TEST_F(BoardControlBuffTest, CharmDoublesItsTypeAndArmsTheHolderOnOthers) {
    // Must be filled before the buff is given, since attaching draws the first type, Attack. The
    // turn start further down draws the second, Shield.
    spawnTypes = {B::Attack, B::Shield};
    Give(*enemy, "Charm", 1);
    DamageInfo& charmed = Record(*player, *enemy, T::OnLink);
    charmed.LinkBlockType = B::Attack;
    charmed.LinkCount = 3;
    charmed.EndDamage = 9;
    enemy->Buff()->TargetDamageFilter(charmed);
    // The link matches the drawn type, so 9 becomes 18 and the holder is not armed.
    EXPECT_EQ(charmed.EndDamage, 18);
    EXPECT_TRUE(charmed.TTBuffs.empty());
    charmed.Release();

    DamageInfo& other = Record(*player, *enemy, T::OnLink);
    other.LinkBlockType = B::Power;
    other.Power = 2;
    enemy->Buff()->TargetDamageFilter(other);
    // A link of another type keeps its amounts and queues TempAttack on the holder instead.
    EXPECT_EQ(other.Power, 2);
    ASSERT_TRUE(other.TTBuffs.contains("TempAttack"));
    other.Release();

    // Its turn start picks the type anew.
    Turn(*enemy, T::OnTurnStart).Release();
    DamageInfo& shield = Record(*player, *enemy, T::OnLink);
    shield.LinkBlockType = B::Shield;
    shield.Shield = 4;
    enemy->Buff()->TargetDamageFilter(shield);
    EXPECT_EQ(shield.Shield, 8);
    shield.Release();
}

// Counts destroyed blocks up to its 10 stacks and keeps the excess. Links of 4 and 4 make 8; the
// next 5 make 13, so the buff trips once and 3 remain for the next round.
TEST_F(BoardControlBuffTest, DestroyLimitTripsOnTheLinkThatReachesItsStacks) {
    Give(*enemy, "DestroyLimit", 10);
    // Starts above zero, as does the destroyed count below, so that the clearing on the tripping
    // link can be seen.
    linkEnergy = 3;
    destroyed = 6;
    for (int count : {4, 4}) Link(B::Shield, count).Release();
    EXPECT_EQ(Counter(*enemy, "DestroyLimit"), 8);
    EXPECT_EQ(linkEnergy, 3);

    DamageInfo& third = Link(B::Shield, 5);
    EXPECT_EQ(third.TTBuffs.size(), 1u);
    EXPECT_TRUE(third.TTBuffs.contains("TempAttack"));
    // The queue is checked before this, and the counter after it, because the counter belongs to
    // the buff and outlives the record.
    third.Release();
    EXPECT_EQ(Counter(*enemy, "DestroyLimit"), 3);
    EXPECT_EQ(linkEnergy, 0);
    EXPECT_EQ(destroyed, 0);
    EXPECT_FALSE(board.GainPoint);
    // Tries to bring in energy while GainPoint is off; the hook refuses the rise.
    BattleHooks::Instance().AddLinkEnergy(2);
    EXPECT_EQ(linkEnergy, 0) << "no link energy comes in until the holder's turn ends";

    // The holder's turn end opens the board again but leaves the counter at 3, as the last check
    // of the test shows.
    Turn(*enemy, T::OnTurnEnd).Release();
    EXPECT_TRUE(board.GainPoint);

    // Previews and records of other kinds do not count.
    Link(B::Shield, 9, true).Release();
    // Neither the preview of 9 blocks nor a turn record may move the counter. If the preview
    // counted, 3 + 9 = 12 would trip the buff again.
    Turn(*player, T::OnTurnStart).Release();
    EXPECT_EQ(Counter(*enemy, "DestroyLimit"), 3);
}

// With 0 stacks any count would reach the limit, so a plain comparison would trip on every link.
// The buff must treat 0 as having no limit: energy stays at 2 and the board stays open.
TEST_F(BoardControlBuffTest, DestroyLimitWithoutStacksOnlyCounts) {
    // Collected and attached by hand so that the stack count is exactly 0.
    BuffBase* limit = Buffs().CollectBuff("DestroyLimit", 1, 0);
    enemy->Buff()->AddBuff(limit, enemy.get(), enemy.get());
    linkEnergy = 2;
    Link(B::Shield, 4).Release();
    EXPECT_EQ(linkEnergy, 2);
    EXPECT_TRUE(board.GainPoint);
}

// Takes the link energy and the destroyed count to 0 at its holder's turn start and shuts the
// board for more. Unlike DestroyLimit above, the test expects the board to open again when the
// buff is removed.
TEST_F(BoardControlBuffTest, TheWorldStopsLinkEnergyUntilItGoes) {
    BuffBase* world = Give(*enemy, "TheWorld", 1);
    linkEnergy = 4;
    destroyed = 7;
    Turn(*enemy, T::OnTurnStart, true).Release();
    EXPECT_EQ(linkEnergy, 4) << "a preview changes nothing";
    Turn(*enemy, T::OnTurnStart).Release();
    EXPECT_EQ(std::pair(linkEnergy, destroyed), std::pair(0, 0));
    EXPECT_FALSE(board.GainPoint);
    enemy->Buff()->DeleteBuff(world);
    EXPECT_TRUE(board.GainPoint);
}

// ---- link energy and destroyed blocks paid out ----

struct PayCase {
    const char* Name;
    const char* Stem;
    int Stacks;
    std::function<void(BoardControlBuffTest&)> Act;
    // The absolute energy after Act, which is also the amount paid, as no case raises it by other
    // means.
    int LinkEnergy;
    /// Stacks left afterwards; 0 for gone.
    int StacksAfter;
};

class PayTest : public BoardControlBuffTest, public ::testing::WithParamInterface<PayCase> {};

// Checks the payment and the remaining stacks together, which separates the buffs that are spent
// when they pay from those that go on.
TEST_P(PayTest, PaysWhatItsRuleSays) {
    const PayCase& c = GetParam();
    Give(*player, c.Stem, c.Stacks);
    c.Act(*this);
    EXPECT_EQ(linkEnergy, c.LinkEnergy);
    BuffBase* left = Held(*player, c.Stem);
    EXPECT_EQ(left ? left->StackCount() : 0, c.StacksAfter);
}

// CollectEnergy sees two turn starts but pays its 2 once and is gone, while Launch pays its 3
// stacks and keeps them. ClearRewardEnergy at a link of 5 pays nothing and stays for a later one.
INSTANTIATE_TEST_SUITE_P(
    LinkEnergy, PayTest,
    ::testing::Values(
        PayCase{"CollectEnergyOnceAndGone", "CollectEnergy", 1,
                [](auto& t) {
                    t.Turn(*t.player, T::OnTurnStart).Release();
                    t.Turn(*t.player, T::OnTurnStart).Release();
                },
                2, 0},
        PayCase{"ClearRewardEnergyForABigLink", "ClearRewardEnergy", 1, [](auto& t) { t.Link(B::Shield, 6).Release(); }, 1, 0},
        PayCase{"ClearRewardEnergyNotForASmallOne", "ClearRewardEnergy", 1, [](auto& t) { t.Link(B::Shield, 5).Release(); },
                0, 1},
        PayCase{"LaunchPaysItsStacks", "Launch", 3, [](auto& t) { t.Turn(*t.player, T::OnTurnStart).Release(); }, 3, 3},
        PayCase{"LaunchNotInAPreview", "Launch", 3, [](auto& t) { t.Turn(*t.player, T::OnTurnStart, true).Release(); }, 0, 3},
        PayCase{"NeckRingAgainstAnElite", "NeckRing", 1,
                [](auto& t) {
                    // The kind of foe is changed after the buff was given, so it has to be read at
                    // the turn start and not remembered from attaching.
                    t.Foe().UnitType = EUnitType::Elite;
                    t.Turn(*t.player, T::OnTurnStart).Release();
                },
                1, 1},
        PayCase{"NeckRingNotAgainstACommonFoe", "NeckRing", 1,
                [](auto& t) {
                    t.Foe().UnitType = EUnitType::Normal;
                    t.Turn(*t.player, T::OnTurnStart).Release();
                },
                0, 1},
        // Five stacks: links of 3 and 1 gather 4; a link of 7 makes 11, two payouts, and it goes.
        PayCase{"LinkPointGathersThenPaysAndGoes", "LinkPoint", 5,
                [](auto& t) {
                    // The blocks of links of different types add up. After 3 and 1 the counter is
                    // 4, below the 5 stacks; the Power link of 7 brings it to 11, which holds 5
                    // twice, so 2 energy is paid and the remainder of 1 goes with the buff.
                    t.Link(B::Shield, 3).Release();
                    t.Link(B::Shield, 1).Release();
                    EXPECT_EQ(t.Counter(*t.player, "LinkPoint"), 4);
                    EXPECT_EQ(t.linkEnergy, 0);
                    t.Link(B::Power, 7).Release();
                },
                2, 0},
        PayCase{"RepeatAttackPointEverySecondAttackLink", "RepeatAttackPoint", 2,
                [](auto& t) {
                    // Counts links and not blocks: this one makes 1, the shield link and the
                    // preview add nothing, and the attack link after them makes 2, which pays and
                    // resets the counter.
                    t.Link(B::Attack, 3).Release();
                    t.Link(B::Shield, 3).Release();
                    t.Link(B::Attack, 3, true).Release();
                    EXPECT_EQ(t.linkEnergy, 0);
                    t.Link(B::Attack, 2).Release();
                    EXPECT_EQ(t.Counter(*t.player, "RepeatAttackPoint"), 0);
                },
                1, 2},
        PayCase{"SundialEverySecondReshuffle", "Sundial", 2,
                [](auto& t) {
                    // Reshuffles arrive as an event and not as a record, so the buff is reached
                    // through the handler it registered on attaching.
                    EventManager::Instance().Dispatch(EventName::OnShuffle);
                    EXPECT_EQ(t.Counter(*t.player, "Sundial"), 1);
                    EXPECT_EQ(t.linkEnergy, 0);
                    EventManager::Instance().Dispatch(EventName::OnShuffle);
                    EXPECT_EQ(t.Counter(*t.player, "Sundial"), 0);
                },
                1, 2}),
    [](const auto& info) { return std::string(info.param.Name); });

// One attack link of two blocks counts as 1, below the 3 stacks, so there is an unfinished count
// to save. It is stored once, under the buff's ID, when the battle ends.
TEST_F(BoardControlBuffTest, RepeatAttackPointWritesItsCountAtTheBattlesEnds) {
    BuffBase* rhythm = Give(*player, "RepeatAttackPoint", 3);
    Link(B::Attack, 2).Release();
    Turn(*player, T::OnBattleEnd).Release();
    EXPECT_EQ(saved, (std::vector<std::pair<int, int>>{{rhythm->ID(), 1}}));
}

// The buff holds on to the 2 stacks it was given with, so the 3 added next do not raise the
// payment: two changes pay 2 * 2 = 4.
TEST_F(BoardControlBuffTest, TransformerCountsEveryEnergyChangeOfItsHolderWhileAttached) {
    BuffBase* transformer = Give(*player, "Transformer", 2);
    transformer->Stack(3);
    Hero().SetEnergy(Hero().Energy() + 1);
    // Sets the same amount again, and this still counts as a change.
    Hero().SetEnergy(Hero().Energy());
    // The foe's energy must not pay, so the handler has to tell whose energy moved.
    Foe().SetEnergy(Foe().Energy() + 1);
    EXPECT_EQ(destroyed, 4) << "two changes of the holder's, at the stacks it was given with";
    player->Buff()->DeleteBuff(transformer);
    // Would bring the total to 6 if the handler were still registered after the removal.
    Hero().SetEnergy(Hero().Energy() + 1);
    EXPECT_EQ(destroyed, 4);
    EXPECT_EQ(EventManager::Instance().HandlerCount(EventName::OnShuffle), 0u);
}

// With a single stack the first reshuffle would pay at once, so an energy of 0 shows that the
// handler is gone; the handler count confirms it.
TEST_F(BoardControlBuffTest, SundialStopsListeningWhenItGoes) {
    BuffBase* dial = Give(*player, "Sundial", 1);
    player->Buff()->DeleteBuff(dial);
    EventManager::Instance().Dispatch(EventName::OnShuffle);
    EXPECT_EQ(linkEnergy, 0);
    EXPECT_EQ(EventManager::Instance().HandlerCount(EventName::OnShuffle), 0u);
}

// Feeds the checker rows that break one rule apiece, next to sound ones, and compares the whole
// list of messages, so a missing and a needless complaint both fail.
TEST_F(BoardControlBuffTest, TheRowCheckerKeepsTheirRowsAwayFromPreviewsAndEndless) {
    ConfigManager& config = ConfigManager::Instance();
    // Drops the rows the fixture loaded, along with the equipment below, so that the messages can
    // come only from the tables stored here.
    config.Buff.Clear();
    config.Equip.Clear();
    ASSERT_TRUE(config.StoreTable("Buff", BuffTable({
        {1, "Interference", 0, T::OnBattle, S::Disable, -1},
        {2, "Interference", 0, T::OnLink, S::Disable, -1},
        {3, "CollectEnergy", 0, T::OnWholeGame, S::Disable, -1, {2}},
        {4, "NeckRing", 0, T::OnBattle, S::Disable, -1},
        {5, "Disturb", 0, T::OnLink, S::Disable, -1, {2}},
        {6, "TheWorld", 0, T::OnTurnStart, S::Disable, -1},
        {7, "BurnCore", 0, T::OnTurnStart, S::Disable, -1, {1}},
        {8, "ClearRewardEnergy", 0, T::OnLink, S::Disable, -1, {6, 1}},
        {9, "DestroyLimit", 0, T::OnBattle, S::Disable, -1},
    })));
    // An enemy that brings a counting buff without a stack to count to.
    ASSERT_TRUE(config.StoreTable("Enemy", R"({"Value":[{"ID":7,"Buffs":["DestroyLimit","Tingle"],"BuffsStack":[0,0]}]})"));
    // Triggers are printed as numbers, where 0 is OnBattle, 5 OnLink and 6 OnWholeGame. Buffs 8
    // and 9 are absent because their rows are in order, and the enemy's Tingle with 0 stacks draws
    // no message, as the need for a stack applies to DestroyLimit.
    EXPECT_EQ(BuffRowRules::Check(config), (std::vector<std::string>{
        "buff 1 (Interference): trigger 0 does not work",
        "buff 2 (Interference): trigger 5 does not work",
        "buff 3 (CollectEnergy): trigger 6 lets previews change the state",
        "buff 4 (NeckRing): trigger 0 lets previews change the state",
        "buff 5 (Disturb): trigger 5 does not work",
        "buff 6 (TheWorld): CD -1 does not work",
        "buff 7 (BurnCore): needs 2 values, the row has 1 (0 upgrade values)",
        "enemy 7: DestroyLimit needs at least 1 stack",
    }));
}

}  // namespace
}  // namespace game::testing
