// The debuffs a holder's links, blocks, blows and hits put on its opponent, and the hunger that
// weakens the holder itself.

#include "battle/BattleFixture.h"

#include <map>

namespace game::testing {
namespace {

class AfflictionBuffTest : public BattleTest {
protected:
    std::vector<Row> FamilyRows() const override {
        using T = EBuffTriggerType;
        using S = EBuffStackType;
        return {
            {741, "Armorize", 1, T::OnBattle, S::Enable, -1},
            {742, "Barb", 1, T::OnBattle, S::Enable, -1},
            {743, "BleedAttack", 1, T::OnLink, S::Disable, -1, {2}},
            {744, "Even", 1, T::OnLink, S::Enable, -1},
            {745, "FragileLink", 1, T::OnLink, S::Disable, -1, {5, 2}},
            {746, "Funnel", 1, T::OnTurnStart, S::Enable, -1},
            {747, "Hungry", 1, T::OnTurnStart, S::Enable, -1},
            {748, "Intimidate", 1, T::OnTurnStart, S::Enable, -1},
            {749, "Odd", 1, T::OnLink, S::Enable, -1},
            {750, "Offensive", 1, T::OnLink, S::Disable, -1, {5, 2}},
            {751, "PoisonedKnife", 1, T::OnBattle, S::Enable, -1},
            {752, "PoisonousFog", 1, T::OnTurnStart, S::Enable, -1, {2}},
            {753, "ReboundHarmMore", 1, T::OnBattle, S::Disable, -1, {2}},
            {754, "Sentry", 1, T::OnTurnStart, S::Disable, -1, {1}},
            {755, "SharpBlade", 1, T::OnBattle, S::Enable, -1, {3}},
            {756, "TearWound", 1, T::OnBattle, S::Disable, -1},
            {757, "Threaten", 1, T::OnLink, S::Disable, -1, {5, 2}},
            {758, "WeakAttack", 1, T::OnLink, S::Disable, -1, {4, 1}},
        };
    }

public:
    /// The hero's link of `count` blocks of `type` against the enemy.
    void HeroLinks(EBlockType type, int count) {
        DamageInfo& record = Record(*player, *enemy, EBuffTriggerType::OnLink);
        record.LinkBlockType = type;
        record.LinkCount = count;
        record.AddDestroyBlock(type, count);
        Resolve(record);
    }
    /// A blow of the hero without blocks, as an attack card or a turn's strike is.
    void HeroStrikes(int damage) {
        DamageInfo& record = Record(*player, *enemy);
        record.LinkBlockType = EBlockType::Attack;
        record.OriginalDamage = record.EndDamage = damage;
        Resolve(record);
    }
    void HeroTurnStarts() { Resolve(Record(*player, *enemy, EBuffTriggerType::OnTurnStart)); }
    /// The debuffs a side holds, by stem.
    std::map<std::string, int> Debuffs(Charactor& side) {
        std::map<std::string, int> held;
        for (const char* stem : {"Bleed", "Poison", "Weak", "HarmMore", "Fragile"})
            if (BuffBase* buff = side.Buff()->FindBuff(stem)) held[stem] = buff->StackCount();
        return held;
    }
};

TEST_F(AfflictionBuffTest, TheHerosBuffsAfflictTheEnemy) {
    using Held = std::map<std::string, int>;
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> buffs;  // on the hero, with stacks
        std::function<void(AfflictionBuffTest&)> act;
        Held onEnemy;
    };
    const auto links = [](EBlockType type, int count) {
        return [=](AfflictionBuffTest& t) { t.HeroLinks(type, count); };
    };
    const auto strikes = [](int damage, int shield = 0) {
        return [=](AfflictionBuffTest& t) {
            t.enemy->Data()->SetShield(shield);
            t.HeroStrikes(damage);
        };
    };
    const auto turnStarts = [](AfflictionBuffTest& t) { t.HeroTurnStarts(); };
    using B = EBlockType;
    const std::vector<Case> cases = {
        {"even: an attack link of 4", {{"Even", 2}}, links(B::Attack, 4), {{"Weak", 2}}},
        {"even: not of 3", {{"Even", 2}}, links(B::Attack, 3), {}},
        {"even: not a strike without a link", {{"Even", 2}}, strikes(6), {}},
        {"odd: an attack link of 3", {{"Odd", 1}}, links(B::Attack, 3), {{"HarmMore", 1}}},
        {"odd: not a shield link", {{"Odd", 1}}, links(B::Shield, 3), {}},
        {"serrated: value per attack block", {{"BleedAttack", 1}}, links(B::Attack, 3), {{"Bleed", 6}}},
        {"venom edge: stacks per attack block", {{"PoisonedKnife", 2}}, links(B::Attack, 3), {{"Poison", 6}}},
        {"venom edge: a strike without blocks", {{"PoisonedKnife", 2}}, strikes(5), {{"Poison", 2}}},
        {"keen edge: hard enough", {{"SharpBlade", 5}}, strikes(5), {{"Bleed", 3}}},
        {"keen edge: too soft", {{"SharpBlade", 5}}, strikes(4), {}},
        {"rend: what passes the shield", {{"TearWound", 1}}, strikes(10, 4), {{"Bleed", 6}}},
        {"rend: nothing passes", {{"TearWound", 1}}, strikes(10, 10), {}},
        {"shield breaker: the shield breaks", {{"Armorize", 2}}, strikes(10, 3), {{"HarmMore", 2}}},
        {"shield breaker: no shield to break", {{"Armorize", 2}}, strikes(30), {}},
        {"crushing links: any kind, long enough", {{"WeakAttack", 1}}, links(B::Energy, 4), {{"Weak", 1}}},
        {"crushing links: too short", {{"WeakAttack", 1}}, links(B::Energy, 3), {}},
        {"two poisons on one record stack into one", {{"Funnel", 1}, {"PoisonousFog", 2}}, turnStarts, {{"Poison", 5}}},
        {"menace and watchtower at the turn's start", {{"Intimidate", 2}, {"Sentry", 1}}, turnStarts,
         {{"Weak", 2}, {"HarmMore", 1}}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        for (auto [stem, stacks] : c.buffs) Give(*player, stem, stacks);
        c.act(*this);
        EXPECT_EQ(Debuffs(*enemy), c.onEnemy) << c.what;
        EXPECT_EQ(Debuffs(*player), Held{}) << c.what;
    }
}

TEST_F(AfflictionBuffTest, OneUseDebuffsSpendThemselvesOnALongEnoughLink) {
    struct Case {
        const char* stem;
        EBlockType kind;
        const char* debuff;
    };
    for (const Case c : {Case{"FragileLink", EBlockType::Shield, "Fragile"}, Case{"Offensive", EBlockType::Attack, "HarmMore"},
                         Case{"Threaten", EBlockType::Attack, "Weak"}}) {
        TearDown();
        SetUp();
        Give(*player, c.stem, 1);
        HeroLinks(c.kind, 4);
        EXPECT_EQ(Debuffs(*enemy).count(c.debuff), 0u) << c.stem << " after a link of 4";
        HeroLinks(c.kind, 5);
        EXPECT_EQ(Debuffs(*enemy)[c.debuff], 2) << c.stem << " after a link of 5";
        EXPECT_EQ(player->Buff()->FindBuff(c.stem), nullptr) << c.stem << " is used up";
    }
}

TEST_F(AfflictionBuffTest, BeingHitAfflictsTheAttackerAndHungerTheHolder) {
    Give(*enemy, "Barb", 2);
    Give(*enemy, "ReboundHarmMore", 1);
    HeroStrikes(4);
    EXPECT_EQ(Debuffs(*player), (std::map<std::string, int>{{"Bleed", 2}, {"HarmMore", 2}}));
    EXPECT_EQ(player->Buff()->FindBuff("HarmMore")->Level(), 2) << "value 0 is its level too";

    Give(*enemy, "Hungry", 3);
    Resolve(Record(*enemy, *player, EBuffTriggerType::OnTurnStart));
    EXPECT_EQ(Debuffs(*enemy)["Weak"], 3);
}

}  // namespace
}  // namespace game::testing
