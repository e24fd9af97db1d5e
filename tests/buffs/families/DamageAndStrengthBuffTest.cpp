// The buffs that raise what the holder's records deal, those through which it grants itself
// strength, and those that feed its energy and power or shake off its ailments: what each makes of
// a record, in previews and for real, and what it queues or gives.

#include "battle/BattleFixture.h"
#include "buffs/BuffRowRules.h"

#include <ostream>

namespace game::testing {
namespace {

using T = EBuffTriggerType;
using S = EBuffStackType;
using B = EBlockType;

// Must match the ID in the Enemy table that SetUp stores, since FaceAnElite changes the enemy by
// this number.
constexpr int EliteId = 3;

// Supplies the rows of this buff family, builders for records and a reader for their queues. The
// case tables hold lambdas that live outside the class and take the fixture as an argument, which
// is why the builders and the inherited accessors are made public.
class DamageAndStrengthBuffTest : public BattleTest {
protected:
    std::vector<Row> FamilyRows() const override {
        // After the trigger and the stacking mode come the CD, the values that the buff reads by
        // position, and a last flag for whether the buff can be dispelled. Expected numbers below
        // follow from these values: Amplifier's second value of 2 makes four destroyed blocks
        // worth 8. Changing a row therefore changes the cases that use its stem.
        return {
            {1501, "Amplifier", 1, T::OnLink, S::Disable, -1, {0, 2}},
            {1502, "BattleWill", 7, T::OnLink, S::Enable, -1},
            {1503, "CurseAttack", 1, T::OnLink, S::Enable, -1},
            {1504, "ExtremeOffense", 3, T::OnBattle, S::Disable, -1, {50, 2}},
            {1505, "FakeFace", 0, T::OnBattle, S::Disable, -1},
            {1506, "FirstAttack", 1, T::OnBattle, S::Enable, -1},
            {1507, "HolyLight", 3, T::OnBattle, S::Disable, -1},
            {1508, "LinkDamage", 1, T::OnLink, S::Enable, -1, {2}},
            {1509, "ManaDamage", 4, T::OnBattle, S::Enable, -1},
            {1510, "PowerEvolution", 1, T::OnLink, S::Disable, -1, {3}},
            {1511, "Preemption", 1, T::OnBattleStart, S::Enable, -1},
            {1512, "SelfIgnite", 3, T::OnLink, S::Enable, -1, {3}},
            {1513, "TempLinkDouble", 3, T::OnLink, S::Enable, 0},
            {1514, "ThirdBash", 3, T::OnBattle, S::Disable, -1, {2}},
            {1515, "TurnBomb", 1, T::OnBattle, S::Enable, 2},
            {1516, "Unstoppable", 1, T::OnBattle, S::Enable, -1, {2}},
            {1521, "Agile", 4, T::OnLink, S::Disable, -1},
            {1522, "AllClearPower", 4, T::OnLink, S::Enable, -1, {3}},
            {1523, "Armed", 4, T::OnBattleStart, S::Enable, -1, {2}},
            {1524, "AttackPrefer", 4, T::OnLink, S::Disable, -1, {4, 2}},
            {1525, "BearAttack", 4, T::OnBattle, S::Disable, -1},
            {1526, "Charge", 4, T::OnLink, S::Disable, -1, {3, 1}},
            {1527, "DivinePower", 4, T::OnLink, S::Disable, -1, {8, 3}},
            {1528, "EnergyTransfer", 4, T::OnBattle, S::Disable, -1},
            {1529, "GridClearPick", 4, T::OnLink, S::Disable, -1},
            {1530, "GrowAttack", 4, T::OnTurnStart, S::Enable, -1},
            {1531, "GrowingThorn", 4, T::OnTurnStart, S::Disable, -1, {2}},
            {1532, "Power", 4, T::OnTurnStart, S::Enable, -1, {2}},
            {1533, "PowerPrefer", 4, T::OnLink, S::Disable, -1, {3, 1}},
            {1534, "Slingshot", 0, T::OnBattleStart, S::Disable, BuffConfig::OutlivesBattleCD},
            {1535, "StartExtraHarm", 0, T::OnBattleStart, S::Enable, -1},
            {1536, "StartShieldBonus", 0, T::OnBattleStart, S::Enable, -1},
            {1537, "StartThorns", 0, T::OnBattleStart, S::Enable, -1},
            {1538, "Stong", 4, T::OnLink, S::Disable, -1, {2}},
            {1539, "Target", 4, T::OnBattle, S::Disable, -1},
            {1540, "Trebuchet", 4, T::OnTurnEnd, S::Enable, -1},
            {1541, "WarDrum", 4, T::OnLink, S::Disable, -1},
            {1542, "WarRoar", 4, T::OnLink, S::Disable, -1, {10, 2}},
            {1590, "ProbeDispersible", 0, T::OnBattle, S::Enable, -1, {}, 1},
            {1591, "LastPower", 1, T::OnLink, S::Enable, -1},
            {1551, "Absorb", 0, T::OnBattle, S::Enable, -1},
            {1552, "Anger", 0, T::OnTurnStart, S::Enable, -1},
            {1553, "BloodSacrifice", 0, T::OnTurnStart, S::Enable, -1, {2}},
            {1554, "Disperse", 0, T::OnLink, S::Disable, -1},
            {1555, "Gyro", 0, T::OnTurnStart, S::Enable, -1},
            {1556, "LimitEnergy", 0, T::OnBattle, S::Disable, -1, {3}},
            {1557, "Mimosa", 0, T::OnBattle, S::Enable, -1},
            {1558, "Pill", 0, T::OnLink, S::Disable, -1, {3}},
            {1559, "Recharge", 0, T::OnLink, S::Enable, -1, {2}},
            {1560, "RedLightning", 0, T::OnBattle, S::Enable, -1},
            {1561, "Tyrannical", 0, T::OnBattle, S::Enable, -1},
        };
    }

    void SetUp() override {
        // The probe is a stand-alone buff that the dispel tests use as an ailment. It is
        // registered before the base set-up runs, so its stem already has a class when the
        // fixture's rows come into play.
        BuffModel::Registry().Add<ProbeBuff>("ProbeDispersible");
        BattleTest::SetUp();
        ASSERT_TRUE(ConfigManager::Instance().StoreTable("Enemy", R"({"Value":[{"ID":3,"Hp":[90,90],"Attack":4,"UnitTypeInt":2}]})"));
        // The hook reads the enemy pointer each time it is called instead of keeping the one held
        // now. It captures this fixture, so it may be called only while the fixture lives.
        BattleHooks::Instance().BattleEnemy = [this] { return enemy.get(); };
    }

public:
    using BattleTest::Foe;
    using BattleTest::Hero;
    using BattleTest::Record;

    /// A record of the hero against the enemy that destroyed `count` blocks of `type` in a link,
    /// with the amounts the blocks yield at the hero's attack.
    DamageInfo& Blocks(B type, int count, T trigger = T::OnLink) {
        DamageInfo& record = Record(*player, *enemy, trigger);
        // Link type and length are filled in only for a link record. With another trigger the
        // blocks still count as destroyed, but buffs that look at the link find none.
        if (trigger == T::OnLink) {
            record.LinkBlockType = type;
            record.LinkCount = count;
        }
        record.DestroyCount = count;
        record.AddDestroyBlock(type, count);
        // Original and End start out equal for attacks, so a case can tell a buff that changes the
        // base from one that adds only to the final blow. Types without a branch, such as Poison,
        // leave the amounts as Record made them.
        switch (type) {
            case B::Attack: record.OriginalDamage = record.EndDamage = count * Hero().Attack(); break;
            case B::Shield: record.Shield = count; break;
            case B::Power: record.Power = count; break;
            case B::Cure: record.Cure = count; break;
            default: break;
        }
        return record;
    }
    // Changes the existing enemy in place, so pointers to it and buffs given earlier in the test
    // still refer to the same character.
    void FaceAnElite() { enemy->Change(EliteId); }

    /// What a record queued for one side, by stem; 0 when nothing.
    static int Queued(const DamageInfo::BuffQueue& queue, std::string_view stem) {
        auto found = queue.find(std::string(stem));
        // Stacks can be negative, as when dexterity is taken away, and are returned with their
        // sign. A missing stem and a queued count of 0 look alike to the caller.
        return found == queue.end() ? 0 : found->second->StackCount();
    }
};

/// The record fields the damage buffs write.
struct Fields {
    // The expected values in the cases are written in this order, without names, so moving a
    // member would silently change what they mean.
    int Original, End, Hp, Shield, Link, Self;
    // Compares all six amounts, so a case also fails when a buff writes to a field it should have
    // left alone.
    bool operator==(const Fields&) const = default;
};
// GoogleTest uses this operator to print both sides of a failed comparison; without it the message
// would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Fields& f) {
    return out << "original " << f.Original << " end " << f.End << " hp " << f.Hp << " shield " << f.Shield << " link "
               << f.Link << " self " << f.Self;
}

struct DamageCase {
    const char* Name;
    const char* Stem;
    int Stacks;
    // Builds the record when the test runs, with the fixture already set up, so it can also
    // prepare the hero or the enemy. The lambdas spell out the reference return type because a
    // deduced one would yield a copy instead of the fixture's record.
    std::function<DamageInfo&(DamageAndStrengthBuffTest&)> Make;
    bool Preview;
    Fields Want;
    // Placed last with a default so that only cases about an upgraded buff need to name it.
    int Level = 1;
};

class DamageRaisingTest : public DamageAndStrengthBuffTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageRaisingTest, ReshapesTheRecord) {
    const DamageCase& c = GetParam();
    // The buff is given before Make runs, so the record is built from the hero as the buff has
    // left it. LinkDamage shows the usual sum: 3 stacks at 2 each add 6 to End, whatever the
    // length of the link, and Original stays 0.
    Give(*player, c.Stem, c.Stacks, c.Level);
    DamageInfo& record = Run(c.Make(*this), c.Preview);
    EXPECT_EQ((Fields{record.OriginalDamage, record.EndDamage, record.HpDamage, record.Shield, record.LinkCount,
                      record.SelfDamage}),
              c.Want);
    record.Release();
}

// The hero's attack is 3: an attack link of n blocks deals 3n.
INSTANTIATE_TEST_SUITE_P(
    DamageRaising, DamageRaisingTest,
    ::testing::Values(
        DamageCase{"AmplifierPerDestroyedBlock", "Amplifier", 1, [](auto& t) -> DamageInfo& { return t.Blocks(B::Shield, 4); },
                   false, {0, 8, 0, 4, 4, 0}},
        DamageCase{"BattleWillReplacesAgainstAnElite", "BattleWill", 10,
                   [](auto& t) -> DamageInfo& {
                       t.FaceAnElite();
                       DamageInfo& record = t.Blocks(B::Attack, 3);
                       // A value already on the record shows that BattleWill replaces and does not
                       // add: 50 becomes 9, not 59. The blow itself stays at 3 × 3 = 9.
                       record.HpDamage = 50;
                       return record;
                   },
                   false, {9, 9, 9, 0, 3, 0}},
        DamageCase{"BattleWillNotAgainstANormal", "BattleWill", 10, [](auto& t) -> DamageInfo& { return t.Blocks(B::Attack, 3); },
                   false, {9, 9, 0, 0, 3, 0}},
        DamageCase{"CurseAttackPerDirtBlock", "CurseAttack", 2,
                   [](auto& t) -> DamageInfo& {
                       DamageInfo& record = t.Blocks(B::Attack, 2);
                       // Two wounds and one web make three dirt blocks, worth 2 each at two
                       // stacks, so the blow goes from 6 to 12. The four point blocks must not
                       // count, or it would reach 20.
                       record.AddDestroyBlock(B::Wound, 2);
                       record.AddDestroyBlock(B::Web, 1);
                       record.AddDestroyBlock(B::Point, 4);
                       return record;
                   },
                   false, {6, 12, 0, 0, 2, 0}},
        DamageCase{"ExtremeOffenseHalvesShieldDoublesDamage", "ExtremeOffense", 1,
                   [](auto& t) -> DamageInfo& {
                       DamageInfo& record = t.Blocks(B::Attack, 2);
                       // An odd shield shows the rounding: half of 7 is cut to 3. The damage is
                       // doubled from 6 to 12, and since the case is a preview, the player sees
                       // both changes beforehand.
                       record.Shield = 7;
                       return record;
                   },
                   true, {6, 12, 0, 3, 2, 0}},
        DamageCase{"FakeFaceDoesNothing", "FakeFace", 1, [](auto& t) -> DamageInfo& { return t.Blocks(B::Attack, 2); }, false,
                   {6, 6, 0, 0, 2, 0}},
        DamageCase{"HolyLightOnlyTheHealedPart", "HolyLight", 1,
                   [](auto& t) -> DamageInfo& {
                       // With 8 health missing, only 8 of the heal of 20 can take effect, and the
                       // blow is worked out from those 8. At full health nothing is healed and the
                       // next case expects no blow at all.
                       t.Hero().SetHp(t.Hero().MaxHp() - 8);
                       return t.Blocks(B::Cure, 20);
                   },
                   false, {0, 5, 0, 0, 20, 0}},
        DamageCase{"HolyLightAtFullHealthNothing", "HolyLight", 1, [](auto& t) -> DamageInfo& { return t.Blocks(B::Cure, 20); },
                   false, {0, 0, 0, 0, 20, 0}},
        DamageCase{"HolyLightUpgradedPassesTheShield", "HolyLight", 1,
                   [](auto& t) -> DamageInfo& {
                       // Same wound and same heal as at level 1, so the same 5 is expected, but in
                       // HpDamage instead of EndDamage.
                       t.Hero().SetHp(t.Hero().MaxHp() - 8);
                       return t.Blocks(B::Cure, 20);
                   },
                   false, {0, 0, 5, 0, 20, 0}, 2},
        DamageCase{"LinkDamagePerStack", "LinkDamage", 3, [](auto& t) -> DamageInfo& { return t.Blocks(B::Shield, 3); }, false,
                   {0, 6, 0, 3, 3, 0}},
        DamageCase{"PowerEvolutionFeedsEveryType", "PowerEvolution", 1,
                   [](auto& t) -> DamageInfo& {
                       DamageInfo& record = t.Blocks(B::Power, 2);
                       // These blocks are destroyed along with the two power blocks without
                       // belonging to the link's length, so LinkCount is still expected to be 2.
                       record.AddDestroyBlock(B::Attack, 1);
                       record.AddDestroyBlock(B::Sacrifice, 1);
                       return record;
                   },
                   false, {4, 16, 0, 0, 2, 0}},
        DamageCase{"PreemptionOnlyAtBattleStart", "Preemption", 4,
                   [](auto& t) -> DamageInfo& { return t.Blocks(B::Attack, 2); }, false, {6, 6, 0, 0, 2, 0}},
        DamageCase{"PreemptionStrikesAtBattleStart", "Preemption", 4,
                   [](auto& t) -> DamageInfo& { return t.Record(*t.player, *t.enemy, T::OnBattleStart); }, false,
                   {4, 4, 0, 0, 0, 0}},
        DamageCase{"SelfIgniteReplacesTheBlow", "SelfIgnite", 2, [](auto& t) -> DamageInfo& { return t.Blocks(B::Attack, 3); },
                   false, {6, 15, 0, 0, 3, 2}},
        DamageCase{"TempLinkDoubleShieldLink", "TempLinkDouble", 2, [](auto& t) -> DamageInfo& { return t.Blocks(B::Shield, 3); },
                   false, {0, 0, 0, 6, 6, 0}},
        DamageCase{"UnstoppableStrikesWithShield", "Unstoppable", 2, [](auto& t) -> DamageInfo& { return t.Blocks(B::Shield, 3); },
                   false, {0, 4, 0, 3, 3, 0}},
        DamageCase{"UnstoppableNotWithoutShield", "Unstoppable", 2, [](auto& t) -> DamageInfo& { return t.Blocks(B::Attack, 1); },
                   false, {3, 3, 0, 0, 1, 0}}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.Name); });

// The attack link of 3 deals 9, doubled to 18, and its length becomes 6. ManaDamage then takes 1
// energy per block of that length, so it drains 6 of the foe's 10 and adds 6 to the blow. If it
// acted before the doubling, it would drain only 3.
TEST_F(DamageAndStrengthBuffTest, TempLinkDoubleDoublesAnAttackLinkAndItsLengthForLaterBuffs) {
    BuffBase* twice = Give(*player, "TempLinkDouble", 2);
    Give(*player, "ManaDamage", 1);
    Foe().SetEnergy(10);
    DamageInfo& record = Run(Blocks(B::Attack, 3));
    EXPECT_EQ(record.OriginalDamage, 18);
    EXPECT_EQ(record.LinkCount, 6);
    EXPECT_EQ(record.EndDamage, 18 + 6) << "the drain reads the doubled length";
    EXPECT_EQ(Foe().Energy(), 4);
    EXPECT_EQ(twice->StackCount(), 1);
    record.Release();
    // A link of a single block is enough to use up a stack; the doubling has no minimum length.
    Run(Blocks(B::Attack, 1)).Release();
    EXPECT_EQ(player->Buff()->FindBuff("TempLinkDouble"), nullptr) << "the last stack went with the second link";
}

// An enemy's attack intentions are attack records without a link, previewed before they strike.
TEST_F(DamageAndStrengthBuffTest, ThirdBashMultipliesEveryThirdAttackAndPreviewsWithoutCounting) {
    BuffBase* bash = Give(*enemy, "ThirdBash", 3);
    auto intention = [this](B type, bool preview) {
        DamageInfo& record = Record(*enemy, *player);
        record.LinkBlockType = type;
        // Only attacks carry damage, so the shield intention reports 0 in both lists. No link
        // length is set, which shows that the count goes by the record's type.
        if (type == B::Attack) record.OriginalDamage = record.EndDamage = 5;
        // The amount is read before the record is released, and the buff's own count is what
        // carries over to the next intention.
        const int dealt = Run(record, preview).EndDamage;
        record.Release();
        return dealt;
    };
    std::vector<int> shown, dealt;
    for (B type : {B::Attack, B::Shield, B::Attack, B::Attack, B::Attack}) {
        // The preview comes first, while the count still stands where the real attack will find
        // it. If previews counted too, the doubled blow would come too early.
        shown.push_back(intention(type, true));
        dealt.push_back(intention(type, false));
    }
    EXPECT_EQ(dealt, (std::vector{5, 0, 5, 10, 5})) << "a shield intention neither counts nor resets";
    EXPECT_EQ(shown, dealt) << "each preview shows what the attack after it deals";
    // The third attack dealt 5 × 2 = 10 and started the count over, so the fourth attack is the
    // first of a new round.
    EXPECT_EQ(bash->CollectCount()[0], 1);
}

TEST_F(DamageAndStrengthBuffTest, ManaDamageDrainsWhatTheFoeHasAndOnlyForReal) {
    Give(*player, "ManaDamage", 2);
    Foe().SetEnergy(5);
    // Two stacks over four blocks ask for 8 energy, but the foe has 5, so the bonus is 5 and not
    // 8. The preview must show this limited amount while leaving the energy for the real link to
    // take.
    DamageInfo& preview = Run(Blocks(B::Attack, 4), true);
    EXPECT_EQ(preview.EndDamage, 12 + 5);
    EXPECT_EQ(Foe().Energy(), 5) << "a preview drains nothing";
    preview.Release();
    DamageInfo& link = Run(Blocks(B::Attack, 4));
    EXPECT_EQ(link.EndDamage, 12 + 5);
    EXPECT_EQ(Foe().Energy(), 0);
    link.Release();
    // With enough energy the full 8 is drained and added: 20 - 8 = 12 remain. Together with the
    // first link this covers both sides of the limit.
    Foe().SetEnergy(20);
    DamageInfo& more = Run(Blocks(B::Attack, 4));
    EXPECT_EQ(more.EndDamage, 12 + 8);
    EXPECT_EQ(Foe().Energy(), 12);
    more.Release();
    DamageInfo& shieldLink = Run(Blocks(B::Shield, 4));
    EXPECT_EQ(shieldLink.EndDamage, 0) << "only attacks drain";
    shieldLink.Release();
}

TEST_F(DamageAndStrengthBuffTest, FirstAttackOncePerBattleShownUntilSpent) {
    BuffBase* first = Give(*player, "FirstAttack", 4);
    auto dealt = [this](DamageInfo& record, bool preview = false) {
        const int end = Run(record, preview).EndDamage;
        record.Release();
        return end;
    };
    // The link of one block deals 3 and the four stacks add 4, giving 7.
    EXPECT_EQ(dealt(Blocks(B::Attack, 1), true), 7);
    EXPECT_TRUE(first->Enable()) << "a preview does not spend it";
    // A shield link gains nothing and must not spend the bonus either, since the next attack is
    // still expected to deal 7.
    EXPECT_EQ(dealt(Blocks(B::Shield, 1)), 0);
    EXPECT_EQ(dealt(Blocks(B::Attack, 1)), 7);
    EXPECT_EQ(dealt(Blocks(B::Attack, 1)), 3);
    // Run only for its effect on the buff; the amount it returns is not checked. The buff stays
    // attached after it is spent, which lets it be armed again.
    dealt(Record(*player, *enemy, T::OnBattleStart));
    EXPECT_EQ(dealt(Blocks(B::Attack, 1)), 7) << "the next battle's start arms it again";
}

TEST_F(DamageAndStrengthBuffTest, HolyLightTakesTheShareInSinglePrecision) {
    Give(*player, "HolyLight", 1);
    // Giving both sides the same maximum would make the exact answer equal to the 47 healed. The
    // expected 46 therefore comes from the rounding alone, and working in double precision or
    // rounding to nearest could change it.
    Hero().SetMaxHp(137);
    Hero().SetHp(137 - 47);
    Foe().SetMaxHp(137);
    DamageInfo& heal = Run(Blocks(B::Cure, 47));
    EXPECT_EQ(heal.EndDamage, 46) << "47/137 × 137 is just below 47 in float";
    heal.Release();
    // Source and target are both the hero, as after a battle. The heal must not be turned into a
    // blow at the hero itself.
    DamageInfo& rest = Record(*player, *player, T::OnBattleEnd);
    rest.Cure = 30;
    EXPECT_EQ(Run(rest).EndDamage, 0) << "a heal with no foe strikes no one";
    rest.Release();
}

TEST_F(DamageAndStrengthBuffTest, TurnBombGoesOffOnTheLastTurnOfItsCountdown) {
    // The row's CD is 2, so the first attack deals its plain 3. One turn-end record brings the CD
    // to 1, and the five stacks then join the blow: 3 + 5 = 8.
    BuffBase* bomb = Give(*player, "TurnBomb", 5);
    DamageInfo& early = Run(Blocks(B::Attack, 1));
    EXPECT_EQ(early.EndDamage, 3) << "two turns left";
    early.Release();
    Run(Record(*player, *enemy, T::OnTurnEnd)).Release();
    EXPECT_EQ(bomb->CD(), 1);
    DamageInfo& last = Run(Blocks(B::Attack, 1));
    EXPECT_EQ(last.EndDamage, 8);
    last.Release();
}

// ---- strength granted to the holder ----

struct GrantCase {
    const char* Name;
    const char* Stem;
    int Stacks;
    std::function<DamageInfo&(DamageAndStrengthBuffTest&)> Make;
    bool Preview;
    /// What the hero queued itself, by stem.
    std::vector<std::pair<const char*, int>> Granted;
    /// Whether the buff is still held afterwards.
    bool Kept = true;
};

class StrengthGrantingTest : public DamageAndStrengthBuffTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(StrengthGrantingTest, QueuesItsGrant) {
    const GrantCase& c = GetParam();
    // The buff is given directly and so does not appear in SSBuffs; that queue holds only what the
    // record gathers while it runs.
    Give(*player, c.Stem, c.Stacks);
    DamageInfo& record = Run(c.Make(*this), c.Preview);
    std::vector<std::pair<std::string, int>> granted;
    // The pairs are taken in the queue's own order and compared as a list, so a case with more
    // than one grant would have to name them in that order.
    for (const auto& [stem, buff] : record.SSBuffs) granted.emplace_back(stem, buff->StackCount());
    std::vector<std::pair<std::string, int>> want;
    for (const auto& [stem, stacks] : c.Granted) want.emplace_back(stem, stacks);
    EXPECT_EQ(granted, want);
    // Looked up by stem after the run, which separates buffs that grant once and go from those
    // that stay for later records.
    EXPECT_EQ(player->Buff()->FindBuff(c.Stem) != nullptr, c.Kept);
    record.Release();
}

DamageInfo& Link(DamageAndStrengthBuffTest& t, B type, int count) { return t.Blocks(type, count); }

// Stacks do not mean the same for all stems. Power multiplies them by its value, 3 × 2 = 6, while
// Agile treats them as the link length it needs: with 3 stacks a link of 3 grants 1 and a link of
// 2 nothing. AttackPrefer has the length in its row instead, 4 blocks for 2 strength.
// GridClearPick grants the hero's present attack of 3, which doubles it.
INSTANTIATE_TEST_SUITE_P(
    StrengthGranting, StrengthGrantingTest,
    ::testing::Values(
        GrantCase{"AgileOnALongShieldLink", "Agile", 3, [](auto& t) -> DamageInfo& { return Link(t, B::Shield, 3); }, false,
                  {{"ShieldBonus", 1}}},
        GrantCase{"AgileNotOnAShortOne", "Agile", 3, [](auto& t) -> DamageInfo& { return Link(t, B::Shield, 2); }, false, {}},
        GrantCase{"AllClearPowerOnExactly36", "AllClearPower", 2,
                  [](auto& t) -> DamageInfo& { return Link(t, B::Attack, 36); }, false, {{"TempAttack", 6}}},
        GrantCase{"AllClearPowerNotOn37", "AllClearPower", 2, [](auto& t) -> DamageInfo& { return Link(t, B::Attack, 37); },
                  false, {}},
        GrantCase{"ArmedAtBattleStart", "Armed", 3,
                  [](auto& t) -> DamageInfo& { return t.Record(*t.player, *t.enemy, T::OnBattleStart); }, false,
                  {{"TempAttack", 6}}},
        GrantCase{"AttackPreferOnceOnALongAttackLink", "AttackPrefer", 1,
                  [](auto& t) -> DamageInfo& { return Link(t, B::Attack, 4); }, false, {{"ExtraHarm", 2}}, false},
        GrantCase{"AttackPreferNotOnAPowerLink", "AttackPrefer", 1, [](auto& t) -> DamageInfo& { return Link(t, B::Power, 5); },
                  false, {}, true},
        GrantCase{"BearAttackOnAnAttack", "BearAttack", 1, [](auto& t) -> DamageInfo& { return Link(t, B::Attack, 1); }, false,
                  {{"TempAttack", 1}}},
        GrantCase{"DivinePowerOnceOnManyBlocks", "DivinePower", 1, [](auto& t) -> DamageInfo& { return Link(t, B::Cure, 8); },
                  false, {{"TempAttack", 3}}, false},
        GrantCase{"DivinePowerNotInAPreview", "DivinePower", 1, [](auto& t) -> DamageInfo& { return Link(t, B::Cure, 8); },
                  true, {}, true},
        GrantCase{"GridClearPickDoublesTheAttack", "GridClearPick", 1,
                  [](auto& t) -> DamageInfo& { return Link(t, B::Shield, 36); }, false, {{"TempAttack", 3}}},
        GrantCase{"GrowAttackAtTurnStart", "GrowAttack", 2,
                  [](auto& t) -> DamageInfo& { return t.Record(*t.player, *t.enemy, T::OnTurnStart); }, false,
                  {{"TempAttack", 2}}},
        GrantCase{"GrowingThornAtTurnStart", "GrowingThorn", 1,
                  [](auto& t) -> DamageInfo& { return t.Record(*t.player, *t.enemy, T::OnTurnStart); }, false,
                  {{"Thorns", 2}}},
        GrantCase{"PowerPerStack", "Power", 3,
                  [](auto& t) -> DamageInfo& { return t.Record(*t.player, *t.enemy, T::OnTurnStart); }, false,
                  {{"ExtraHarm", 6}}},
        GrantCase{"PowerPreferOnceOnAPowerLink", "PowerPrefer", 1, [](auto& t) -> DamageInfo& { return Link(t, B::Power, 3); },
                  false, {{"LastPower", 1}}, false},
        GrantCase{"StartThornsAtBattleStart", "StartThorns", 2,
                  [](auto& t) -> DamageInfo& { return t.Record(*t.player, *t.enemy, T::OnBattleStart); }, false,
                  {{"Thorns", 2}}},
        GrantCase{"StartExtraHarmNotOnLinks", "StartExtraHarm", 2, [](auto& t) -> DamageInfo& { return Link(t, B::Attack, 3); },
                  false, {}},
        GrantCase{"StongOnAnyLongLink", "Stong", 3, [](auto& t) -> DamageInfo& { return Link(t, B::Cure, 3); }, false,
                  {{"ExtraHarm", 2}}},
        GrantCase{"TrebuchetAtTurnEnd", "Trebuchet", 2,
                  [](auto& t) -> DamageInfo& { return t.Record(*t.player, *t.enemy, T::OnTurnEnd); }, false,
                  {{"TempAttack", 2}}},
        GrantCase{"WarDrumOnALongPowerLink", "WarDrum", 3, [](auto& t) -> DamageInfo& { return Link(t, B::Power, 3); }, false,
                  {{"TempAttack", 1}}},
        GrantCase{"WarDrumNotOnAnAttackLink", "WarDrum", 3, [](auto& t) -> DamageInfo& { return Link(t, B::Attack, 5); },
                  false, {}}),
    [](const ::testing::TestParamInfo<GrantCase>& info) { return std::string(info.param.Name); });

// The calls build on each other through what the buff remembers of the previous link, so their
// order matters. The row asks for 3 blocks and grants 1.
TEST_F(DamageAndStrengthBuffTest, ChargeNeedsTwoAttackLinksInARow) {
    Give(*player, "Charge", 1);
    auto strength = [this](B type, int count, bool preview = false) {
        DamageInfo& record = Run(Blocks(type, count), preview);
        const int granted = Queued(record.SSBuffs, "ExtraHarm");
        record.Release();
        return granted;
    };
    EXPECT_EQ(strength(B::Attack, 4), 0) << "the first of the pair";
    // This preview sits between the two links of a pair. The real link after it must still be
    // paid, which shows that the preview left the memory of the first link alone.
    EXPECT_EQ(strength(B::Attack, 3, true), 0) << "previews neither grant nor break the chain";
    EXPECT_EQ(strength(B::Attack, 3), 1);
    EXPECT_EQ(strength(B::Attack, 2), 0) << "too short";
    EXPECT_EQ(strength(B::Shield, 3), 0);
    // The attack links before the shield link no longer count, so this one only opens a new pair
    // and the next one closes it.
    EXPECT_EQ(strength(B::Attack, 3), 0) << "a shield link between them breaks the chain";
    EXPECT_EQ(strength(B::Attack, 3), 1);
}

TEST_F(DamageAndStrengthBuffTest, EnergyTransferMovesDexterityEvenWithoutALink) {
    Give(*enemy, "EnergyTransfer", 1);
    DamageInfo& intention = Record(*enemy, *player);
    // Only the type is set, as for an enemy's intention. The buff must go by that type and not
    // wait for a link length.
    intention.LinkBlockType = B::Attack;
    Run(intention);
    // SSBuffs holds what the source queues for itself and STBuffs what it queues for its target.
    // The enemy gains the 1 that the hero loses, so the two amounts must cancel out.
    EXPECT_EQ(Queued(intention.SSBuffs, "ShieldBonus"), 1);
    EXPECT_EQ(Queued(intention.STBuffs, "ShieldBonus"), -1);
    intention.Release();
}

TEST_F(DamageAndStrengthBuffTest, TargetPaysAfterAQuietTurnOfTheFoe) {
    // The five stacks are the limit for the foe's links in a turn. Two links of 2 collect 4, which
    // is below it, so the holder is paid at its turn start; one link of 5 reaches it and the pay
    // is lost.
    BuffBase* target = Give(*enemy, "Target", 5);
    auto enemyTurnStarts = [this] {
        DamageInfo& record = Run(Record(*enemy, *player, T::OnTurnStart));
        const int granted = Queued(record.SSBuffs, "TempAttack");
        record.Release();
        return granted;
    };
    auto heroLinks = [this](int count) {
        // The record is the hero's and the buff is the enemy's, so the count has to be made while
        // the holder is the target.
        DamageInfo& record = Record(*player, *enemy, T::OnLink);
        record.LinkBlockType = B::Attack;
        record.LinkCount = count;
        Run(record).Release();
    };
    heroLinks(2);
    heroLinks(2);
    EXPECT_EQ(target->CollectCount()[0], 4);
    EXPECT_EQ(enemyTurnStarts(), 1);
    // The count starts again after each of the holder's turn starts. Without that, the 4 from this
    // round would spoil later quiet turns.
    EXPECT_EQ(target->CollectCount()[0], 0);
    heroLinks(5);
    EXPECT_EQ(enemyTurnStarts(), 0);
}

TEST_F(DamageAndStrengthBuffTest, WarRoarShakesOffAilmentsGrantsAndGoes) {
    Give(*player, "WarRoar", 1);
    // The probe's row is marked as dispersible and strength's is expected not to be, so one roar
    // shows both what goes and what stays.
    Give(*player, "ProbeDispersible", 3);
    Give(*player, "ExtraHarm", 2);
    // One block below the row's threshold of 10 nothing may be granted, and the buff must remain
    // for the next link.
    DamageInfo& small = Run(Blocks(B::Attack, 9));
    EXPECT_TRUE(small.SSBuffs.empty());
    small.Release();
    DamageInfo& big = Run(Blocks(B::Attack, 10));
    // These 2 are the queued grant alone. The 2 strength given at the start are already attached
    // and do not show in the queue.
    EXPECT_EQ(Queued(big.SSBuffs, "ExtraHarm"), 2);
    EXPECT_EQ(player->Buff()->FindBuff("ProbeDispersible"), nullptr);
    EXPECT_NE(player->Buff()->FindBuff("ExtraHarm"), nullptr) << "strength is no ailment";
    EXPECT_EQ(player->Buff()->FindBuff("WarRoar"), nullptr);
    big.Release();
}

// Slingshot's point is taken back at every battle's end and given at most once a battle, so a
// buff that outlives battles never adds up.
TEST_F(DamageAndStrengthBuffTest, SlingshotGivesOnePointPerEliteBattle) {
    Give(*player, "Slingshot", 1);
    const int attack = Hero().Attack();
    // A start against a normal enemy must not use up the point for this battle: no clean-up
    // follows before the elite appears, and the next start is still expected to pay.
    Run(Record(*player, *enemy, T::OnBattleStart)).Release();
    EXPECT_EQ(Hero().Attack(), attack) << "not against a normal enemy";
    FaceAnElite();
    for (int battle = 0; battle < 2; ++battle) {
        Run(Record(*player, *enemy, T::OnBattleStart)).Release();
        // The repeated start is on purpose; without a mark for the current battle, attack would
        // rise by 2.
        Run(Record(*player, *enemy, T::OnBattleStart)).Release();
        EXPECT_EQ(Hero().Attack(), attack + 1) << "once a battle";
        // The point goes but the buff stays, thanks to the CD in its row. The second round of the
        // loop relies on that.
        player->Buff()->ClearCurBattleBuff();
        EXPECT_EQ(Hero().Attack(), attack) << "taken back at the battle's end";
    }
    Run(Record(*player, *enemy, T::OnBattleStart)).Release();
    // The buff is removed while its point is still given, so the removal has to take the point
    // back itself.
    player->Buff()->ClearAllBuff();
    EXPECT_EQ(Hero().Attack(), attack) << "and when it goes";
}

// ---- energy, power and dispels ----

struct EnergyCase {
    const char* Name;
    const char* Stem;
    int Stacks;
    /// The hero's block energy before.
    int Energy;
    std::function<DamageInfo&(DamageAndStrengthBuffTest&)> Make;
    bool Preview;
    /// The record's energy, power and self-damage afterwards, and the hero's block energy.
    int RecordEnergy, Power, Self, HeroEnergy;
};

class EnergyPowerTest : public DamageAndStrengthBuffTest, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(EnergyPowerTest, FeedsTheHolder) {
    const EnergyCase& c = GetParam();
    Give(*player, c.Stem, c.Stacks);
    // Set after the buff is given and before the record is made, so the buff meets exactly the
    // energy the case names. Gyro depends on it: with 5 stacks it pays at 4 energy and not at 5.
    Hero().SetEnergy(c.Energy);
    DamageInfo& record = Run(c.Make(*this), c.Preview);
    EXPECT_EQ(record.Energy, c.RecordEnergy);
    EXPECT_EQ(record.Power, c.Power);
    EXPECT_EQ(record.SelfDamage, c.Self);
    EXPECT_EQ(Hero().Energy(), c.HeroEnergy);
    record.Release();
}

DamageInfo& TurnStart(DamageAndStrengthBuffTest& t) { return t.Record(*t.player, *t.enemy, T::OnTurnStart); }

/// An enemy's record that queues `stem` for the hero, the record's target.
DamageInfo& HeroGivesItself(DamageAndStrengthBuffTest& t, const char* stem, int stacks) {
    DamageInfo& record = t.Record(*t.enemy, *t.player);
    // TT stands for a buff the target queues for itself. The hero gains it on a record that
    // belongs to the enemy.
    record.AddTTBuff(stem, stacks, 1);
    return record;
}

// Recharge pays 2 for each of 2 stacks, so 4. RedLightning pays its 3 stacks in different places:
// straight to the hero when the gain comes on the enemy's record, whose energy is not the hero's,
// and onto the record when it is the hero's own. A negative stack count is a loss and an ailment
// is no gain, so neither is paid.
INSTANTIATE_TEST_SUITE_P(
    EnergyPower, EnergyPowerTest,
    ::testing::Values(
        EnergyCase{"AngerBuildsPower", "Anger", 2, 0, TurnStart, false, 0, 2, 0, 0},
        EnergyCase{"BloodSacrificePaysHealthForEnergy", "BloodSacrifice", 3, 0, TurnStart, false, 3, 0, 2, 0},
        EnergyCase{"GyroWhenShort", "Gyro", 5, 4, TurnStart, false, 5, 0, 0, 4},
        EnergyCase{"GyroNotWhenFull", "Gyro", 5, 5, TurnStart, false, 0, 0, 0, 5},
        EnergyCase{"RechargePerLink", "Recharge", 2, 0, [](auto& t) -> DamageInfo& { return t.Blocks(B::Shield, 2); }, false,
                   4, 0, 0, 0},
        EnergyCase{"RedLightningPaysForAGainedBuffAtOnce", "RedLightning", 3, 0,
                   [](auto& t) -> DamageInfo& { return HeroGivesItself(t, "TempAttack", 1); }, false, 0, 0, 0, 3},
        EnergyCase{"RedLightningNotForAnAilment", "RedLightning", 3, 0,
                   [](auto& t) -> DamageInfo& { return HeroGivesItself(t, "Weak", 1); }, false, 0, 0, 0, 0},
        EnergyCase{"RedLightningNotForLostStrength", "RedLightning", 3, 0,
                   [](auto& t) -> DamageInfo& { return HeroGivesItself(t, "ExtraHarm", -2); }, false, 0, 0, 0, 0},
        EnergyCase{"RedLightningNotInAPreview", "RedLightning", 3, 0,
                   [](auto& t) -> DamageInfo& { return HeroGivesItself(t, "TempAttack", 1); }, true, 0, 0, 0, 0},
        EnergyCase{"RedLightningOnItsOwnRecord", "RedLightning", 3, 0,
                   [](auto& t) -> DamageInfo& {
                       DamageInfo& record = t.Blocks(B::Shield, 2);
                       // The gain is queued before the run, so the buff finds it already on the
                       // record.
                       record.AddSSBuff("ShieldBonus", 1, 1);
                       return record;
                   },
                   false, 3, 0, 0, 0},
        EnergyCase{"TyrannicalOnAPoisonLink", "Tyrannical", 2, 0,
                   [](auto& t) -> DamageInfo& { return t.Blocks(B::Poison, 3); }, false, 2, 0, 0, 0},
        EnergyCase{"TyrannicalOnAQueuedAilment", "Tyrannical", 2, 0,
                   [](auto& t) -> DamageInfo& {
                       DamageInfo& record = t.Blocks(B::Attack, 3);
                       // The link is a plain attack, which alone pays nothing, as the last case
                       // shows. The ailment queued for the target is what earns the 2 energy.
                       record.AddSTBuff("Weak", 1, 1);
                       return record;
                   },
                   false, 2, 0, 0, 0},
        EnergyCase{"TyrannicalNotOnAnAttackLink", "Tyrannical", 2, 0,
                   [](auto& t) -> DamageInfo& { return t.Blocks(B::Attack, 3); }, false, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<EnergyCase>& info) { return std::string(info.param.Name); });

TEST_F(DamageAndStrengthBuffTest, LimitEnergyPaysForATurnOfShortLinks) {
    Give(*player, "LimitEnergy", 1);
    // Plays a whole turn on the same buff and returns the points granted at its end. The turn
    // start clears what the previous links left behind; without it the link of 4 in the second
    // turn would spoil the third.
    auto turn = [this](std::vector<int> links) {
        HeroTurnStarts().Release();
        for (int length : links) Run(Blocks(B::Attack, length)).Release();
        DamageInfo& end = Run(Record(*player, *enemy, T::OnTurnEnd));
        const int points = Queued(end.SSBuffs, "DelayPoint");
        end.Release();
        return points;
    };
    // The row's limit is 3 and a link of exactly 3 is still short enough. A turn without links
    // also counts as one of short links.
    EXPECT_EQ(turn({3, 2}), 1);
    EXPECT_EQ(turn({4}), 0);
    EXPECT_EQ(turn({}), 1);
    EXPECT_EQ(turn({2, 5, 1}), 0) << "one long link spoils the turn";
}

TEST_F(DamageAndStrengthBuffTest, DispelsNeedTheirMixOfBlocks) {
    Give(*player, "Pill", 1);
    Give(*player, "Disperse", 1);
    auto ailing = [this] { return player->Buff()->FindBuff("ProbeDispersible") != nullptr; };
    auto linkOf = [this](std::vector<B> types) {
        DamageInfo& record = Record(*player, *enemy, T::OnLink);
        // The first type names the link, so the list must not be empty. Each type then adds two
        // blocks, which lets the test tell the number of kinds from the number of blocks.
        record.LinkBlockType = types.front();
        for (B type : types) record.AddDestroyBlock(type, 2);
        Run(record).Release();
    };
    Give(*player, "ProbeDispersible", 1);
    // Two kinds make four blocks. That is more than the pill's 3, yet nothing is dispelled,
    // because it counts kinds.
    linkOf({B::Attack, B::Shield});
    EXPECT_TRUE(ailing());
    linkOf({B::Attack, B::Shield, B::Cure});
    EXPECT_FALSE(ailing()) << "the pill takes three kinds";
    EXPECT_NE(player->Buff()->FindBuff("Pill"), nullptr) << "and stays";
    EXPECT_NE(player->Buff()->FindBuff("Disperse"), nullptr) << "no power among them";
    // The pill would also act on the next link, which has three kinds. It is removed so that the
    // dispel can only come from Disperse.
    player->Buff()->DeleteBuff("Pill");
    Give(*player, "ProbeDispersible", 1);
    linkOf({B::Power, B::Shield, B::Attack});
    EXPECT_FALSE(ailing());
    EXPECT_EQ(player->Buff()->FindBuff("Disperse"), nullptr) << "used up";
}

TEST_F(DamageAndStrengthBuffTest, MimosaAndAbsorbChargeOnTheirEvents) {
    Give(*player, "Mimosa", 2);
    Give(*player, "Absorb", 3);
    // A loss of 5 health pays 2, the number of Mimosa's stacks; the size of the loss does not
    // matter.
    Hero().SetHp(Hero().Hp() - 5);
    EXPECT_EQ(Hero().Energy(), 2);
    // Neither the foe's loss nor the hero's own recovery may pay, so the energy stays at 2.
    Foe().SetHp(Foe().Hp() - 5);
    Hero().SetHp(Hero().Hp() + 5);
    EXPECT_EQ(Hero().Energy(), 2) << "only its own losses";
    battleEnable = false;
    Hero().SetHp(Hero().Hp() - 5);
    EXPECT_EQ(Hero().Energy(), 2) << "not once the battle is over";
    // Absorb answers this event with its 3 stacks, taking the energy from 2 to 5. It does so while
    // battleEnable is still off, unlike Mimosa.
    EventManager::Instance().Dispatch(EventName::OnGridPollute);
    EXPECT_EQ(Hero().Energy(), 5);
    player->Buff()->ClearAllBuff();
    EventManager::Instance().Dispatch(EventName::OnGridPollute);
    // Switched on again before the last loss, so that the silence can be put down to the removed
    // buff and not to the flag. Buffs that stayed subscribed would be called after their removal.
    battleEnable = true;
    Hero().SetHp(Hero().Hp() - 5);
    EXPECT_EQ(Hero().Energy(), 5) << "neither listens once gone";
}

TEST_F(DamageAndStrengthBuffTest, RowCheckerKnowsTheThresholdsAndDispersal) {
    ConfigManager& config = ConfigManager::Instance();
    // Each of the first six rows breaks one rule. The last, Charge, is sound and must bring no
    // complaint, which guards against a checker that rejects everything.
    std::vector<Row> rows = {
        {9001, "PowerEvolution", 1, T::OnLink, S::Disable, -1, {1}},
        {9002, "AttackPrefer", 4, T::OnLink, S::Disable, -1, {0, 2}},
        {9003, "WarRoar", 4, T::OnLink, S::Disable, -1, {10, 2}, 1},
        {9004, "TurnBomb", 1, T::OnBattle, S::Enable, -1},
        {9005, "TempLinkDouble", 3, T::OnLink, S::Disable, 0},
        {9006, "Amplifier", 1, T::OnLink, S::Disable, -1, {2}},
        {9007, "Charge", 4, T::OnLink, S::Disable, -1, {3, 1}},
    };
    // Replaces the Buff table the fixture had stored, so nothing in this test may rely on the
    // family's rows after this point.
    ASSERT_TRUE(config.StoreTable("Buff", BuffTable(rows)));
    std::vector<std::string> problems = BuffRowRules::Check(config);
    // Keeps only complaints about the rows above, by the shared start of their IDs. A new row here
    // needs an ID with the same start, or its complaint would be dropped unnoticed.
    std::erase_if(problems, [](const std::string& problem) { return !problem.starts_with("buff 900"); });
    // The texts are compared in full and in the order of the rows, so rewording a message or
    // checking in another order fails this test. Amplifier reads two values, which is why its row
    // with one is refused, and TurnBomb needs a countdown, which a CD of -1 does not give.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "buff 9001 (PowerEvolution): value 0 of 1 does nothing",
                            "buff 9002 (AttackPrefer): value 0 must be at least 1",
                            "buff 9003 (WarRoar): must not be dispersible",
                            "buff 9004 (TurnBomb): CD -1 does not work",
                            "buff 9005 (TempLinkDouble): stacking 0 does not work",
                            "buff 9006 (Amplifier): needs 2 values, the row has 1 (0 upgrade values)",
    }));
}

}  // namespace
}  // namespace game::testing
