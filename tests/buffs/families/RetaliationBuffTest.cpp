// The answers to what befalls a holder: rebound damage on whoever acts, attack and might from the
// opponent's links, shields and blows, what lost health gives, the thresholds that switch on and
// off, the bomb's last turn and the killing frost.

#include "battle/BattleFixture.h"

namespace game::testing {
namespace {

class RetaliationBuffTest : public BattleTest {
protected:
    std::vector<Row> FamilyRows() const override {
        using T = EBuffTriggerType;
        using S = EBuffStackType;
        return {
            {701, "BloodRage", 1, T::OnBattle, S::Enable, -1, {2}},
            {702, "BodyBomb", 9, T::OnTurnEnd, S::Disable, 3},
            {703, "Confront", 2, T::OnBattle, S::Disable, -1},
            {704, "Demand", 1, T::OnBattle, S::Enable, -1},
            {705, "DestroyHarm", 1, T::OnBattle, S::Enable, -1},
            {706, "Enrage", 1, T::OnLink, S::Enable, -1, {2}},
            {707, "Frozen", 1, T::OnBattle, S::Enable, -1, {25}},
            {708, "Leakage", 1, T::OnBattle, S::Enable, -1},
            {709, "LinkGrow", 1, T::OnLink, S::Enable, -1},
            {710, "LinkHarm", 1, T::OnLink, S::Enable, -1},
            {711, "Punish", 9, T::OnBattle, S::Disable, 2, {3}},
            {712, "RabidDog", 1, T::OnBattle, S::Enable, -1},
            {713, "Rage", 1, T::OnBattle, S::Disable, -1, {2}},
            {714, "Struggle", 1, T::OnBattle, S::Disable, -1, {50}},
            {715, "Tough", 1, T::OnBattle, S::Disable, -1, {1}},
            {716, "Unyield", 1, T::OnBattle, S::Disable, -1, {30}},
        };
    }

public:
    /// A link of `count` blocks of `type` from `source` against `target`, resolved.
    void Link(Charactor& source, Charactor& target, EBlockType type, int count, bool preview = false) {
        DamageInfo& record = Record(source, target, EBuffTriggerType::OnLink);
        record.LinkBlockType = type;
        record.LinkCount = count;
        record.AddDestroyBlock(type, count);
        if (!preview) {
            Resolve(record);
            return;
        }
        record.ResolvePreDamage();
        record.Release();
    }
    int Stacks(Charactor& side, std::string_view stem) {
        BuffBase* buff = side.Buff()->FindBuff(stem);
        return buff ? buff->StackCount() : 0;
    }
};

TEST_F(RetaliationBuffTest, ReboundDamageHurtsWhoeverActs) {
    struct Case {
        const char* what;
        const char* stem;
        int stacks;
        bool onHero;  // else on the enemy
        std::function<void(RetaliationBuffTest&)> act;
        int heroLoss, enemyLoss;
    };
    const std::vector<Case> cases = {
        {"splinters: 2 per block destroyed against it", "DestroyHarm", 2, false,
         [](RetaliationBuffTest& t) { t.Link(*t.player, *t.enemy, EBlockType::Energy, 4); }, 8, 0},
        {"barbed links: 3 for a link", "LinkHarm", 3, false,
         [](RetaliationBuffTest& t) { t.Link(*t.player, *t.enemy, EBlockType::Energy, 4); }, 3, 0},
        {"barbed links: nothing for a preview", "LinkHarm", 3, false,
         [](RetaliationBuffTest& t) { t.Link(*t.player, *t.enemy, EBlockType::Energy, 4, true); }, 0, 0},
        {"penance: its own link costs 3, burnt blocks' rebound replaced", "Punish", 1, true,
         [](RetaliationBuffTest& t) { t.Link(*t.player, *t.enemy, EBlockType::Burn, 5); }, 3, 0},
        {"frost: its own link costs the stacks", "Frozen", 2, true,
         [](RetaliationBuffTest& t) { t.Link(*t.player, *t.enemy, EBlockType::Energy, 3); }, 2, 0},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Give(c.onHero ? *player : *enemy, c.stem, c.stacks);
        const int heroHp = Hero().Hp(), enemyHp = Foe().Hp();
        c.act(*this);
        EXPECT_EQ(heroHp - Hero().Hp(), c.heroLoss) << c.what;
        EXPECT_EQ(enemyHp - Foe().Hp(), c.enemyLoss) << c.what;
    }
}

TEST_F(RetaliationBuffTest, TheBombBurstsOnItsCountdownsLastTurnEnd) {
    BuffBase* bomb = Give(*enemy, "BodyBomb", 1);
    ASSERT_EQ(bomb->CD(), 3);
    const int hp = Foe().Hp();
    for (int turn = 1; turn <= 2; ++turn) {
        Resolve(Record(*enemy, *player, EBuffTriggerType::OnTurnEnd));
        EXPECT_EQ(Foe().Hp(), hp) << "turn " << turn << " of three";
    }
    Foe().SetShield(5);
    Resolve(Record(*enemy, *player, EBuffTriggerType::OnTurnEnd));
    EXPECT_EQ(Foe().Hp(), 5) << "the whole health, through its own shield";
}

TEST_F(RetaliationBuffTest, WhatTheOpponentDoesFeedsTheHoldersFury) {
    struct Case {
        const char* what;
        const char* stem;
        int stacks;
        std::function<void(RetaliationBuffTest&)> act;
        const char* gained;
        int amount;
    };
    const auto heroLinks = [](EBlockType type, int count, bool preview = false) {
        return [=](RetaliationBuffTest& t) { t.Link(*t.player, *t.enemy, type, count, preview); };
    };
    const std::vector<Case> cases = {
        {"covet: the opponent's shield", "Demand", 2, heroLinks(EBlockType::Shield, 3), "TempAttack", 2},
        {"covet: no shield, nothing", "Demand", 2, heroLinks(EBlockType::Energy, 3), "TempAttack", 0},
        {"enrage: a link of other blocks gives value times stacks", "Enrage", 3, heroLinks(EBlockType::Shield, 3),
         "TempAttack", 6},
        {"enrage: an attack link gives nothing", "Enrage", 3, heroLinks(EBlockType::Attack, 3), "TempAttack", 0},
        {"overgrowth: any link", "LinkGrow", 2, heroLinks(EBlockType::Attack, 3), "TempAttack", 2},
        {"overgrowth: not a preview", "LinkGrow", 2, heroLinks(EBlockType::Attack, 3, true), "TempAttack", 0},
        {"rage: an attack", "Rage", 1, heroLinks(EBlockType::Attack, 3), "TempAttack", 2},
        {"rage: not a shield link", "Rage", 1, heroLinks(EBlockType::Shield, 3), "TempAttack", 0},
        {"hardened: a hit that reaches health", "Tough", 1, heroLinks(EBlockType::Attack, 3), "ExtraHarm", 1},
        {"hardened: a hit the shield takes whole",
         "Tough", 1,
         [](RetaliationBuffTest& t) {
             t.enemy->Data()->SetShield(50);
             t.Link(*t.player, *t.enemy, EBlockType::Attack, 3);
         },
         "ExtraHarm", 0},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Give(*enemy, c.stem, c.stacks);
        c.act(*this);
        EXPECT_EQ(Stacks(*enemy, c.gained), c.amount) << c.what;
    }
}

TEST_F(RetaliationBuffTest, ConfrontTakesMightForDamageUntilItsTurnEnds) {
    BuffBase* confront = Give(*enemy, "Confront", 1);
    DamageInfo& hit = Record(*player, *enemy);
    hit.EndDamage = 6;
    hit.HpDamage = 2;
    confront->TargetDamageFilter(hit);
    EXPECT_EQ(Stacks(*enemy, "ExtraHarm"), -8);
    hit.PreDamage = true;
    confront->TargetDamageFilter(hit);
    EXPECT_EQ(Stacks(*enemy, "ExtraHarm"), -8) << "a preview takes nothing";
    hit.Release();
    Resolve(Record(*enemy, *player, EBuffTriggerType::OnTurnEnd));
    EXPECT_EQ(enemy->Buff()->FindBuff("ExtraHarm"), nullptr);
}

TEST_F(RetaliationBuffTest, LostHealthGivesMightGuardAndFury) {
    Give(*enemy, "BloodRage", 2);
    Give(*enemy, "Leakage", 1);
    Foe().SetHp(Foe().Hp() - 4);
    EXPECT_EQ(Stacks(*enemy, "ExtraHarm"), 2 * 2 + 1) << "blood rage's value times stacks, and the seep's";
    EXPECT_EQ(Stacks(*enemy, "ShieldBonus"), 1);
    Foe().SetHp(Foe().Hp() + 2);
    Foe().SetShield(3);
    Hero().SetHp(Hero().Hp() - 5);
    EXPECT_EQ(Stacks(*enemy, "ExtraHarm"), 5) << "healing, shield and the other side's losses give nothing";

    // Every 5 health lost gives 1 fury; the rest is carried.
    BuffBase* rabid = Give(*player, "RabidDog", 5);
    Hero().SetHp(Hero().Hp() - 3);
    EXPECT_EQ(Stacks(*player, "TempAttack"), 0);
    Hero().SetHp(Hero().Hp() - 8);
    EXPECT_EQ(Stacks(*player, "TempAttack"), 2);
    EXPECT_EQ(rabid->CollectCount()[0], 1);
}

TEST_F(RetaliationBuffTest, StruggleAndUnyieldSwitchAtTheirThresholds) {
    Foe().SetMaxHp(40);
    Foe().SetHp(40);
    Give(*enemy, "Struggle", 1);
    Foe().SetHp(20);
    EXPECT_EQ(Stacks(*enemy, "ExtraHarm"), 50) << "at half of 40";
    Foe().SetHp(21);
    EXPECT_EQ(Stacks(*enemy, "ExtraHarm"), 0) << "healed above, taken back";
    Foe().SetHp(19);
    enemy->Buff()->DeleteBuff("ExtraHarm");
    Foe().SetHp(30);
    EXPECT_EQ(Stacks(*enemy, "ExtraHarm"), 0) << "with the might gone, healing only switches it off";
    Foe().SetHp(20);
    EXPECT_EQ(Stacks(*enemy, "ExtraHarm"), 50) << "and it switches on again";

    // Attached at or below 30 % of 80 it strikes harder at once; detached, the point goes.
    const int attack = Hero().Attack();
    Hero().SetHp(24);
    BuffBase* unyield = Give(*player, "Unyield", 1);
    EXPECT_EQ(Hero().Attack(), attack + 1);
    Hero().SetHp(25);
    EXPECT_EQ(Hero().Attack(), attack);
    Hero().SetHp(10);
    EXPECT_EQ(Hero().Attack(), attack + 1);
    player->Buff()->DeleteBuff(unyield);
    EXPECT_EQ(Hero().Attack(), attack);
}

TEST_F(RetaliationBuffTest, TheFrostKillsThePlayerBelowItsShareOnce) {
    Hero().SetMaxHp(100);
    Hero().SetHp(100);
    Give(*player, "Frozen", 1);
    Hero().SetHp(25);
    EXPECT_EQ(Hero().Hp(), 25) << "at 25 % it holds";
    Hero().SetHp(24);
    EXPECT_EQ(Hero().Hp(), 0) << "below it the player freezes";
    EXPECT_EQ(deaths, 1);
}

}  // namespace
}  // namespace game::testing
