// Energy from links, pollution, lost health, helpful buffs and harm dealt; power; the delayed point
// of a patient turn; and the dispels that varied destroyed blocks set off.

#include "battle/BattleFixture.h"

namespace game::testing {
namespace {

// The helpers are public because the case tables call them from lambdas through an
// EnergyGainBuffTest reference. Those lambdas sit in derived test classes, where C++ does not
// allow protected access through a base reference.
class EnergyGainBuffTest : public BattleTest {
protected:
    std::vector<Row> FamilyRows() const override {
        using T = EBuffTriggerType;
        using S = EBuffStackType;
        // The braced numbers show up in the expectations below: Recharge with 2 at two stacks pays
        // 2 * 2 = 4, and BloodSacrifice with 2 costs 2 health. Changing a row changes those
        // results.
        return {
            {721, "Absorb", 1, T::OnBattle, S::Enable, -1},
            {722, "Anger", 1, T::OnTurnStart, S::Enable, -1},
            {723, "BloodSacrifice", 1, T::OnTurnStart, S::Enable, -1, {2}},
            // Dispersible here, so that its own dispersal takes it first.
            {724, "Disperse", 1, T::OnLink, S::Disable, -1, {}, 1},
            {725, "Gyro", 1, T::OnTurnStart, S::Enable, -1},
            {726, "LimitEnergy", 0, T::OnBattle, S::Disable, -1, {3}},
            {727, "Mimosa", 1, T::OnBattle, S::Enable, -1},
            {728, "Pill", 1, T::OnLink, S::Disable, -1, {3}},
            {729, "Recharge", 1, T::OnLink, S::Enable, -1, {2}},
            {730, "RedLightning", 1, T::OnBattle, S::Enable, -1},
            {731, "Tyrannical", 1, T::OnBattle, S::Enable, -1},
        };
    }
    void SetUp() override {
        BattleTest::SetUp();
        // Room enough that no gain turns into link energy.
        Hero().SetMaxEnergy(100);
        Foe().SetMaxEnergy(100);
    }

public:
    /// The hero's link against the enemy, of the blocks given.
    void HeroLinks(const std::vector<std::pair<EBlockType, int>>& blocks) {
        DamageInfo& record = Record(*player, *enemy, EBuffTriggerType::OnLink);
        // The first entry names the link's type, so the list must not be empty and its order
        // matters. LinkCount becomes the sum over all kinds.
        record.LinkBlockType = blocks.begin()->first;
        for (auto [type, count] : blocks) {
            record.AddDestroyBlock(type, count);
            record.LinkCount += count;
        }
        Resolve(record);
    }
    void HeroTurn(EBuffTriggerType trigger) { Resolve(Record(*player, *enemy, trigger)); }
    int Stacks(Charactor& side, std::string_view stem) {
        BuffBase* buff = side.Buff()->FindBuff(stem);
        // A missing buff reads as 0 stacks, so callers can compare counts without first checking
        // that the buff exists.
        return buff ? buff->StackCount() : 0;
    }
};

TEST_F(EnergyGainBuffTest, EnergyComesFromLinksTurnsPollutionAndLostHealth) {
    struct Case {
        const char* what;
        const char* stem;
        int stacks;
        std::function<void(EnergyGainBuffTest&)> act;
        int energy;
        int hpLoss = 0;
    };
    // The energy column is the total after the act, not the gain. Gyro at 5 stacks starts from 4,
    // which is below 5, so it adds 5 and ends at 9; starting from 5 it adds nothing. Absorb pays
    // its 2 stacks, not the 3 passed with the pollution event.
    const std::vector<Case> cases = {
        {"recharge: value times stacks on a link", "Recharge", 2,
         [](EnergyGainBuffTest& t) { t.HeroLinks({{EBlockType::Shield, 3}}); }, 4},
        {"blood price: health for energy at turn start", "BloodSacrifice", 3,
         [](EnergyGainBuffTest& t) { t.HeroTurn(EBuffTriggerType::OnTurnStart); }, 3, 2},
        {"gyre: below its stacks it tops up", "Gyro", 5,
         [](EnergyGainBuffTest& t) {
             t.player->Data()->SetEnergy(4);
             t.HeroTurn(EBuffTriggerType::OnTurnStart);
         },
         9},
        {"gyre: at its stacks nothing", "Gyro", 5,
         [](EnergyGainBuffTest& t) {
             t.player->Data()->SetEnergy(5);
             t.HeroTurn(EBuffTriggerType::OnTurnStart);
         },
         5},
        {"soak: a polluted board", "Absorb", 2,
         [](EnergyGainBuffTest&) { EventManager::Instance().Dispatch(EventName::OnGridPollute, EBlockType::Burn, 3); }, 2},
        {"shy leaf: lost health in a running battle", "Mimosa", 3,
         [](EnergyGainBuffTest& t) { t.player->Data()->SetHp(t.player->Data()->Hp() - 1); }, 3, 1},
        {"shy leaf: not after the battle", "Mimosa", 3,
         [](EnergyGainBuffTest& t) {
             // The health is still lost, so hpLoss stays 1 while the energy stays 0.
             t.battleEnable = false;
             t.player->Data()->SetHp(t.player->Data()->Hp() - 1);
         },
         0, 1},
    };
    for (const Case& c : cases) {
        // Rebuilds the battle by hand for each case, so energy, health and buffs do not leak from
        // one row to the next. The framework's own SetUp and TearDown still pair up around the
        // loop.
        TearDown();
        SetUp();
        Give(*player, c.stem, c.stacks);
        // Read after the buff is given, so the loss covers the act alone.
        const int hp = Hero().Hp();
        c.act(*this);
        EXPECT_EQ(Hero().Energy(), c.energy) << c.what;
        EXPECT_EQ(hp - Hero().Hp(), c.hpLoss) << c.what;
    }
}

TEST_F(EnergyGainBuffTest, WrathAddsPowerToTheTurnsRecord) {
    Give(*player, "Anger", 2);
    HeroTurn(EBuffTriggerType::OnTurnStart);
    EXPECT_EQ(Hero().Power(), 2);
}

TEST_F(EnergyGainBuffTest, RedLightningPaysForHelpfulBuffsOnly) {
    struct Case {
        const char* queued;
        int stacks;
        int energy;
    };
    // A helpful buff pays RedLightning's 2 stacks. ExtraHarm appears twice because the sign of its
    // stacks decides: 1 counts as helpful and pays 2, while -2 pays nothing.
    for (const Case c : {Case{"TempAttack", 1, 2}, Case{"Weak", 1, 0}, Case{"ExtraHarm", -2, 0}, Case{"ExtraHarm", 1, 2}}) {
        TearDown();
        SetUp();
        Give(*player, "RedLightning", 2);
        // Given to itself by the hero on its own record (the back pass), and on the enemy's
        // record aimed at it (the target pass).
        DamageInfo& own = Record(*player, *enemy);
        own.AddSSBuff(c.queued, c.stacks, 1);
        Resolve(own);
        EXPECT_EQ(Hero().Energy(), c.energy) << c.queued << " " << c.stacks << " on its own record";
        DamageInfo& aimed = Record(*enemy, *player);
        aimed.AddTTBuff(c.queued, c.stacks, 1);
        Resolve(aimed);
        // Energy adds up over both records, hence twice the single payment: 2, then 4.
        EXPECT_EQ(Hero().Energy(), 2 * c.energy) << c.queued << " " << c.stacks << " on a record aimed at it";
        // The enemy owns the second record, so this catches a payment made to the record's owner
        // instead of the buff's holder.
        EXPECT_EQ(Foe().Energy(), 0) << "the opponent is never paid";
    }
}

TEST_F(EnergyGainBuffTest, TyrantCountsPoisonBlocksAndDebuffsGiven) {
    Give(*player, "Tyrannical", 3);
    HeroLinks({{EBlockType::Poison, 3}});
    EXPECT_EQ(Hero().Energy(), 3) << "the blocks' poison is queued after the passes, yet counts";
    DamageInfo& weakening = Record(*player, *enemy);
    // A single stack of Weak earns 3 more, Tyrannical's own stacks, bringing the total to 6. The
    // shield link that follows harms nobody and leaves it there.
    weakening.AddSTBuff("Weak", 1, 1);
    Resolve(weakening);
    EXPECT_EQ(Hero().Energy(), 6);
    HeroLinks({{EBlockType::Shield, 3}});
    EXPECT_EQ(Hero().Energy(), 6);
}

TEST_F(EnergyGainBuffTest, PatienceEarnsADelayedPointForATurnOfShortLinks) {
    Give(*player, "LimitEnergy", 1);
    struct Turn {
        const char* what;
        std::vector<int> links;
        int points;
    };
    // Links of up to 3 keep the turn patient and one of 4 spoils it. The last turn follows the
    // spoiled one, so earning a point there also shows that the failure was forgotten at the new
    // turn's start.
    const std::vector<Turn> turns = {
        {"links of 3 and 2", {3, 2}, 1},
        {"a link of 4", {4}, 0},
        {"no link", {}, 1},
    };
    for (const Turn& turn : turns) {
        // Takes away the point earned in the previous round, which would otherwise be read as this
        // turn's.
        player->Buff()->DeleteBuff("DelayPoint");
        HeroTurn(EBuffTriggerType::OnTurnStart);
        for (int length : turn.links) HeroLinks({{EBlockType::Energy, length}});
        HeroTurn(EBuffTriggerType::OnTurnEnd);
        EXPECT_EQ(Stacks(*player, "DelayPoint"), turn.points) << turn.what;
    }
}

TEST_F(EnergyGainBuffTest, DispelsNeedTheirMixOfBlocks) {
    struct Case {
        const char* stem;
        std::vector<std::pair<EBlockType, int>> blocks;
        bool dispelled;
        bool stays;
    };
    using B = EBlockType;
    // Pill works with three kinds of blocks and fails with two. For Disperse the number of kinds
    // is not enough: both of its rows have three kinds and five blocks, and only the one with a
    // Power block dispels.
    const std::vector<Case> cases = {
        {"Pill", {{B::Attack, 2}, {B::Shield, 2}, {B::Cure, 2}}, true, true},
        {"Pill", {{B::Attack, 2}, {B::Shield, 2}}, false, true},
        {"Disperse", {{B::Attack, 2}, {B::Shield, 2}, {B::Power, 1}}, true, false},
        {"Disperse", {{B::Attack, 2}, {B::Shield, 2}, {B::Cure, 1}}, false, true},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Give(*player, c.stem, 1);
        Give(*player, "ProbeScaled", 1);  // a dispellable row
        HeroLinks(c.blocks);
        // In the successful Disperse case both buffs must be gone, so removing itself must not end
        // the dispersal before it reaches ProbeScaled.
        EXPECT_EQ(player->Buff()->FindBuff("ProbeScaled") == nullptr, c.dispelled) << c.stem;
        EXPECT_EQ(player->Buff()->FindBuff(c.stem) != nullptr, c.stays) << c.stem;
    }
}

}  // namespace
}  // namespace game::testing
