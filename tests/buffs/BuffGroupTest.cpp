/*
 * Checks how a combatant's buff group adds, orders, walks, finds, disperses and deletes buffs, and
 * how the bag's equipment uses it. Instances come from the buff model's pools, and Pooled shows
 * whether one has gone back. Probe buffs report passes and detachments through static hooks, which
 * lets a test change the group while it is being walked or cleared. Lookup by stem finds the
 * newest instance, deletion by stem takes the oldest, and deletion by pointer takes exactly the
 * one given.
 */
#include "battle/BattleFixture.h"
#include "battle/combatant/CharactorBag.h"
#include "run/EquipBase.h"
#include "run/EquipModel.h"

namespace game::testing {
namespace {

class BuffGroupTest : public BattleTest {
protected:
    BuffGroup& Group() { return *player->Buff(); }
    int CountOf(const std::string& stem) {
        int count = 0;
        for (BuffBase* buff : Group().FindAllBuff()) count += buff->Stem() == stem;
        return count;
    }
};

// One addition to a holder that has 2 stacks at ExistingLevel: the newcomer brings 3 at NewLevel.
// NewcomerPooled is true where the newcomer was merged or turned away and so went back to its
// pool.
struct StackCase {
    const char* Name;
    const char* Stem;
    int ExistingLevel;
    int NewLevel;
    int Instances;
    int NewestStacks;
    int NewestLevel;
    bool NewcomerPooled;
};

class StackingRuleTest : public BuffGroupTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackingRuleTest, AddingWhatTheHolderHas) {
    const StackCase& c = GetParam();
    Give(*player, c.Stem, 2, c.ExistingLevel);
    BuffBase* newcomer = Buffs().CollectBuff(c.Stem, c.NewLevel, 3);
    Group().AddBuff(newcomer, player.get(), player.get());
    EXPECT_EQ(CountOf(c.Stem), c.Instances);
    BuffBase* newest = Group().FindBuff(std::string_view(c.Stem));
    EXPECT_EQ(newest->StackCount(), c.NewestStacks);
    EXPECT_EQ(newest->Level(), c.NewestLevel);
    EXPECT_EQ(newcomer->Pooled(), c.NewcomerPooled);
}

// Disable keeps the old 2 stacks. Enable merges to 2 + 3 = 5 and keeps level 1. SameLevel merges
// equal levels to 5, else both stand side by side. HighLevel replaces the old one when the
// newcomer's level is higher (3 over 2) and refuses an equal one. New adds a second instance even
// at the same level.
INSTANTIATE_TEST_SUITE_P(
    Rules, StackingRuleTest,
    ::testing::Values(StackCase{"Disable", "ProbeDisable", 1, 1, 1, 2, 1, true},
                      StackCase{"Enable", "Probe", 1, 2, 1, 5, 1, true},
                      StackCase{"SameLevelEqual", "ProbeSameLevel", 2, 2, 1, 5, 2, true},
                      StackCase{"SameLevelDiffers", "ProbeSameLevel", 1, 2, 2, 3, 2, false},
                      StackCase{"HighLevelHigher", "ProbeHighLevel", 2, 3, 1, 3, 3, false},
                      StackCase{"HighLevelEqual", "ProbeHighLevel", 2, 2, 1, 2, 2, true},
                      StackCase{"New", "ProbeNew", 1, 1, 2, 3, 1, false}),
    [](const ::testing::TestParamInfo<StackCase>& info) { return std::string(info.param.Name); });

TEST_F(BuffGroupTest, APriorityOutOfRangeIsRefusedAndKept) {
    BuffBase* odd = Buffs().CollectBuff("ProbeOdd", 1, 1);
    Group().AddBuff(odd, player.get(), player.get());
    EXPECT_EQ(CountOf("ProbeOdd"), 0);
    // Refused but not pooled: the caller still holds it.
    EXPECT_FALSE(odd->Pooled());
    EXPECT_EQ(TakeErrors().size(), 1u);
    Group().AddBuff(nullptr, player.get(), player.get());
    BuffBase* listed = Give(*player, "Probe", 1);
    Group().AddBuff(listed, player.get(), player.get());
    EXPECT_EQ(CountOf("Probe"), 1) << "an instance already in a group is refused";
}

TEST_F(BuffGroupTest, PassesWalkOldestFirstAndFollowTheListsAsTheyChange) {
    std::string visits;
    // Letters by UID; an instance the map does not know shows as N.
    std::map<int, char> names;
    BuffBase* a = Give(*player, "ProbeNew", 1);
    BuffBase* b = Give(*player, "ProbeNew", 1);
    BuffBase* c = Give(*player, "ProbeNew", 1);
    BuffBase* d = Give(*player, "ProbeLater", 1);
    names = {{a->UID(), 'A'}, {b->UID(), 'B'}, {c->UID(), 'C'}, {d->UID(), 'D'}};
    enum class Move { None, DeleteNewer, Insert } move = Move::None;
    BuffBase* inserted = nullptr;
    ProbeBuff::OnPass = [&](ProbeBuff& probe, char pass, DamageInfo&) {
        if (pass != 'S') return;
        visits += names.count(probe.UID()) ? names[probe.UID()] : 'N';
        if (&probe != b || move == Move::None) return;
        // Takes the move out before making it, so the change happens once even if the walk meets B
        // again.
        const Move now = std::exchange(move, Move::None);
        if (now == Move::DeleteNewer) Group().DeleteBuff(c);
        if (now == Move::Insert) {
            inserted = Buffs().CollectBuff("ProbeNew", 1, 1);
            Group().AddBuff(inserted, player.get(), player.get());
        }
    };
    DamageInfo& record = Record(*player, *enemy);
    Group().SourceDamageFilter(record);
    EXPECT_EQ(visits, "ABCD");

    visits.clear();
    // Think of the list as C, B, A, walked from index 2 down to 0. Adding at B, index 1, makes it
    // N, C, B, A, so index 0 is now N and C has moved out of the way. D sits in a later list and
    // is not affected.
    move = Move::Insert;
    Group().SourceDamageFilter(record);
    EXPECT_EQ(visits, "ABND") << "the insertion skips C and the newcomer comes last";

    visits.clear();
    // Restores the three, so the deletion case starts from the same C, B, A. Losing C at index 1
    // leaves B, A, and index 0 is B once more.
    Group().DeleteBuff(inserted);
    move = Move::DeleteNewer;
    Group().SourceDamageFilter(record);
    EXPECT_EQ(visits, "ABBD") << "deleting C, below B, makes the walk meet B again";
    record.Release();
}

TEST_F(BuffGroupTest, FindsTheNewestAndDeletesTheOldestById) {
    BuffBase* one = Give(*player, "ProbeSameLevel", 1, 1);
    // Another level, so the two stand side by side instead of merging.
    BuffBase* two = Give(*player, "ProbeSameLevel", 1, 2);
    EXPECT_EQ(Group().FindBuff(std::string_view("ProbeSameLevel")), two);
    Group().DeleteBuff(std::string_view("ProbeSameLevel"));
    EXPECT_TRUE(one->Pooled());
    EXPECT_EQ(Group().FindBuff(std::string_view("ProbeSameLevel")), two);

    BuffBase* three = Give(*player, "ProbeSameLevel", 1, 3);
    // Removal goes by stem and so hits the oldest; the cleared instance itself stays listed until
    // ClearDisableBuff sweeps it.
    three->ClearStack();
    EXPECT_TRUE(two->Pooled()) << "clearing the newer deletes the older";
    EXPECT_EQ(Group().FindBuff(std::string_view("ProbeSameLevel")), three);
    Group().ClearDisableBuff();
    EXPECT_TRUE(three->Pooled());
    EXPECT_EQ(Group().FindBuff(std::string_view("Nonesuch")), nullptr);
    Group().DeleteBuff(std::string_view("Nonesuch"));
}

TEST_F(BuffGroupTest, DeletingAnInstanceDeletesThatInstance) {
    BuffBase* older = Give(*player, "ProbeNew", 2);
    BuffBase* newer = Give(*player, "ProbeNew", 2);
    Group().DeleteBuff(newer);
    EXPECT_TRUE(newer->Pooled());
    EXPECT_EQ(Group().FindBuff(std::string_view("ProbeNew")), older);
}

TEST_F(BuffGroupTest, UnloadingOneOfTwoItemsWithOneStemTakesItsOwnBuff) {
    CharactorBag& bag = *player->Bag();
    bag.PutEquip(501);
    bag.PutEquip(502);
    EquipModel& equips = Model::Instance().Equip();
    BuffBase* first = equips.CollectEquip(501)->Buff();
    BuffBase* second = equips.CollectEquip(502)->Buff();
    ASSERT_NE(first, second);
    // Both pieces give a buff of the same stem, so deleting by stem would take the first piece's;
    // it has to go by instance.
    bag.UnloadEquip(502);
    EXPECT_TRUE(second->Pooled());
    EXPECT_TRUE(Group().Contains(first));
    EXPECT_EQ(bag.EquipList().size(), 1u);
}

TEST_F(BuffGroupTest, PuttingOnAPieceAlreadyWornChangesNothing) {
    CharactorBag& bag = *player->Bag();
    bag.PutEquip(503);
    const int maxHp = Hero().MaxHp();
    bag.PutEquip(503);
    bag.PutEquip(999);
    EXPECT_EQ(bag.EquipList().size(), 1u);
    EXPECT_EQ(CountOf("Life"), 1);
    EXPECT_EQ(Hero().MaxHp(), maxHp);
    bag.Clear();
    EXPECT_EQ(Hero().MaxHp(), HeroHp) << "the life the piece gave goes with it";
    EXPECT_FALSE(bag.HasEquip(503));

    // A lost battle clears the hero's buffs; putting the piece on again gives its buff anew.
    bag.PutEquip(503);
    // The buff goes while the bag still holds the piece, so emptying the bag must not take the 5
    // life off a second time.
    Group().ClearAllBuff();
    bag.Clear();
    EXPECT_EQ(Hero().MaxHp(), HeroHp);
    bag.PutEquip(503);
    EXPECT_EQ(CountOf("Life"), 1);
    EXPECT_EQ(Hero().MaxHp(), HeroHp + 5);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(BuffGroupTest, ClearAllTakesListsOutBeforeDetachHooksRefreshAPreview) {
    int holderless = 0;
    ProbeBuff::OnPass = [&](ProbeBuff& probe, char, DamageInfo&) { holderless += !probe.HasHolder(); };
    BuffBase* checker = Give(*player, "ProbeNew", 1);
    BuffBase* refresher = Give(*player, "ProbeNew", 1);
    Give(*player, "ProbeLater", 1);
    int previews = 0;
    ProbeBuff::OnDisattach = [&](ProbeBuff& probe) {
        if (&probe != refresher) return;
        // Aims at the player, so the passes walk the very group that is being cleared; a buff
        // already released but still listed would be counted in holderless.
        DamageInfo& preview = Record(*enemy, *player);
        preview.EndDamage = 5;
        preview.ResolvePreDamage();
        preview.Release();
        ++previews;
    };
    Group().ClearAllBuff();
    // Without this, a hook that never ran would also leave holderless at 0.
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(holderless, 0) << "no preview met a released buff";
    EXPECT_TRUE(checker->Pooled());
    EXPECT_TRUE(Group().FindAllBuff().empty());
}

TEST_F(BuffGroupTest, DispersalAndTheBattleEnd) {
    BuffBase* dispersible = Give(*player, "ProbeScaled", 1);
    BuffBase* goodBonus = Give(*player, "ShieldBonus", 2);
    Give(*player, "ExtraHarm", -2);
    Group().DisperseBuff();
    EXPECT_TRUE(dispersible->Pooled());
    EXPECT_FALSE(goodBonus->Pooled());
    EXPECT_EQ(Group().FindBuff(std::string_view("ExtraHarm")), nullptr) << "negative strength is harmful";

    BuffBase* kept = Give(*player, "Life", 1);
    BuffBase* poison = Give(*player, "Poison", 3);
    Group().ClearCurBattleBuff();
    EXPECT_FALSE(kept->Pooled());
    EXPECT_TRUE(poison->Pooled());
}

TEST_F(BuffGroupTest, ABuffWithoutAHolderIsLeftAloneAndDispersedByItsGroup) {
    BuffBase* loose = Buffs().CollectBuff("ProbeCountdown", 1, 1);
    Group().AddBuff(loose, nullptr, nullptr);
    TakeSeen();
    // Neither this call nor the next may change the stack count while there is no holder.
    loose->ClearStack();
    loose->SetCollect(0, 4);
    EXPECT_EQ(loose->StackCount(), 1);
    DamageInfo& tick = Record(*player, *enemy, EBuffTriggerType::OnTurnEnd);
    Group().SourceDamageFilter(tick);
    // The countdown, unlike the stacks, still runs without a holder.
    EXPECT_EQ(loose->CD(), 1);
    EXPECT_TRUE(TakeSeen().empty()) << "no holder, no change events";
    tick.Release();
    BuffBase* scaled = Buffs().CollectBuff("ProbeScaled", 1, 1);
    Group().AddBuff(scaled, nullptr, nullptr);
    Group().DisperseBuff();
    EXPECT_TRUE(scaled->Pooled());
}

}  // namespace
}  // namespace game::testing
