// The board grant buffs: explosion thresholds, trail chances, the draw price and the spawn list
// held while attached and given back exactly on detach; and the bans of one type a turn or of all
// types but one, which never lift a ban they did not lay.

#include "battle/BattleFixture.h"
#include "battle/board/BoardModifiers.h"
#include "shell/config/GameConst.h"

#include <algorithm>
#include <ostream>

namespace game::testing {
namespace {

using T = EBuffTriggerType;
using S = EBuffStackType;
using B = EBlockType;

/// Everything the family writes outside its own instances.
struct BoardRules {
    // Now() fills these by position and all eight are ints, so a changed order here has to be
    // matched there: a swap would still compile and compare the wrong rules.
    int RowExplo, ColumnExplo, NearExplo, SameExplo, TrailBomb, TrailPoint, TrailChoose, PickPoint;
    std::vector<B> Spawns;
    bool operator==(const BoardRules&) const = default;
};

// GoogleTest picks this up to print both sides of a failed EXPECT_EQ; without it the values would
// be shown as raw bytes. Spawn types print as their enum numbers.
std::ostream& operator<<(std::ostream& out, const BoardRules& r) {
    out << "explo " << r.RowExplo << "/" << r.ColumnExplo << "/" << r.NearExplo << "/" << r.SameExplo << " trails "
        << r.TrailBomb << "/" << r.TrailPoint << "/" << r.TrailChoose << " price " << r.PickPoint << " spawns";
    for (B type : r.Spawns) out << " " << int(type);
    return out;
}

// The hooks set in SetUp lead the buffs to the fields at the bottom of this class, so a test plays
// the board by setting those fields and reads a buff's effect from them.
class BoardGrantBuffTest : public BattleTest {
protected:
    // For the trails, 40 is the chance at the first level and 20 is what an upgrade adds, giving
    // 60. Luck doubles the result: 40 becomes 80.
    std::vector<Row> FamilyRows() const override {
        return {
            {1410, "ColumnBomb", 0, T::OnBattle, S::Disable, -1},
            {1411, "NearBomb", 0, T::OnBattle, S::Disable, -1},
            {1412, "RowBomb", 0, T::OnBattle, S::Disable, -1},
            {1413, "SameBomb", 0, T::OnBattle, S::Disable, -1},
            {1414, "Decisive", 0, T::OnBattle, S::Disable, -1},
            {1415, "TrailBomb", 0, T::OnBattle, S::Disable, -1, {40}, 0, {20}},
            {1416, "TrailChoose", 0, T::OnBattle, S::Disable, -1, {40}, 0, {20}},
            {1417, "TrailPoint", 0, T::OnBattle, S::Disable, -1, {40}, 0, {20}},
            {1418, "CureGrid", 0, T::OnBattle, S::Disable, -1},
            {1419, "PoisonGrid", 0, T::OnBattle, S::Disable, -1},
            {1420, "SacrificeGrid", 0, T::OnBattle, S::Disable, -1},
            {1421, "WhiteList", 0, T::OnBattle, S::Disable, -1, {}, 1},
            {1422, "RandomBanGrid", 0, T::OnTurnStart, S::Disable, -1, {}, 1},
        };
    }

    void SetUp() override {
        BattleTest::SetUp();
        BattleHooks& hooks = BattleHooks::Instance();
        // This hook and the next hand out pointers, so a buff writes straight into the fixture's
        // fields. The price goes through a getter and a setter instead.
        hooks.Modifiers = [this] { return &board; };
        hooks.SpawnTypes = [this] { return &spawns; };
        hooks.PickPoint = [this] { return pickPoint; };
        hooks.SetPickPoint = [this](int value) { pickPoint = value; };
        // The fields are read when a hook is called, not when it is set, so a test can change
        // randomType or onBoard between two passes.
        hooks.RandomBoardType = [this] { return randomType; };
        hooks.TypesOnBoard = [this] { return onBoard; };
        hooks.TypeDisabled = [this](B type) { return std::ranges::find(disabled, type) != disabled.end(); };
    }

    // Returns a copy, spawn list included, so a snapshot taken before a buff is given does not
    // follow its later writes.
    BoardRules Now() const {
        return {board.RowExplo, board.ColumnExplo, board.NearExplo, board.SameExplo, board.TrailBomb,
                board.TrailPoint, board.TrailChoose, pickPoint, spawns};
    }

    /// Runs the source pass of `buff` on a record of the holder, as the gate lets it.
    void SourcePass(BuffBase& buff, T trigger, bool preview = false) {
        // PreDamage has to be set before the resolve, since the buff looks at it there. The pass
        // may also remove the buff, as WhiteList does at OnTurnEnd, so only the record is touched
        // afterwards.
        DamageInfo& record = Record(*player, *enemy, trigger);
        record.PreDamage = preview;
        buff.SourceDamageResolve(record);
        record.Release();
    }

    // Sorting a copy makes the comparison independent of the order in which bans were laid.
    // Expected lists must therefore be written in enum order, and a type banned twice would show
    // up twice.
    std::vector<B> Disabled() const {
        std::vector<B> sorted = disabled;
        std::ranges::sort(sorted);
        return sorted;
    }

    BoardModifiers board;
    std::vector<B> spawns;
    int pickPoint = GameConst::PickPoint;
    // None stands for a board with no type to choose.
    B randomType = B::None;
    std::vector<B> onBoard;
};

// The expected rules are the starting ones with a single edit, so a buff that also touches a rule
// it does not own fails the case too.
TEST_F(BoardGrantBuffTest, EachGrantHoldsWhileAttachedAndIsTakenBackExactly) {
    struct Case {
        const char* what;
        const char* stem;
        int stacks;
        // May be null, which the loop checks: the case then starts from the plain rules.
        std::function<void()> before;
        // Called without a null check, so a case that expects no change passes an empty lambda; an
        // empty std::function would throw.
        std::function<void(BoardRules&)> held;
    };
    // The threshold grants take their stack count as the threshold, so three stacks of RowBomb
    // give 3. List equality depends on order, so a granted spawn type is expected at the end.
    const std::vector<Case> cases = {
        {"a row threshold", "RowBomb", 3, nullptr, [](BoardRules& r) { r.RowExplo = 3; }},
        {"a column threshold", "ColumnBomb", 4, nullptr, [](BoardRules& r) { r.ColumnExplo = 4; }},
        {"a near threshold", "NearBomb", 2, nullptr, [](BoardRules& r) { r.NearExplo = 2; }},
        {"a same-kind threshold", "SameBomb", 5, nullptr, [](BoardRules& r) { r.SameExplo = 5; }},
        {"a bomb trail", "TrailBomb", 1, nullptr, [](BoardRules& r) { r.TrailBomb = 40; }},
        {"a card trail", "TrailChoose", 1, nullptr, [](BoardRules& r) { r.TrailChoose = 40; }},
        {"a point trail under luck", "TrailPoint", 1, [this] { board.Lucky = true; }, [](BoardRules& r) { r.TrailPoint = 80; }},
        {"a cheaper draw", "Decisive", 1, nullptr, [](BoardRules& r) { r.PickPoint = 1; }},
        // The price comes back up by the one it took, not to the plain price.
        {"a cheaper draw of a dearer price", "Decisive", 1, [this] { pickPoint = 3; }, [](BoardRules& r) { r.PickPoint = 2; }},
        {"cure blocks", "CureGrid", 1, nullptr, [](BoardRules& r) { r.Spawns.push_back(B::Cure); }},
        {"poison blocks", "PoisonGrid", 1, nullptr, [](BoardRules& r) { r.Spawns.push_back(B::Poison); }},
        {"sacrifice blocks", "SacrificeGrid", 1, nullptr, [](BoardRules& r) { r.Spawns.push_back(B::Sacrifice); }},
        // A type the list held already (the hero's own extra block) is neither added nor taken.
        {"cure blocks the hero has", "CureGrid", 1, [this] { spawns.push_back(B::Cure); }, [](BoardRules&) {}},
        {"poison blocks the hero has", "PoisonGrid", 1, [this] { spawns.push_back(B::Poison); }, [](BoardRules&) {}},
        {"sacrifice blocks the hero has", "SacrificeGrid", 1, [this] { spawns.push_back(B::Sacrifice); }, [](BoardRules&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so board, spawns and price are reset here, or one case's
        // setup, such as Lucky, would leak into the next.
        board = BoardModifiers();
        spawns = {B::Attack, B::Shield, B::Power};
        pickPoint = GameConst::PickPoint;
        if (c.before) c.before();
        // Taken after the case's own setup, so what the hero already had belongs to the state that
        // must come back: a price of 3 goes to 2 and returns to 3.
        const BoardRules start = Now();
        BuffBase* buff = Give(*player, c.stem, c.stacks);
        BoardRules expected = start;
        c.held(expected);
        EXPECT_EQ(Now(), expected) << "while held";
        player->Buff()->DeleteBuff(buff);
        EXPECT_EQ(Now(), start) << "after";
    }
}

TEST_F(BoardGrantBuffTest, ValuesAreTakenAtAttachAndATrailUpgradeSetsItsLevelsChance) {
    BuffBase* rows = Give(*player, "RowBomb", 3);
    Give(*player, "RowBomb", 2);  // merged: the threshold stays
    EXPECT_EQ(rows->StackCount(), 3);
    // Raising the count on the attached buff does not move the threshold either, which still holds
    // the 3 read at attach.
    rows->SetStackCount(6);
    EXPECT_EQ(board.RowExplo, 3);

    BuffBase* trail = Give(*player, "TrailBomb", 1);
    trail->Upgrade();
    EXPECT_EQ(board.TrailBomb, 60);
    // The whole 60 must go. Taking back only the 40 granted at attach would leave 20 behind.
    player->Buff()->DeleteBuff(trail);
    EXPECT_EQ(board.TrailBomb, 0);

    // An instance not attached (a card's queued copy) writes nothing when upgraded.
    BuffBase* queued = Buffs().CollectBuff("TrailPoint", 1, 1);
    queued->Upgrade();
    EXPECT_EQ(board.TrailPoint, 0);
    // This instance was never given to a holder, so the test releases it itself.
    queued->Release();
}

TEST_F(BoardGrantBuffTest, ATrailTellsItsChanceUnlessLuckMakesItCertain) {
    // The description joins the name in row 31415 with the suffix in row 157, where {0} takes the
    // chance. Without these texts the comparisons below would mean nothing, hence the assert.
    ASSERT_TRUE(ConfigManager::Instance().StoreTable(
        "Language", R"({"Value":[{"ID":157,"EN":", {0}% chance","ZH":"，{0}%"},{"ID":31415,"EN":"Bombs","ZH":"炸弹"}]})"));
    BuffBase* trail = Give(*player, "TrailBomb", 1);
    EXPECT_EQ(trail->GetDesc(), "炸弹，40%");
    // Luck is turned on after the attach, so the text has to be worked out from the board at the
    // moment of the call.
    board.Lucky = true;
    EXPECT_EQ(trail->GetDesc(), "炸弹，80%");
    trail->Upgrade();
    // 60 doubled is 120, which passes 100, so the suffix is dropped and the name stands alone.
    EXPECT_EQ(trail->GetDesc(), "炸弹");
    board.Lucky = false;
    EXPECT_EQ(trail->GetDesc(), "炸弹，60%");
}

TEST_F(BoardGrantBuffTest, TheRandomBanMovesEachTurnAndNeverLiftsABanItDidNotLay) {
    Give(*player, "Blind", 1);
    // Every list below counts on Blind's Attack ban being there first.
    ASSERT_EQ(Disabled(), std::vector<B>{B::Attack});
    BuffBase* ban = Give(*player, "RandomBanGrid", 1);
    struct Step {
        const char* what;
        B random;
        T trigger;
        bool preview;
        std::vector<B> disabled;
    };
    // The steps run in order on one buff, and each expects what the previous one left. Shield is
    // laid, then lifted as Power is laid; None keeps Power; Attack lifts Power and adds nothing,
    // being banned already.
    const std::vector<Step> steps = {
        {"a preview bans nothing", B::Shield, T::OnTurnStart, true, {B::Attack}},
        {"a turn start bans a type", B::Shield, T::OnTurnStart, false, {B::Attack, B::Shield}},
        {"a link is not its record", B::Power, T::OnLink, false, {B::Attack, B::Shield}},
        {"the next turn moves the ban", B::Power, T::OnTurnStart, false, {B::Attack, B::Power}},
        {"an empty board changes nothing", B::None, T::OnTurnStart, false, {B::Attack, B::Power}},
        // Attack is Blind's ban: choosing it lays nothing, and moving on leaves it.
        {"the blinded type", B::Attack, T::OnTurnStart, false, {B::Attack}},
        {"away from the blinded type", B::Shield, T::OnTurnStart, false, {B::Attack, B::Shield}},
    };
    for (const Step& step : steps) {
        randomType = step.random;
        SourcePass(*ban, step.trigger, step.preview);
        EXPECT_EQ(Disabled(), step.disabled) << step.what;
    }
    // The last step left Shield banned by this buff, so the delete has one ban to lift and one to
    // leave.
    player->Buff()->DeleteBuff(ban);
    EXPECT_EQ(Disabled(), std::vector<B>{B::Attack}) << "Blind's ban outlives the buff";

    // The pooled instance comes back with no memory of its last type: its first pass bans.
    BuffBase* again = Give(*player, "RandomBanGrid", 1);
    ASSERT_EQ(again, ban) << "the pool hands the same instance back";
    // randomType is still Shield, the very type this instance banned last. Had it kept that
    // memory, it could take the ban as already laid and skip it.
    SourcePass(*again, T::OnTurnStart);
    EXPECT_EQ(Disabled(), (std::vector<B>{B::Attack, B::Shield}));
}

TEST_F(BoardGrantBuffTest, TheWhiteListBansTheOtherTypesForATurnAndLeavesOtherBansInForce) {
    Give(*player, "Blind", 1);
    BuffBase* list = Give(*player, "WhiteList", 1);
    onBoard = {B::Attack, B::Shield, B::Power, B::Energy};
    randomType = B::Power;
    SourcePass(*list, T::OnTurnStart, true);
    EXPECT_EQ(Disabled(), std::vector<B>{B::Attack}) << "a preview bans nothing";
    SourcePass(*list, T::OnTurnStart);
    // Power is the type spared. Attack was banned before, so the list lays only Shield and Energy,
    // and only those two are its own to lift.
    EXPECT_EQ(Disabled(), (std::vector<B>{B::Attack, B::Shield, B::Energy}));
    SourcePass(*list, T::OnLink);
    EXPECT_TRUE(player->Buff()->FindBuff("WhiteList"));
    // The buff removes itself in this pass, so the pointer is not used again until it is given
    // anew.
    SourcePass(*list, T::OnTurnEnd);
    EXPECT_FALSE(player->Buff()->FindBuff("WhiteList")) << "it goes at the turn end";
    EXPECT_EQ(Disabled(), std::vector<B>{B::Attack}) << "Blind's ban stays";

    // A type banned meanwhile by another buff stays banned when the list goes.
    list = Give(*player, "WhiteList", 1);
    // Power is still the random type and the board is unchanged, so Shield and Energy are banned
    // again.
    SourcePass(*list, T::OnTurnStart);
    BuffBase* ban = Give(*player, "RandomBanGrid", 1);
    randomType = B::Cure;
    SourcePass(*ban, T::OnTurnStart);
    // Shield and Energy are lifted with the list, while Blind's Attack and the random ban's Cure
    // remain.
    player->Buff()->DeleteBuff(list);
    EXPECT_EQ(Disabled(), (std::vector<B>{B::Attack, B::Cure}));
}

}  // namespace
}  // namespace game::testing
