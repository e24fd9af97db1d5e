// The enemy traits its intentions read: the destroyed-block counter, the copy memory, the hatred of
// shields, the changed mind, the rage of hits, and the watchers that recompute the shown intention.

#include "battle/BattleFixture.h"

namespace game::testing {
namespace {

// Each test gives the enemy a buff by its stem, drives records at it, and reads the result from
// CollectCount, previewRefreshes or intentionChanges. Resolve plays a record for real, while
// ResolvePreDamage followed by Release only previews it. Most of the expectations rest on that
// difference.
class EnemyMindBuffTest : public BattleTest {
protected:
    std::vector<Row> FamilyRows() const override {
        using T = EBuffTriggerType;
        using S = EBuffStackType;
        return {
            {320, "ArmorHate", 7, T::OnBattle, S::Disable, -1},
            {321, "Contort", 9, T::OnBattle, S::Disable, -1},
            {322, "EnergyChangeAI", 0, T::OnBattle, S::Disable, -1},
            {323, "HurtAttack", 9, T::OnBattle, S::Disable, -1},
        };
    }
    void SetUp() override {
        BattleTest::SetUp();
        // The hook is put in after the base SetUp, on the shared BattleHooks instance. It captures
        // this, so it is valid only as long as the fixture lives.
        BattleHooks::Instance().NextIntention = [this] { ++intentionChanges; };
    }
    /// The enemy's blow of one attack block against the hero.
    DamageInfo& EnemyBlow() {
        // The record comes back unresolved, so the caller chooses between a preview and a real
        // blow. No damage is set here: with one block, the 7 expected in the ArmorHate test comes
        // from the enemy's attack.
        DamageInfo& record = Record(*enemy, *player);
        record.AddDestroyBlock(EBlockType::Attack, 1);
        return record;
    }
    /// A hit of `damage` from the hero on the enemy, or its preview.
    void HeroHits(int damage, bool preview = false) {
        DamageInfo& record = Record(*player, *enemy);
        record.LinkBlockType = EBlockType::Attack;
        record.OriginalDamage = record.EndDamage = damage;
        // Resolve finishes a real hit. The preview branch never reaches it, so it has to release
        // the record itself.
        if (!preview) {
            Resolve(record);
            return;
        }
        record.ResolvePreDamage();
        record.Release();
    }

    int intentionChanges = 0;

    /// A link of the hero against the enemy.
    void HeroLinks(EBlockType type, int count) {
        DamageInfo& record = Record(*player, *enemy, EBuffTriggerType::OnLink);
        record.LinkBlockType = type;
        record.AddDestroyBlock(type, count);
        Resolve(record);
    }
    void EnemyTurnEnds() { Resolve(Record(*enemy, *player, EBuffTriggerType::OnTurnEnd)); }
    /// A preview of the hero's link against the enemy, as the hero's card texts make.
    void HeroPreviews(EBlockType type, int count) {
        // Unlike HeroLinks this leaves LinkBlockType unset and stops after the pre-damage pass, so
        // a buff that keeps a count must not change it here.
        DamageInfo& record = Record(*player, *enemy, EBuffTriggerType::OnLink);
        record.AddDestroyBlock(type, count);
        record.ResolvePreDamage();
        record.Release();
    }
};

TEST_F(EnemyMindBuffTest, DestroyCountCountsTheBlocksDestroyedAgainstItUntilItsTurnEnds) {
    // The count is destroyed blocks plus the hero's power: 5 + 1 = 6. The four previewed shield
    // blocks would push it past 6 if previews were counted.
    BuffBase* counter = Give(*enemy, "DestroyCount", 1);
    ASSERT_EQ(counter->CollectCount().size(), 1u);
    Hero().SetPower(1);
    HeroLinks(EBlockType::Attack, 5);
    EXPECT_EQ(counter->CollectCount()[0], 6) << "five blocks and one power";
    HeroPreviews(EBlockType::Shield, 4);
    EXPECT_EQ(counter->CollectCount()[0], 6) << "a preview counts nothing";
    Resolve(Record(*enemy, *player));  // the enemy's own records count nothing
    EXPECT_EQ(counter->CollectCount()[0], 6);
    EnemyTurnEnds();
    EXPECT_EQ(counter->CollectCount()[0], 0);
}

TEST_F(EnemyMindBuffTest, CopyRemembersDamagePoisonAndTheAttackersShield) {
    BuffBase* copy = Give(*enemy, "Copy", 1);
    ASSERT_EQ(copy->CollectCount().size(), 2u);
    // Cleared after Give, so that only refreshes caused by the record are measured.
    previewRefreshes = 0;
    DamageInfo& record = Record(*player, *enemy);
    record.OriginalDamage = record.EndDamage = 12;
    record.Poison = 3;
    record.Shield = 4;
    Resolve(record);
    // The first slot adds damage and poison, 12 + 3 = 15, and the second holds the attacker's
    // shield, 4. The shield-only record below then moves just the second slot, 4 + 2 = 6.
    EXPECT_EQ(copy->CollectCount(), (std::vector<int>{15, 4}));
    EXPECT_EQ(previewRefreshes, 1);

    HeroPreviews(EBlockType::Attack, 3);
    EXPECT_EQ(copy->CollectCount(), (std::vector<int>{15, 4})) << "card texts leave it alone";

    DamageInfo& shieldOnly = Record(*player, *enemy);
    shieldOnly.Shield = 2;
    previewRefreshes = 0;
    Resolve(shieldOnly);
    EXPECT_EQ(copy->CollectCount(), (std::vector<int>{15, 6}));
    EXPECT_EQ(previewRefreshes, 0) << "only what it suffered changes the shown blow";

    EnemyTurnEnds();
    EXPECT_EQ(copy->CollectCount(), (std::vector<int>{0, 0}));
}

TEST_F(EnemyMindBuffTest, WatchersRefreshOnTheirOwnSidesLossesOnly) {
    // All three watchers sit on the enemy at once, so a step's number is the sum of what they do.
    // A step expecting 0 shows that none of the three reacted.
    BuffBase* hurt = Give(*enemy, "HurtChangeAI", 1);
    Give(*enemy, "ShieldChangeAI", 1);
    Give(*enemy, "LinkChangeAI", 1);
    struct Step {
        const char* what;
        std::function<void()> act;
        int refreshes;
    };
    // The steps share one battle and their order matters. The shield of 3 left by the drop is
    // still up when the link lands, so that link refreshes three times: for its blocks, for the
    // shield it breaks and for the health it takes.
    const std::vector<Step> steps = {
        {"the enemy loses health", [&] { Foe().SetHp(Foe().Hp() - 5); }, 1},
        {"the enemy heals", [&] { Foe().SetHp(Foe().Hp() + 2); }, 0},
        {"the hero loses health", [&] { Hero().SetHp(Hero().Hp() - 5); }, 0},
        {"the enemy gains shield", [&] { Foe().SetShield(8); }, 0},
        {"the enemy's shield drops", [&] { Foe().SetShield(3); }, 1},
        {"the hero's shield drops", [&] { Hero().SetShield(4), Hero().SetShield(0); }, 0},
        // A link: its blocks, and the hit that passes the shield.
        {"a link against the enemy", [&] { HeroLinks(EBlockType::Attack, 4); }, 3},
        {"a preview against the enemy", [&] { HeroPreviews(EBlockType::Attack, 4); }, 0},
        {"a record without blocks", [&] { Resolve(Record(*player, *enemy)); }, 0},
    };
    for (const Step& step : steps) {
        previewRefreshes = 0;
        step.act();
        EXPECT_EQ(previewRefreshes, step.refreshes) << step.what;
    }

    enemy->Buff()->DeleteBuff(hurt);
    previewRefreshes = 0;
    // The shield and link watchers are still attached, but a plain health loss concerns neither,
    // so any refresh here would come from the deleted one.
    Foe().SetHp(Foe().Hp() - 1);
    EXPECT_EQ(previewRefreshes, 0) << "a removed watcher no longer listens";
    EXPECT_TRUE(hurt->Pooled());
}

TEST_F(EnemyMindBuffTest, ArmorHateDoublesBlowsIntoAShieldPreviewsIncluded) {
    Give(*enemy, "ArmorHate", 1);
    Foe().SetAttack(7);
    struct Case {
        int heroShield;
        int blow;
    };
    for (const Case c : {Case{1, 14}, Case{0, 7}}) {
        // The previous case wounded the hero, so health is restored before the loss is measured
        // from HeroHp.
        Hero().SetHp(HeroHp);
        Hero().SetShield(c.heroShield);
        DamageInfo& preview = EnemyBlow();
        preview.ResolvePreDamage();
        EXPECT_EQ(preview.EndDamage, c.blow) << "the shown blow against shield " << c.heroShield;
        preview.Release();
        Resolve(EnemyBlow());
        // The blow doubles before the shield absorbs its part: 7 becomes 14 against shield 1 and
        // takes 13 health. With no shield it stays 7.
        EXPECT_EQ(HeroHp - Hero().Hp(), c.blow - c.heroShield) << "against shield " << c.heroShield;
    }

    // The shown blow follows the hero's shield while there is some.
    previewRefreshes = 0;
    Hero().SetShield(3);
    Hero().SetShield(0);
    Foe().SetShield(4);
    EXPECT_EQ(previewRefreshes, 1);
}

TEST_F(EnemyMindBuffTest, ContortChangesItsMindOnAHitThroughItsShield) {
    Give(*enemy, "Contort", 1);
    struct Case {
        int shield, hit;
        bool preview;
        int changes;
    };
    // A hit of 10 on shield 10 is absorbed whole and changes nothing; on shield 9 one point gets
    // through and the mind changes once. The last case would get through too, but it is a preview.
    for (const Case c : {Case{10, 10, false, 0}, Case{9, 10, false, 1}, Case{0, 10, true, 0}}) {
        intentionChanges = previewRefreshes = 0;
        Foe().SetShield(c.shield);
        HeroHits(c.hit, c.preview);
        EXPECT_EQ(intentionChanges, c.changes) << c.hit << " on shield " << c.shield << (c.preview ? " previewed" : "");
        // A change of intention brings exactly one refresh of the shown one, so both counters must
        // agree.
        EXPECT_EQ(previewRefreshes, c.changes);
    }
}

TEST_F(EnemyMindBuffTest, HurtAttackRaisesTheHoldersAttackPerHitAndTakesItBack) {
    const int heroAttack = Hero().Attack();
    const int foeAttack = Foe().Attack();
    // Given by the hero, held by the enemy: the holder's attack is the one that moves.
    BuffBase* rage = Buffs().CollectBuff("HurtAttack", 1, 1);
    enemy->Buff()->AddBuff(rage, player.get(), enemy.get());
    // Three hits of 4 take 12 of the 50 shield, so no health is lost and each hit still counts.
    Foe().SetShield(50);
    for (int hit = 0; hit < 3; ++hit) HeroHits(4);
    HeroHits(4, true);
    EXPECT_EQ(Foe().Attack(), foeAttack + 3) << "three hits, all absorbed; the preview counts nothing";
    EXPECT_EQ(Hero().Attack(), heroAttack);
    enemy->Buff()->DeleteBuff(rage);
    EXPECT_EQ(Foe().Attack(), foeAttack);

    // The pooled instance starts again from nothing.
    BuffBase* again = Give(*enemy, "HurtAttack", 1);
    HeroHits(4);
    enemy->Buff()->DeleteBuff(again);
    EXPECT_EQ(Foe().Attack(), foeAttack);
}

TEST_F(EnemyMindBuffTest, EnergyChangeAIFollowsTheOpponentsEnergyOnly) {
    Give(*enemy, "EnergyChangeAI", 1);
    previewRefreshes = 0;
    Hero().SetEnergy(5);
    EXPECT_EQ(previewRefreshes, 1);
    // The counter is not cleared in between, so it staying at 1 means the holder's own energy
    // caused no refresh.
    Foe().SetEnergy(5);
    EXPECT_EQ(previewRefreshes, 1);
}

TEST_F(EnemyMindBuffTest, ADeadHolderRefreshesNothing) {
    Give(*enemy, "HurtChangeAI", 1);
    previewRefreshes = 0;
    // This is a health loss, which refreshes once for a living holder. Reaching 0 must silence the
    // watcher.
    Foe().SetHp(0);
    EXPECT_EQ(previewRefreshes, 0);
}

}  // namespace
}  // namespace game::testing
