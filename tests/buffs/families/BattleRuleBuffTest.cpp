// The battle rule buffs: what each grants to the board, the card offers, the enemy's shown intention
// and its holder while attached, taken back exactly on detach; and the few that queue on records.

#include "battle/BattleFixture.h"
#include "battle/ai/AIManager.h"
#include "battle/board/BoardModifiers.h"
#include "battle/deck/CardPickManager.h"

#include <ostream>

namespace game::testing {
namespace {

using T = EBuffTriggerType;
using S = EBuffStackType;

/// Every shared field the family writes, and the holder's own.
struct Rules {
    // Now() fills this struct by position, so the order of the fields is part of its contract.
    // Swapping two neighbours of the same type would still compile and compare the wrong things.
    int CanLinkCount, MaxEnergy, TrailBomb, TrailPoint, DestroyRow, DestroyColumn;
    bool Lucky, LinkCurse, EnergyHold, DestroyHold;
    // Lives in the CardPickManager singleton, not on the board, so replacing the board does not
    // reset it.
    int BuildPickCount;
    bool ShowAI, GoldEnable;
    // The hero's own maximum energy, distinct from MaxEnergy above, which belongs to the board.
    // BottledLight lowers this one, while LimitCore raises the other.
    int HeroEnergyCap;
    // Compares every field, so a buff that also changes something its case does not mention fails
    // as well.
    bool operator==(const Rules&) const = default;
};

// Lets gtest print both snapshots in words when they differ. The two hold flags are written side
// by side, so "hold 10" means that energy is held and destroyed blocks are not.
std::ostream& operator<<(std::ostream& out, const Rules& r) {
    return out << "link≤" << r.CanLinkCount << " energy " << r.MaxEnergy << " trails " << r.TrailBomb << "/" << r.TrailPoint
               << " lines " << r.DestroyRow << "/" << r.DestroyColumn << " lucky " << r.Lucky << " curse " << r.LinkCurse
               << " hold " << r.EnergyHold << r.DestroyHold << " offers " << r.BuildPickCount << " shown " << r.ShowAI
               << " gold " << r.GoldEnable << " cap " << r.HeroEnergyCap;
}

// Points the battle hooks at a board and a turn owned by the fixture, so a test can set up the
// shared state directly and read back what attaching and detaching did to it.
class BattleRuleBuffTest : public BattleTest {
protected:
    // The cases take their amounts from these values: LimitCore's {1, 5} is one more energy and a
    // link limit of 5, Imprison's {3} a limit of 3, and AttackCount's {2} the strength given per
    // strike.
    std::vector<Row> FamilyRows() const override {
        return {
            {301, "AttackCount", 2, T::OnBattleStart, S::Disable, -1, {2}},
            {302, "BlackIron", 0, T::OnBattle, S::Disable, -1},
            {303, "BottledLight", 0, T::OnBattle, S::Disable, -1},
            {304, "Column", 0, T::OnLink, S::Disable, -1},
            {305, "EnergyHold", 0, T::OnBattle, S::Disable, -1},
            {306, "Eyepatch", 0, T::OnBattle, S::Disable, -1},
            {307, "Imprison", 0, T::OnBattle, S::Disable, -1, {3}},
            {308, "LimitCore", 0, T::OnBattle, S::Disable, -1, {1, 5}},
            {309, "LuckyLottery", 0, T::OnBattle, S::Disable, -1},
            {310, "PetCage", 0, T::OnBattle, S::Disable, -1},
            {311, "Poor", 0, T::OnBattle, S::Disable, -1, {2}},
            {312, "Row", 0, T::OnLink, S::Disable, -1},
            {313, "Scroll", 0, T::OnBattle, S::Disable, -1},
            {314, "Veil", 0, T::OnBattle, S::Disable, -1},
            {315, "Weakness", 2, T::OnTurnStart, S::Enable, -1},
            {316, "CounterAttack", 0, T::OnBattle, S::Disable, -1},
        };
    }

    void SetUp() override {
        BattleTest::SetUp();
        // Made before the hooks below: the enemy's mind installs its own.
        AIManager::Instance();
        // Hands out the address of the member, so tests must reset the board by assigning to it;
        // buffs then keep seeing the same object.
        BattleHooks::Instance().Modifiers = [this] { return &board; };
        BattleHooks::Instance().PreExcuteIntention = [this] { ++previewRefreshes; };
        // Reads the member at each call, which lets a test change sides in the middle of a battle
        // by assigning to turn.
        BattleHooks::Instance().TurnType = [this] { return turn; };
    }

    // Gathers state from four owners, the board, the card offers, the enemy's mind and the hero,
    // into one value that stays unchanged while the buffs come and go.
    Rules Now() {
        return {board.CanLinkCount, board.MaxEnergy, board.TrailBomb, board.TrailPoint, board.DestroyRow, board.DestroyColumn,
                board.Lucky, board.LinkCurse, board.EnergyHold, board.DestroyHold, CardPickManager::Instance().BuildPickCount,
                AIManager::Instance().ShowAI, Hero().GoldEnable, Hero().MaxEnergy()};
    }

    /// A record from `source` that runs only the source pass of `buff`, as the gate lets it.
    DamageInfo& SourcePass(BuffBase& buff, Charactor& source, Charactor& target, T trigger, bool preview = false) {
        // Calls the hook on the given buff directly, so other buffs on the holder add nothing to
        // the queues. The caller must release the returned record after reading it.
        DamageInfo& record = Record(source, target, trigger);
        record.PreDamage = preview;
        buff.SourceDamageResolve(record);
        return record;
    }

    // Gives 0 both for a stem that was never queued and for an entry without a buff, so callers
    // can compare with an expected 0 without checking first.
    static int Queued(const DamageInfo::BuffQueue& queue, const std::string& stem) {
        auto found = queue.find(stem);
        return found == queue.end() || !found->second ? 0 : found->second->StackCount();
    }

    BoardModifiers board;
    ETurnType turn = ETurnType::Player;
};

// For each case the state is noted, the buff attached, the noted copy altered by the case's rule
// and compared, and then the buff removed and the untouched copy compared again.
TEST_F(BattleRuleBuffTest, EachGrantHoldsWhileAttachedAndIsTakenBackExactly) {
    struct Case {
        const char* stem;
        bool onEnemy;
        int stacks;
        // Runs before the first snapshot, so what it sets counts as the starting state that must
        // return; it may be empty.
        std::function<void()> before;
        // Edits a copy of the starting state into the one expected while the buff is held, so
        // fields it leaves alone are checked for staying as they were.
        std::function<void(Rules&)> held;
    };
    // BuildPickCount is an offset to GameConst::BuildPickCount, which is why Eyepatch's single
    // card is written as 1 minus that constant. LuckyLottery starts from a trail chance of 15 so
    // that doubling to 30 and halving back can be seen; a start of 0 would hide both.
    const std::vector<Case> cases = {
        {"BlackIron", false, 1, nullptr, [](Rules& r) { r.LinkCurse = true; }},
        {"EnergyHold", false, 1, nullptr, [](Rules& r) { r.EnergyHold = true; }},
        {"PetCage", false, 1, nullptr, [](Rules& r) { r.DestroyHold = true; }},
        {"Imprison", false, 1, nullptr, [](Rules& r) { r.CanLinkCount = 3; }},
        {"LimitCore", false, 1, nullptr, [](Rules& r) { r.MaxEnergy += 1, r.CanLinkCount = 5; }},
        {"LuckyLottery", false, 1, [this] { board.TrailBomb = 15; },
         [](Rules& r) { r.Lucky = true, r.TrailBomb = 30; }},
        {"Poor", false, 1, nullptr, [](Rules& r) { r.MaxEnergy += 2, r.GoldEnable = false; }},
        {"Veil", false, 1, nullptr, [](Rules& r) { r.MaxEnergy += 1, r.ShowAI = false; }},
        {"Weakness", false, 2, nullptr, [](Rules& r) { r.MaxEnergy += 1; }},
        {"Column", false, 1, nullptr, [](Rules& r) { r.DestroyColumn = 0; }},
        {"Row", false, 1, nullptr, [](Rules& r) { r.DestroyRow = 0; }},
        {"BottledLight", false, 5, nullptr, [](Rules& r) { r.HeroEnergyCap -= 5; }},
        // Offers grow by the stacks and shrink by as much, whatever their size before.
        {"Scroll", false, 2, [] { CardPickManager::Instance().BuildPickCount = 1; },
         [](Rules& r) { r.BuildPickCount = 3; }},
        {"Scroll", true, 2, nullptr, [](Rules&) {}},
        // A single card per offer, and then the size it replaced, not the plain one.
        {"Eyepatch", false, 1, [] { CardPickManager::Instance().BuildPickCount = 2; },
         [](Rules& r) { r.MaxEnergy += 1, r.BuildPickCount = 1 - GameConst::BuildPickCount; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        board = BoardModifiers();
        // The singleton keeps its value between cases, and the Scroll and Eyepatch cases set it,
        // so it is brought back to 0 each time.
        CardPickManager::Instance().BuildPickCount = 0;
        if (c.before) c.before();
        const Rules start = Now();
        Charactor& holder = c.onEnemy ? *enemy : *player;
        BuffBase* buff = Give(holder, c.stem, c.stacks);
        Rules expected = start;
        c.held(expected);
        EXPECT_EQ(Now(), expected) << "while held";
        // Removal goes through the holder's buff manager so that the detach step runs, which is
        // what gives the grant back.
        holder.Buff()->DeleteBuff(buff);
        EXPECT_EQ(Now(), start) << "after";
    }
}

// The buff has to remember the 4 it took on attaching. Giving back its current 7 stacks would
// leave the cap 3 above the hero's normal maximum.
TEST_F(BattleRuleBuffTest, BottledLightGivesBackWhatItTookWhateverItsStacksBecame) {
    BuffBase* light = Give(*player, "BottledLight", 4);
    light->SetStackCount(7);
    player->Buff()->DeleteBuff(light);
    EXPECT_EQ(Hero().MaxEnergy(), GameConst::PlayerMaxEnergy);
}

// Detaching halves whatever chance it finds and does not restore a remembered one. With whole
// numbers 15 becomes 7, so a value set in the meantime is changed too.
TEST_F(BattleRuleBuffTest, LuckHalvesTheTrailChancesItLeaves) {
    Give(*player, "LuckyLottery", 1);
    board.TrailBomb = 15;  // set by another buff while luck holds
    player->Buff()->DeleteBuff("LuckyLottery");
    EXPECT_EQ(board.TrailBomb, 7);
}

// Both buffs write the same CanLinkCount, so removing one must not wipe the limit of the other.
// LimitCore writes 5, Imprison then 3, and 3 has to survive LimitCore's removal; Off returns when
// neither is held.
TEST_F(BattleRuleBuffTest, OfTwoLinkLimitsTheOneStillHeldStays) {
    Give(*player, "LimitCore", 1);
    Give(*player, "Imprison", 1);
    // Read after LimitCore has added its energy, so the check after its removal expects exactly
    // one less.
    const int energy = board.MaxEnergy;
    player->Buff()->DeleteBuff("LimitCore");
    EXPECT_EQ(board.CanLinkCount, 3);
    EXPECT_EQ(board.MaxEnergy, energy - 1);
    player->Buff()->DeleteBuff("Imprison");
    EXPECT_EQ(board.CanLinkCount, BoardModifiers::Off);

    // Imprison's limit was the last written; LimitCore going puts it back, not its own.
    Give(*player, "Imprison", 1);
    // The reverse order: the later 5 replaces the 3, and removing LimitCore has to find Imprison
    // still attached and restore its 3.
    Give(*player, "LimitCore", 1);
    EXPECT_EQ(board.CanLinkCount, 5);
    player->Buff()->DeleteBuff("LimitCore");
    EXPECT_EQ(board.CanLinkCount, 3);

    // Cleared together from one priority, neither finds the other still held.
    player->Buff()->ClearAllBuff();
    Give(*player, "Imprison", 1);
    Give(*player, "LimitCore", 1);
    // If either buff restored the other's limit during a joint clearing, a limit would remain on
    // the board with no buff left to remove it.
    player->Buff()->ClearAllBuff();
    EXPECT_EQ(board.CanLinkCount, BoardModifiers::Off);
    EXPECT_EQ(board.MaxEnergy, GameConst::OriginMaxEnergy);
}

// Runs the source pass of one buff per case and reads the three queue entries this family can
// fill; a 0 in the table demands that nothing was queued there.
TEST_F(BattleRuleBuffTest, PassHooksQueueWhatTheirRuleGives) {
    // Builds a new card at every call, so a deck of three strikes holds three separate cards with
    // the same ID.
    auto strike = [] {
        auto card = std::make_shared<CardData>();
        card->ID = 101;
        return card;
    };
    struct Case {
        const char* what;
        const char* stem;
        int stacks;
        T trigger;
        std::function<void()> before;
        bool preview;
        int selfStrength, selfFury, foeFury;
    };
    // Three strikes times AttackCount's value of 2 give 6. Row queues as much ExtraHarm as its
    // holder already has, so 3 yields 3 more and none yields nothing, while a cleared column gives
    // 1 TempAttack.
    const std::vector<Case> cases = {
        {"three strikes in the deck", "AttackCount", 1, T::OnBattleStart,
         [&] { CardPickManager::Instance().PickCardList = {strike(), strike(), strike()}; }, false, 6, 0, 0},
        {"no strike in the deck", "AttackCount", 1, T::OnBattleStart, nullptr, false, 0, 0, 0},
        {"strikes counted in a preview", "AttackCount", 1, T::OnBattleStart,
         [&] { CardPickManager::Instance().PickCardList = {strike()}; }, true, 0, 0, 0},
        {"strikes on a record the gate keeps out", "AttackCount", 1, T::OnLink,
         [&] { CardPickManager::Instance().PickCardList = {strike()}; }, false, 0, 0, 0},
        {"a full column", "Column", 1, T::OnLink, [this] { board.DestroyColumn = 1; }, false, 0, 1, 0},
        {"an armed column", "Column", 1, T::OnLink, nullptr, false, 0, 0, 0},
        {"a full row with might", "Row", 1, T::OnLink,
         [this] {
             board.DestroyRow = 1;
             Give(*player, "ExtraHarm", 3);
         },
         false, 3, 0, 0},
        {"a full row without might", "Row", 1, T::OnLink, [this] { board.DestroyRow = 1; }, false, 0, 0, 0},
        {"a turn start arms the foe", "Weakness", 2, T::OnTurnStart, nullptr, false, 0, 0, 2},
        {"previews too", "Weakness", 2, T::OnTurnStart, nullptr, true, 0, 0, 2},
        {"not on links", "Weakness", 2, T::OnLink, nullptr, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board = BoardModifiers();
        CardPickManager::Instance().PickCardList.clear();
        // Also removes the ExtraHarm that the "full row with might" case gave; left in place, it
        // would make the next case queue strength.
        player->Buff()->ClearAllBuff();
        BuffBase* buff = Give(*player, c.stem, c.stacks);
        // Attaching arms the full-line flags; what a link cleared comes after.
        if (c.before) c.before();
        DamageInfo& record = SourcePass(*buff, *player, *enemy, c.trigger, c.preview);
        EXPECT_EQ(Queued(record.SSBuffs, "ExtraHarm"), c.selfStrength);
        EXPECT_EQ(Queued(record.SSBuffs, "TempAttack"), c.selfFury);
        EXPECT_EQ(Queued(record.STBuffs, "TempAttack"), c.foeFury);
        record.Release();
    }
}

// The buff reacts to changes of the hero's health and not to a record, so the steps alter the
// units directly and watch how far the card use count moves.
TEST_F(BattleRuleBuffTest, CounterAttackPlaysACardForEveryLossInThePlayersTurn) {
    BuffBase* counter = Give(*player, "CounterAttack", 1);
    struct Step {
        const char* what;
        std::function<void()> act;
        int plays;
    };
    // The order matters: the healing step gives back 2 of the 4 just lost, and the last step
    // leaves the turn with the enemy.
    const std::vector<Step> steps = {
        {"the hero is hurt in its turn", [&] { Hero().SetHp(Hero().Hp() - 4); }, 1},
        {"the hero heals", [&] { Hero().SetHp(Hero().Hp() + 2); }, 0},
        {"the enemy is hurt", [&] { Foe().SetHp(Foe().Hp() - 4); }, 0},
        {"the hero's shield drops", [&] { Hero().SetShield(5), Hero().SetShield(0); }, 0},
        {"the hero is hurt in the enemy's turn", [&] { turn = ETurnType::Enemy, Hero().SetHp(Hero().Hp() - 4); }, 0},
    };
    for (const Step& step : steps) {
        // Noted for every step because the count keeps rising through the test.
        const int before = CardPickManager::Instance().UseCount();
        step.act();
        EXPECT_EQ(CardPickManager::Instance().UseCount() - before, step.plays) << step.what;
    }
    // Back to the player's turn, so that the loss below would play a card if the buff still
    // listened. The total of 1 is the play from the first step.
    turn = ETurnType::Player;
    player->Buff()->DeleteBuff(counter);
    Hero().SetHp(Hero().Hp() - 1);
    EXPECT_EQ(CardPickManager::Instance().UseCount(), 1) << "a removed buff no longer listens";
}

// The board appears between attaching and detaching. A buff that took back its energy without
// having granted it would leave the board one below the original maximum.
TEST_F(BattleRuleBuffTest, WithoutABoardNothingIsGrantedAndNothingTakenBack) {
    BattleHooks::Instance().Modifiers = [] { return static_cast<BoardModifiers*>(nullptr); };
    Give(*player, "LimitCore", 1);
    BattleHooks::Instance().Modifiers = [this] { return &board; };
    player->Buff()->DeleteBuff("LimitCore");
    EXPECT_EQ(Now().MaxEnergy, GameConst::OriginMaxEnergy);
}

}  // namespace
}  // namespace game::testing
