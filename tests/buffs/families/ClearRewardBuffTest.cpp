// The clear-reward buffs: what a record that leaves no block of a type on the board earns, and
// that previews, records that destroyed nothing of it and other triggers earn nothing.

#include "battle/BattleFixture.h"

#include <algorithm>

namespace game::testing {
namespace {

using T = EBuffTriggerType;
using S = EBuffStackType;
using B = EBlockType;

// Whether a type is gone from the board and what the record destroyed are set apart from each
// other, so a case can have a type absent that the record never touched.
class ClearRewardBuffTest : public BattleTest {
protected:
    // The braced number is the factor of a reward: three stacks of AttackClear earn 3 x 2 = 6, and
    // SacrificeClear turns 2 into 2 x 3 = 6. SelfCure is listed because Exhausted and Sprout pay
    // in it.
    std::vector<Row> FamilyRows() const override {
        return {
            {1401, "AttackClear", 1, T::OnLink, S::Enable, -1, {2}},
            {1402, "AttackClearShield", 1, T::OnLink, S::Enable, -1},
            {1403, "EmptyBottle", 0, T::OnLink, S::Disable, -1},
            {1404, "EnergyClear", 0, T::OnLink, S::Disable, -1},
            {1405, "Exhausted", 1, T::OnLink, S::Enable, -1},
            {1406, "PoisonClear", 6, T::OnLink, S::Disable, -1, {2}},
            {1407, "SacrificeClear", 6, T::OnLink, S::Disable, -1, {3}},
            {1408, "ShieldGridClear", 1, T::OnLink, S::Enable, -1, {2}},
            {1409, "Sprout", 1, T::OnLink, S::Enable, -1},
            {100, "SelfCure", 2, T::OnTurnStart, S::Enable},
        };
    }

    void SetUp() override {
        BattleTest::SetUp();
        // Answers from the list at the time of the call, so the test refills it for each case.
        BattleHooks::Instance().TypeCleared = [this](B type) { return std::ranges::find(cleared, type) != cleared.end(); };
    }

    // A missing stem and a null entry both count as 0, so a reward not earned compares equal to a
    // case's default.
    static int Queued(const DamageInfo::BuffQueue& queue, const std::string& stem) {
        auto found = queue.find(stem);
        return found == queue.end() || !found->second ? 0 : found->second->StackCount();
    }

    std::vector<B> cleared;
};

TEST_F(ClearRewardBuffTest, ARecordThatLeavesNoBlockOfATypeEarnsItsReward) {
    // Cases are filled by position and stop at the last value they need, so a field added in the
    // middle would shift the values of the longer rows.
    struct Case {
        const char* what;
        const char* stem;
        int stacks;
        std::vector<B> cleared;
        /// What the record destroyed, and the amounts it carries.
        std::vector<std::pair<B, int>> destroyed;
        // The amounts on the record before the pass; PoisonClear and SacrificeClear multiply them.
        int poison = 0, sacrifice = 0;
        bool preview = false;
        T trigger = T::OnLink;
        // What it earns.
        int might = 0, guard = 0, regeneration = 0, shield = 0, poisonAfter = 0, sacrificeAfter = 0;
        int energy = 0, cards = 0;
        // False for the rewards that are paid once and use up their buff.
        bool stays = true;
    };
    // AttackClear pays for a link of other blocks as long as it destroyed something, while
    // AttackClearShield wants attack blocks among those destroyed. The first case gives 3 stacks x
    // 2 = 6 strength from two shield blocks.
    const std::vector<Case> cases = {
        {"strength for no attack left", "AttackClear", 3, {B::Attack}, {{B::Shield, 2}}, 0, 0, false, T::OnLink, 6},
        {"no strength for a record that destroyed nothing", "AttackClear", 3, {B::Attack}, {}},
        {"no strength in a preview", "AttackClear", 3, {B::Attack}, {{B::Shield, 2}}, 0, 0, true},
        {"no strength while attack stands", "AttackClear", 3, {B::Shield}, {{B::Shield, 2}}},
        {"no strength on a turn start", "AttackClear", 3, {B::Attack}, {{B::Shield, 2}}, 0, 0, false, T::OnTurnStart},
        {"shield for the last attack block", "AttackClearShield", 3, {B::Attack}, {{B::Attack, 4}}, 0, 0, false, T::OnLink,
         0, 0, 0, 3},
        // No attack block was on the board to begin with: the link cleared nothing of it.
        {"no shield for a link of other blocks", "AttackClearShield", 3, {B::Attack}, {{B::Shield, 4}}},
        {"guard for no shield left", "ShieldGridClear", 2, {B::Shield}, {{B::Power, 3}}, 0, 0, false, T::OnLink, 0, 4},
        {"regeneration for the last sacrifice", "Exhausted", 2, {B::Sacrifice}, {{B::Sacrifice, 3}}, 0, 0, false,
         T::OnLink, 0, 0, 2},
        {"regeneration for the last cure", "Sprout", 4, {B::Cure}, {{B::Cure, 3}}, 0, 0, false, T::OnLink, 0, 0, 4},
        {"no regeneration while cure stands", "Sprout", 4, {}, {{B::Cure, 3}}},
        {"doubled poison, once", "PoisonClear", 1, {B::Poison}, {{B::Poison, 3}}, 3, 0, false, T::OnLink, 0, 0, 0, 0,
         6, 0, 0, 0, false},
        {"poison kept in a preview", "PoisonClear", 1, {B::Poison}, {{B::Poison, 3}}, 3, 0, true, T::OnLink, 0, 0, 0, 0, 3},
        {"tripled bleeding, once", "SacrificeClear", 1, {B::Sacrifice}, {{B::Sacrifice, 2}}, 0, 2, false, T::OnLink, 0, 0,
         0, 0, 0, 6, 0, 0, false},
        {"no bleeding to triple", "SacrificeClear", 1, {B::Sacrifice}, {{B::Sacrifice, 2}}},
        {"energy and a card for no energy left", "EnergyClear", 1, {B::Energy}, {{B::Energy, 3}}, 0, 0, false, T::OnLink,
         0, 0, 0, 0, 0, 0, 1, 1},
        {"the enemy's board preview pays nothing", "EnergyClear", 1, {B::Energy}, {{B::Energy, 3}}, 0, 0, true},
        // Two plain types gone pay once.
        {"one reward for two types gone", "EmptyBottle", 1, {B::Shield, B::Power}, {{B::Shield, 3}}, 0, 0, false,
         T::OnLink, 0, 0, 0, 0, 0, 0, 1, 1},
        {"dirt gone is no plain type", "EmptyBottle", 1, {B::Wound}, {{B::Wound, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the last case's buff, which would otherwise still be held and could answer for
        // this one.
        player->Buff()->ClearAllBuff();
        // Both counters add up over a battle, so they start from zero to show only what this pass
        // pays.
        linkEnergy = 0;
        drawn = 0;
        cleared = c.cleared;
        BuffBase* buff = Give(*player, c.stem, c.stacks);
        DamageInfo& record = Record(*player, *enemy, c.trigger);
        record.PreDamage = c.preview;
        for (const auto& [type, count] : c.destroyed) {
            record.AddDestroyBlock(type, count);
            // The total is kept next to the counts by type. A case with nothing destroyed skips
            // the loop and leaves both empty.
            record.DestroyCount += count;
        }
        record.Poison = c.poison;
        record.Sacrifice = c.sacrifice;
        buff->SourceDamageResolve(record);
        // Strength, guard and regeneration are read from the record's queue, not from the player:
        // the pass queues them there.
        EXPECT_EQ(Queued(record.SSBuffs, "ExtraHarm"), c.might);
        EXPECT_EQ(Queued(record.SSBuffs, "ShieldBonus"), c.guard);
        EXPECT_EQ(Queued(record.SSBuffs, "SelfCure"), c.regeneration);
        EXPECT_EQ(record.Shield, c.shield);
        // An expected 0 means unchanged, so the preview and unrelated cases compare with the
        // amount put in. A case cannot ask for a drop to zero this way.
        EXPECT_EQ(record.Poison, c.poisonAfter ? c.poisonAfter : c.poison);
        EXPECT_EQ(record.Sacrifice, c.sacrificeAfter ? c.sacrificeAfter : c.sacrifice);
        EXPECT_EQ(linkEnergy, c.energy);
        EXPECT_EQ(drawn, c.cards);
        // Looked up by stem, because the buff may have removed itself during the pass and its
        // pointer can no longer be relied on.
        EXPECT_EQ(player->Buff()->FindBuff(c.stem) != nullptr, c.stays);
        // Released last, since the checks above read the record and its queue.
        record.Release();
    }
}

}  // namespace
}  // namespace game::testing
