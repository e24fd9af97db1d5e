// The buffs that answer to what befalls their holder: what the passes send back or queue for one
// blow, and the strength, attack and frost that follow the holder's health.

#include "battle/BattleFixture.h"

namespace game::testing {
namespace {

using T = EBuffTriggerType;
using S = EBuffStackType;
using B = EBlockType;

class RetaliationBuffTest : public BattleTest {
protected:
    // The shares among the values are percentages: Frozen's 25 is a quarter of the maximum and
    // Unyield's 30 makes 24 of 80. For Enrage the value is multiplied by the stacks instead.
    std::vector<Row> FamilyRows() const override {
        return {
            {1661, "BloodRage", 0, T::OnBattle, S::Enable, -1, {2}},
            {1662, "BodyBomb", 1, T::OnTurnEnd, S::Disable, 3},
            {1663, "Confront", 3, T::OnBattle, S::Disable, -1},
            {1664, "Demand", 3},
            {1665, "DestroyHarm", 3},
            {1666, "Enrage", 3, T::OnBattle, S::Enable, -1, {2}},
            {1667, "Frozen", 3, T::OnBattle, S::Enable, -1, {25}},
            {1668, "Leakage", 0},
            {1669, "LinkGrow", 3, T::OnLink},
            {1670, "LinkHarm", 3, T::OnLink},
            {1671, "Punish", 9, T::OnTurnStart, S::Disable, -1, {3}},
            {1672, "RabidDog", 0},
            {1673, "Rage", 3, T::OnBattle, S::Disable, -1, {2}},
            {1674, "Struggle", 0, T::OnBattle, S::Disable, -1, {50}},
            {1675, "Tough", 9, T::OnBattle, S::Disable, -1, {1}},
            {1676, "Unyield", 0, T::OnBattle, S::Disable, -1, {30}},
        };
    }

public:
    using BattleTest::Foe;
    using BattleTest::Hero;
    using BattleTest::Record;

    /// A record through the passes: what it sends back, what the holder (the hero) queues for itself.
    struct Answer {
        int ReboundDamage = 0;
        std::string Queued = "";
        bool operator==(const Answer&) const = default;
    };
    // Both queues go into one string, so a case says what was queued but not in which of the two.
    // Entries follow one another without a separator, which stays readable while a case queues a
    // single buff.
    Answer Blow(DamageInfo& record, bool preview = false) {
        Passes(record, preview);
        Answer answer{record.ReboundDamage};
        for (const DamageInfo::BuffQueue* queue : {&record.SSBuffs, &record.TTBuffs})
            for (const auto& [stem, buff] : *queue) answer.Queued += stem + " " + std::to_string(buff->StackCount());
        record.Release();
        return answer;
    }
    /// The enemy's record against the hero.
    DamageInfo& FoeActs(T trigger = T::OnBattle) { return Record(*enemy, *player, trigger); }
    // The count may be negative, as strength lost is held as a negative stack of ExtraHarm; 0 also
    // stands for a buff that is not there.
    int Held(const char* stem) {
        BuffBase* buff = player->Buff()->FindBuff(stem);
        return buff ? buff->StackCount() : 0;
    }
};

// Shows both halves of an answer when a comparison fails, with quotes that make an empty queue
// visible.
std::ostream& operator<<(std::ostream& out, const RetaliationBuffTest::Answer& a) {
    return out << "rebound " << a.ReboundDamage << " queued '" << a.Queued << "'";
}

struct AnswerCase {
    const char* Name;
    const char* Stem;
    int Stacks;
    // A function and not a finished record, because a record needs the fixture's two units and the
    // cases are built before they exist.
    std::function<DamageInfo&(RetaliationBuffTest&)> Make;
    bool Preview;
    RetaliationBuffTest::Answer Want;
};

class AnswerCaseTest : public RetaliationBuffTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerCaseTest, OneRecord) {
    const AnswerCase& c = GetParam();
    Give(*player, c.Stem, c.Stacks);
    EXPECT_EQ(Blow(c.Make(*this), c.Preview), c.Want);
}

using Test = RetaliationBuffTest;

// The shield is gained on the enemy's own record, which is what Demand answers to, in previews as
// well.
DamageInfo& Shielding(Test& t) {
    DamageInfo& record = t.FoeActs();
    record.Shield = 4;
    return record;
}
// A link that deals no damage. It serves the buffs that count destroyed blocks and those that tell
// an attack link from other kinds.
DamageInfo& Destroying(Test& t) {
    DamageInfo& record = t.FoeActs(T::OnLink);
    record.LinkBlockType = B::Shield;
    record.LinkCount = record.DestroyCount = 3;
    return record;
}
// HpDamage is left unset, so a buff that asks whether the blow gets past the shield has to weigh
// these 6 against the hero's shield.
DamageInfo& AttackLink(Test& t) {
    DamageInfo& record = t.FoeActs(T::OnLink);
    record.LinkBlockType = B::Attack;
    record.LinkCount = record.DestroyCount = 3;
    record.EndDamage = 6;
    return record;
}
DamageInfo& HeroTurn(Test& t) {
    DamageInfo& record = t.Record(*t.player, *t.enemy, T::OnTurnStart);
    // Put there beforehand so that replacing can be told from adding: Punish must end with its own
    // 3, where adding would give 10.
    record.ReboundDamage = 7;
    return record;
}

// DestroyHarm sends back 3 blocks × 2 stacks = 6. Enrage queues its value 2 × 2 stacks = 4, and
// Rage with one stack queues its value of 2. LinkHarm sends back its 3 stacks for the link as a
// whole.
INSTANTIATE_TEST_SUITE_P(
    Retaliation, AnswerCaseTest,
    ::testing::Values(AnswerCase{"DemandWhenTheFoeShields", "Demand", 2, Shielding, false, {0, "TempAttack 2"}},
                      AnswerCase{"DemandInPreviewsToo", "Demand", 2, Shielding, true, {0, "TempAttack 2"}},
                      AnswerCase{"DestroyHarmPerBlock", "DestroyHarm", 2, Destroying, false, {6, ""}},
                      AnswerCase{"EnrageOnAnotherKindOfLink", "Enrage", 2, Destroying, false, {0, "TempAttack 4"}},
                      AnswerCase{"EnrageNotOnAnAttackLink", "Enrage", 2, AttackLink, false, {}},
                      AnswerCase{"LinkGrowOnAnyLink", "LinkGrow", 1, AttackLink, false, {0, "TempAttack 1"}},
                      AnswerCase{"LinkHarmOnAnyLink", "LinkHarm", 3, AttackLink, false, {3, ""}},
                      AnswerCase{"LinkHarmNotInPreviews", "LinkHarm", 3, AttackLink, true, {}},
                      AnswerCase{"PunishReplacesTheRebound", "Punish", 1, HeroTurn, false, {3, ""}},
                      AnswerCase{"RageOnAnAttack", "Rage", 1, AttackLink, false, {0, "TempAttack 2"}},
                      AnswerCase{"RageNotOnAShieldLink", "Rage", 1, Destroying, false, {}},
                      AnswerCase{"ToughOnABlowPastTheShield", "Tough", 1, AttackLink, false, {0, "ExtraHarm 1"}}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.Name); });

TEST_F(RetaliationBuffTest, ToughNotWhenTheShieldTakesTheBlow) {
    Give(*player, "Tough", 1);
    // A shield exactly as large as the 6 damage still takes all of it, so this is the edge at
    // which Tough stays silent.
    Hero().SetShield(6);
    EXPECT_EQ(Blow(AttackLink(*this)), Answer{});
}

// The countdown lowers CD after the pass, so the last turn's record is the one that sees CD 1.
TEST_F(RetaliationBuffTest, BodyBombBurstsOnTheLastTurnOfItsCountdown) {
    Give(*player, "BodyBomb", 1);
    Hero().SetHp(33);
    std::vector<int> rebounds;
    // Each turn end is one step of the countdown from 3. The first two send back nothing and the
    // third sends back the hero's health, 33.
    for (int turn = 0; turn < 3; ++turn) rebounds.push_back(Blow(Record(*player, *enemy, T::OnTurnEnd)).ReboundDamage);
    EXPECT_EQ(rebounds, (std::vector{0, 0, 33}));
}

TEST_F(RetaliationBuffTest, ConfrontCostsStrengthForEachBlowUntilTheTurnEnds) {
    Give(*player, "Confront", 1);
    DamageInfo& blow = FoeActs();
    // The two amounts are kept apart to show what the loss is made of: strength falls to -8, the
    // sum of 6 and 2. The turn's end brings it back to 0.
    blow.EndDamage = 6;
    blow.HpDamage = 2;
    Blow(blow);
    EXPECT_EQ(Held("ExtraHarm"), -8);
    Blow(Record(*player, *enemy, T::OnTurnEnd));
    EXPECT_EQ(Held("ExtraHarm"), 0);
}

TEST_F(RetaliationBuffTest, FrozenChillsItsHoldersRecordsAndKillsTheHeroBelowItsShareOnce) {
    Give(*player, "Frozen", 2);
    EXPECT_EQ(Blow(Record(*player, *enemy)).ReboundDamage, 2);
    // A maximum of 100 makes the 25 % share exactly 25 health, so 25 and 24 stand on either side
    // of the edge.
    Hero().SetMaxHp(100);
    Hero().SetHp(25);
    EXPECT_EQ(deaths, 0) << "25 % is not below 25 %";
    Hero().SetHp(24);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Hero().Hp(), 0);
    // Brought back by hand with 10 and then 5 health, both far below the share. The health stays
    // as set, so the buff killed once and is done.
    Hero().IsDeath = false;
    Hero().SetHp(10);
    Hero().SetHp(5);
    EXPECT_EQ(Hero().Hp(), 5) << "it no longer listens";
}

TEST_F(RetaliationBuffTest, RabidDogPaysAttackPerStacksOfLostHealthAndCarriesTheRest) {
    Give(*player, "RabidDog", 5);
    const int attack = Hero().Attack();
    Hero().SetHp(Hero().Hp() - 3);
    EXPECT_EQ(Hero().Attack(), attack);
    // 3 + 8 makes 11 lost health in all. With 5 stacks that pays 11 / 5 = 2 attack and carries 1
    // over to the next loss.
    Hero().SetHp(Hero().Hp() - 8);
    EXPECT_EQ(Hero().Attack(), attack + 2);
    EXPECT_EQ(player->Buff()->FindBuff("RabidDog")->CollectCount()[0], 1);
    Hero().SetHp(Hero().Hp() + 20);
    EXPECT_EQ(player->Buff()->FindBuff("RabidDog")->CollectCount()[0], 1) << "healing is no loss";
}

TEST_F(RetaliationBuffTest, BloodRageAndLeakageGrowWithEveryLoss) {
    Give(*player, "BloodRage", 1);
    Give(*player, "Leakage", 1);
    // The losses are 1 and 2, three points in two steps. Strength ends at twice the points, 6, and
    // ShieldBonus at the number of steps, 2; the healing and the new shield in between add to
    // neither.
    Hero().SetHp(Hero().Hp() - 1);
    Hero().SetHp(Hero().Hp() + 5);
    Hero().SetShield(3);
    Hero().SetHp(Hero().Hp() - 2);
    EXPECT_EQ(Held("ExtraHarm"), 2 * (2 + 1));
    EXPECT_EQ(Held("ShieldBonus"), 2);
    Foe().SetHp(Foe().Hp() - 5);
    EXPECT_EQ(Held("ExtraHarm"), 6) << "the foe's losses are not its own";
}

TEST_F(RetaliationBuffTest, StruggleTogglesStrengthAtItsThreshold) {
    // With a maximum of 40 the threshold is 20 health, and 20 itself counts as reached: 21 gives
    // nothing and 20 gives the strength.
    Hero().SetMaxHp(40);
    Hero().SetHp(40);
    Give(*player, "Struggle", 1);
    Hero().SetHp(21);
    EXPECT_EQ(Held("ExtraHarm"), 0);
    Hero().SetHp(20);
    EXPECT_EQ(Held("ExtraHarm"), 50);
    Hero().SetHp(21);
    EXPECT_EQ(Held("ExtraHarm"), 0);
    Hero().SetHp(20);
    // The strength is removed while the buff is switched on. Healing must then not take another 50
    // away, which Held would show as -50, and the next drop to 10 has to switch it on afresh.
    player->Buff()->DeleteBuff("ExtraHarm");
    Hero().SetHp(30);
    EXPECT_EQ(Held("ExtraHarm"), 0) << "with the strength gone, healing only switches it off";
    Hero().SetHp(10);
    EXPECT_EQ(Held("ExtraHarm"), 50);
}

TEST_F(RetaliationBuffTest, UnyieldGivesItsPointAtOnceAndTakesItBack) {
    const int attack = Hero().Attack();
    // Set before the buff is given, so no change of health follows to wake it and it has to look
    // at the health when it is attached. 24 is exactly 30 % of 80, which already counts.
    Hero().SetHp(24);
    BuffBase* unyield = Give(*player, "Unyield", 1);
    EXPECT_EQ(Hero().Attack(), attack + 1) << "already below its share";
    Hero().SetHp(60);
    EXPECT_EQ(Hero().Attack(), attack);
    Hero().SetHp(10);
    EXPECT_EQ(Hero().Attack(), attack + 1);
    // Removed while its point is in force at 10 health, so it has to hand the point back itself;
    // no healing comes to do it.
    player->Buff()->DeleteBuff(unyield);
    EXPECT_EQ(Hero().Attack(), attack);
}

}  // namespace
}  // namespace game::testing
