// The buffs that protect their holder: what each does to one record aimed at or made by the hero
// that holds it, for real and as a preview, and the few that count records or listen to the bus.

#include "battle/BattleFixture.h"

#include <optional>

namespace game::testing {
namespace {

using T = EBuffTriggerType;
using S = EBuffStackType;

/// The numbers of a record that these buffs read and write.
struct Numbers {
    // The zero defaults let a case name just the fields that matter. They work for expectations
    // too: a field left out of Want is expected to be zero, so adding a field here tightens the
    // existing cases.
    int EndDamage = 0, HpDamage = 0, ReboundDamage = 0, SelfDamage = 0, Shield = 0, TargetShield = 0, Cure = 0;
    // The defaulted comparison covers all seven fields, so a single EXPECT_EQ also catches a buff
    // that writes a number it should have left alone.
    bool operator==(const Numbers&) const = default;
};

// GoogleTest finds this operator by argument-dependent lookup and uses it in failure messages. The
// pair after "shield" is Shield, then TargetShield, so "shield 0/2" means the record's target
// gains 2.
std::ostream& operator<<(std::ostream& out, const Numbers& n) {
    return out << "end " << n.EndDamage << " hp " << n.HpDamage << " rebound " << n.ReboundDamage << " self "
               << n.SelfDamage << " shield " << n.Shield << "/" << n.TargetShield << " cure " << n.Cure;
}

/// One record for the buff held by the hero: made by the hero (against the enemy) or aimed at it.
struct Blow {
    // This flag decides which side of the record the hero is on, and so where his gain shows up.
    // When the enemy acts the hero is the target and Pliable's shield lands in TargetShield; when
    // the hero acts it lands in Shield.
    bool HeroActs = false;
    T Trigger = T::OnBattle;
    EBlockType Link = EBlockType::None;
    int LinkCount = 0;
    int DestroyCount = 0;
    // Each pair goes to AddDestroyBlock separately. DestroyCount is not derived from these pairs,
    // so a case that needs both has to set both.
    std::vector<std::pair<EBlockType, int>> Blocks = {};
    Numbers In = {};
    bool Preview = false;
};

class ShieldBuffTest : public BattleTest {
protected:
    std::vector<Row> FamilyRows() const override {
        // The trailing braces hold the values behind the expectations below. Reflection's 50 is a
        // percentage of the blow, LivingArmor's {4, 8} gives 8 shield from a link of 4, and
        // ThirdTurnShield's {3, 12} gives 12 on the third record.
        return {
            {1601, "Alloy", 9},
            {1602, "ArcaneArmor", 5},
            {1603, "Automation", 1},
            {1604, "BloodArmor", 9},
            {1605, "CompleteShield", 1, T::OnBattle, S::Disable, -1, {5}},
            {1606, "CurlUp", 9, T::OnBattle, S::Disable, -1, {6}},
            {1607, "DemonShield", 1, T::OnBattle, S::Disable, -1, {2}},
            {1608, "DestroyShield", 1, T::OnLink},
            {1609, "EvilShield", 1, T::OnLink},
            {1610, "FirstDamageImmu", 10, T::OnBattle, S::Disable, -1},
            {1611, "LinkShield", 1, T::OnBattle, S::Enable, -1, {2}},
            {1612, "LivingArmor", 1, T::OnLink, S::Disable, -1, {4, 8}},
            {1613, "Pliable", 9},
            {1614, "Reflection", 7, T::OnBattle, S::Disable, -1, {50}},
            {1615, "SecondTurnShield", 1, T::OnTurnStart, S::Enable, -1},
            {1616, "ThirdTurnShield", 1, T::OnBattle, S::Disable, -1, {3, 12}},
            {1617, "Wing", 8},
        };
    }

public:
    /// The record of `blow` through the passes; its numbers come back and it is released.
    Numbers Run(const Blow& blow) {
        // The hero holds the buff in both directions; just the roles of source and target are
        // swapped.
        DamageInfo& record = blow.HeroActs ? Record(*player, *enemy, blow.Trigger) : Record(*enemy, *player, blow.Trigger);
        record.LinkBlockType = blow.Link;
        record.LinkCount = blow.LinkCount;
        record.DestroyCount = blow.DestroyCount;
        for (auto [type, count] : blow.Blocks) record.AddDestroyBlock(type, count);
        const Numbers& in = blow.In;
        // All seven numbers are assigned, zeros included, so the passes start from exactly what
        // the case states.
        record.EndDamage = in.EndDamage, record.HpDamage = in.HpDamage, record.ReboundDamage = in.ReboundDamage;
        record.SelfDamage = in.SelfDamage, record.Shield = in.Shield, record.TargetShield = in.TargetShield;
        record.Cure = in.Cure;
        Passes(record, blow.Preview);
        // This initialisation is positional and must follow the declaration order of Numbers. Two
        // swapped fields would still compile, since all of them are ints.
        const Numbers out{record.EndDamage, record.HpDamage, record.ReboundDamage, record.SelfDamage,
                          record.Shield, record.TargetShield, record.Cure};
        // The numbers are copied out before the release, because the record must not be read once
        // it has been given back.
        record.Release();
        return out;
    }
    // A missing buff and one with no stacks both read as 0, which is why a Left of 0 can stand for
    // a buff that is gone.
    int Held(const char* stem) {
        BuffBase* buff = player->Buff()->FindBuff(stem);
        return buff ? buff->StackCount() : 0;
    }
};

// The cases fill this aggregate by position, so the order of the fields is part of the table's
// format. The optional fields come late so that most rows can stop at Want; a row that needs
// HeroHpLost alone writes {}, {} to skip the two before it.
struct ShieldCase {
    const char* Name;
    const char* Stem;
    int Stacks = 1;
    int HeroShield = 0;
    int FoeShield = 0;
    Blow Record;
    Numbers Want;
    /// Stacks the hero holds afterwards (0: gone); unchecked when empty.
    std::optional<int> Left = {};
    /// The hero's shield afterwards; unchecked when empty.
    std::optional<int> ShieldAfter = {};
    /// Health the hero has lost before the record.
    int HeroHpLost = 0;
};

// The parameter interface is added in a class of its own, so that the TEST_F tests further down
// can use ShieldBuffTest without a parameter.
class ShieldCaseTest : public ShieldBuffTest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldCaseTest, OneRecord) {
    const ShieldCase& c = GetParam();
    Give(*player, c.Stem, c.Stacks);
    // Shields and health are set before the record runs because the buffs read them to decide.
    // Alloy, for example, leaves a blow of 3 against a shield of 3 and cuts a blow of 5.
    Hero().SetShield(c.HeroShield);
    Foe().SetShield(c.FoeShield);
    Hero().SetHp(Hero().MaxHp() - c.HeroHpLost);
    EXPECT_EQ(Run(c.Record), c.Want);
    // The test is whether the optional holds something, not whether its value is nonzero, so an
    // expected 0 is still checked. It has to come after Run, which is what spends the stacks.
    if (c.Left) EXPECT_EQ(Held(c.Stem), *c.Left);
    if (c.ShieldAfter) EXPECT_EQ(Hero().Shield(), *c.ShieldAfter);
}

// A short name for the LivingArmor rows. It does not clash with the Cure field of Numbers, because
// `.Cure =` in an initialiser names the member.
constexpr EBlockType Cure = EBlockType::Cure;

// Reflection turns 50 percent of a blow of 7 into 3 rebound and leaves 4, so the two still add up
// to 7. Wing heals 5 on a hero missing 2 and turns the other 3 into shield. EvilShield gives its 3
// stacks once although three dirty blocks of two types were destroyed. The lambda at the end makes
// Name the test's suffix, so names must be unique and contain no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Shields, ShieldCaseTest,
    ::testing::Values(
        ShieldCase{"AlloyCutsTheBlowThatPassesTheShield", "Alloy", 1, 3, 0, {.In = {.EndDamage = 5}}, {.EndDamage = 4}},
        ShieldCase{"AlloyLeavesAnAbsorbedBlow", "Alloy", 1, 3, 0, {.In = {.EndDamage = 3}}, {.EndDamage = 3}},
        ShieldCase{"AlloyCutsSetHpDamageOnly", "Alloy", 1, 0, 0, {.In = {.HpDamage = 2}}, {.HpDamage = 1}},
        ShieldCase{"AlloyCutsReboundAndSelfDamage", "Alloy", 1, 0, 0,
                   {.HeroActs = true, .In = {.ReboundDamage = 2, .SelfDamage = 2}}, {.ReboundDamage = 1, .SelfDamage = 1}},
        ShieldCase{"AlloyNotInPreviews", "Alloy", 1, 0, 0, {.In = {.EndDamage = 5}, .Preview = true}, {.EndDamage = 5}},
        ShieldCase{"ArcaneArmorReplacesTheShield", "ArcaneArmor", 4, 0, 0, {.HeroActs = true, .In = {.Shield = 7}}, {.Shield = 4}},
        ShieldCase{"ArcaneArmorInPreviewsToo", "ArcaneArmor", 4, 0, 0,
                   {.HeroActs = true, .In = {.Shield = 0}, .Preview = true}, {.Shield = 4}},
        ShieldCase{"AutomationWithoutShield", "Automation", 3, 0, 0, {.HeroActs = true}, {.Shield = 3}},
        ShieldCase{"AutomationNotWhileShielded", "Automation", 3, 1, 0, {.HeroActs = true}, {}},
        ShieldCase{"CurlUpShieldsAtOnceAndIsSpent", "CurlUp", 1, 0, 0, {.In = {.EndDamage = 5}}, {.EndDamage = 5}, 0, 6},
        ShieldCase{"CurlUpOnARebound", "CurlUp", 1, 0, 0, {.HeroActs = true, .In = {.ReboundDamage = 2}}, {.ReboundDamage = 2}, 0, 6},
        ShieldCase{"CurlUpNotInPreviews", "CurlUp", 1, 0, 0, {.In = {.EndDamage = 5}, .Preview = true}, {.EndDamage = 5}, 1, 0},
        ShieldCase{"DestroyShieldPerBlockOnce", "DestroyShield", 2, 0, 0,
                   {.HeroActs = true, .Trigger = T::OnLink, .DestroyCount = 4}, {.Shield = 8}, 0},
        ShieldCase{"EvilShieldOncePerDirtyRecord", "EvilShield", 3, 0, 0,
                   {.HeroActs = true, .Trigger = T::OnLink, .Blocks = {{EBlockType::Wound, 2}, {EBlockType::Burn, 1}}},
                   {.Shield = 3}},
        ShieldCase{"EvilShieldNotOnCleanBlocks", "EvilShield", 3, 0, 0,
                   {.HeroActs = true, .Trigger = T::OnLink, .Blocks = {{EBlockType::Attack, 3}}}, {}},
        ShieldCase{"FirstDamageImmuCutsToTheShield", "FirstDamageImmu", 1, 3, 0, {.In = {.EndDamage = 5}}, {.EndDamage = 3}},
        ShieldCase{"FirstDamageImmuZeroesSetHpDamageOnly", "FirstDamageImmu", 1, 0, 0,
                   {.In = {.EndDamage = 6, .HpDamage = 4}}, {.EndDamage = 6}},
        ShieldCase{"FirstDamageImmuCutsARebound", "FirstDamageImmu", 1, 1, 0,
                   {.HeroActs = true, .In = {.ReboundDamage = 5}}, {.ReboundDamage = 1}},
        ShieldCase{"LinkShieldStacksTimesValue", "LinkShield", 2, 0, 0, {.HeroActs = true}, {.Shield = 4}},
        ShieldCase{"LivingArmorOnALongCureLink", "LivingArmor", 1, 0, 0,
                   {.HeroActs = true, .Trigger = T::OnLink, .Link = Cure, .LinkCount = 4}, {.Shield = 8}, 0},
        ShieldCase{"LivingArmorNotOnAShortOne", "LivingArmor", 1, 0, 0,
                   {.HeroActs = true, .Trigger = T::OnLink, .Link = Cure, .LinkCount = 3}, {}, 1},
        ShieldCase{"PliableAfterABlowPastTheShield", "Pliable", 2, 3, 0, {.In = {.EndDamage = 5}}, {.EndDamage = 5, .TargetShield = 2}},
        ShieldCase{"PliableNotForAnAbsorbedBlow", "Pliable", 2, 5, 0, {.In = {.EndDamage = 5}}, {.EndDamage = 5}},
        // The rebound hits the holder, so its own shield is tested, and the shield is its own.
        ShieldCase{"PliableShieldsItsHolderAgainstARebound", "Pliable", 2, 1, 10,
                   {.HeroActs = true, .In = {.ReboundDamage = 4}}, {.ReboundDamage = 4, .Shield = 2}},
        ShieldCase{"PliableNotForAnAbsorbedRebound", "Pliable", 2, 10, 0, {.HeroActs = true, .In = {.ReboundDamage = 4}},
                   {.ReboundDamage = 4}},
        ShieldCase{"ReflectionHalf", "Reflection", 1, 0, 0, {.In = {.EndDamage = 7}}, {.EndDamage = 4, .ReboundDamage = 3}},
        ShieldCase{"ReflectionShowsInPreviews", "Reflection", 1, 0, 0, {.In = {.EndDamage = 7}, .Preview = true},
                   {.EndDamage = 4, .ReboundDamage = 3}},
        ShieldCase{"WingTurnsOverhealIntoShield", "Wing", 1, 0, 0, {.HeroActs = true, .In = {.Cure = 5}}, {.Shield = 3, .Cure = 5}, {}, {}, 2},
        ShieldCase{"WingNotBelowTheMaximum", "Wing", 1, 0, 0, {.HeroActs = true, .In = {.Cure = 5}}, {.Cure = 5}, {}, {}, 5}),
    [](const ::testing::TestParamInfo<ShieldCase>& info) { return std::string(info.param.Name); });

TEST_F(ShieldBuffTest, BloodArmorStoresShieldOnlyForABlowThatReachesHealth) {
    Give(*player, "BloodArmor", 2);
    Hero().SetShield(3);
    // A blow of 3 equals the shield and is fully absorbed; a blow of 5 gets 2 past it.
    for (int end : {3, 5}) {
        // The record is driven by hand here because Run returns just the numbers and releases the
        // record, while this buff's effect is a TempShield entry in the record's TTBuffs.
        DamageInfo& record = Record(*enemy, *player);
        record.EndDamage = end;
        Passes(record);
        auto found = record.TTBuffs.find("TempShield");
        // The lookup is checked before it is dereferenced, and a missing entry counts as 0 stacks.
        // The 2 stacks expected for the larger blow match the 2 stacks of BloodArmor given above.
        EXPECT_EQ(found == record.TTBuffs.end() ? 0 : found->second->StackCount(), end == 5 ? 2 : 0) << end;
        record.Release();
    }
}

TEST_F(ShieldBuffTest, FirstDamageImmuIsSpentByOneBlowAndArmedAgainByTheBattleStart) {
    Give(*player, "FirstDamageImmu", 1);
    // The hero has no shield here, so cutting the blow down to the shield leaves 0.
    EXPECT_EQ(Run({.In = {.EndDamage = 5}}).EndDamage, 0);
    EXPECT_EQ(Run({.In = {.EndDamage = 5}}).EndDamage, 5) << "spent";
    // The numbers of this record are ignored; it is run for its OnBattleStart trigger, which arms
    // the buff again. The blows around it use the default OnBattle trigger.
    Run({.HeroActs = true, .Trigger = T::OnBattleStart});
    EXPECT_EQ(Run({.In = {.EndDamage = 5}}).EndDamage, 0) << "armed again";
}

TEST_F(ShieldBuffTest, SecondTurnShieldCountsRealTurnsOnly) {
    Give(*player, "SecondTurnShield", 3);
    std::vector<int> shields;
    for (int turn = 0; turn < 4; ++turn) {
        // A preview comes before each real turn start to show that it does not advance the count.
        // If it did, each real turn would be an even one and the result would be 3, 3, 3, 3
        // instead of 0, 3, 0, 3.
        Run({.HeroActs = true, .Trigger = T::OnTurnStart, .Preview = true});
        shields.push_back(Run({.HeroActs = true, .Trigger = T::OnTurnStart}).Shield);
    }
    EXPECT_EQ(shields, (std::vector{0, 3, 0, 3}));
}

TEST_F(ShieldBuffTest, ThirdTurnShieldFiresOnceAndPreviewsNeitherCountNorSpendIt) {
    Give(*player, "ThirdTurnShield", 1);
    std::vector<int> real, previews;
    for (int record = 0; record < 5; ++record) {
        // Two previews in a row come before each real record, so the second shows that the first
        // neither advanced the count nor used up the shield.
        previews.push_back(Run({.HeroActs = true, .Preview = true}).Shield);
        previews.push_back(Run({.HeroActs = true, .Preview = true}).Shield);
        real.push_back(Run({.HeroActs = true}).Shield);
    }
    EXPECT_EQ(real, (std::vector{0, 0, 12, 0, 0}));
    // Entries five and six are the previews taken just before the third real record, which is the
    // one that gets 12. After it has fired, previews go back to 0 along with the real records.
    EXPECT_EQ(previews, (std::vector{0, 0, 0, 0, 12, 12, 0, 0, 0, 0})) << "a preview shows what the next record gets";
    // Once it has fired, the buff is still on the hero but disabled, so FindBuff must return it
    // here.
    EXPECT_FALSE(player->Buff()->FindBuff("ThirdTurnShield")->Enable());
}

TEST_F(ShieldBuffTest, BusShieldsGoToTheirHolderWhileAttached) {
    BuffBase* demon = Give(*player, "DemonShield", 1);
    BuffBase* complete = Give(*player, "CompleteShield", 1);
    std::vector<std::string> particles;
    // The hook has to be in place before the first dispatch. Kind and name are joined into one
    // string, so kind 3 with "Shield" is recorded as "3Shield".
    BattleHooks::Instance().AddBattleParticle = [&particles](int kind, const std::string& name, const std::string&, eng::Vec3) {
        particles.push_back(std::to_string(kind) + name);
    };
    EventManager::Instance().Dispatch(EventName::OnGridPollute, EBlockType::Wound, 3);
    // DemonShield's value of 2 is paid for each of the three polluted blocks, while the next check
    // expects one particle for the whole event.
    EXPECT_EQ(Hero().Shield(), 3 * 2);
    EXPECT_EQ(particles, std::vector<std::string>{"3Shield"});
    EventManager::Instance().Dispatch(EventName::OnTargetComplete);
    EXPECT_EQ(Hero().Shield(), 6 + 5);
    player->Buff()->DeleteBuff(demon);
    player->Buff()->DeleteBuff(complete);
    // The same two events are sent again after both buffs are removed. A handler still bound would
    // raise the shield above 11, by 6 for the pollution or by 5 for the completed target.
    EventManager::Instance().Dispatch(EventName::OnGridPollute, EBlockType::Wound, 3);
    EventManager::Instance().Dispatch(EventName::OnTargetComplete);
    EXPECT_EQ(Hero().Shield(), 11) << "unbound at detach";
}

}  // namespace
}  // namespace game::testing
