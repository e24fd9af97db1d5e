// The board, hand and point cards, one case per class, on a real board in a battle: what each
// play's records carry, what it does to the board, the piles and the link energy, and that it
// ends exactly once, or hands its end to the window it opens.

#include "cards/CardFamilyFixture.h"

#include <functional>
#include <optional>

namespace game::testing {
namespace {

// Plays cards through one table of cases in a single battle and compares the outcome with worked
// numbers. For each case the loop runs the optional preparation, copies a new card at the case's
// level, plays it until it ends or a window opens, and then checks the end count, the records and
// the case's own expectations. The probe that the base fixture puts on the player fills the
// records and the end count, while opened windows land in a static list. Board, piles, link energy
// and enemy buffs carry over between cases, so their order matters.
struct Card {
    static constexpr int AddBasicBlock = 901;
    static constexpr int AddBlock = 902;
    static constexpr int ChangeBlockAll = 903;
    static constexpr int DestroyBlock = 904;
    static constexpr int RandomDestroyBlock = 905;
    static constexpr int SortGrid = 906;
    static constexpr int Copy = 907;
    static constexpr int Pick = 908;
    static constexpr int PickDestroy = 909;
    static constexpr int ShuffleAndPick = 910;
    static constexpr int RandomChange = 911;
    static constexpr int Point = 912;
    static constexpr int PointHp = 913;
    static constexpr int PointHpPick = 914;
    static constexpr int ConditionPointPick = 915;
};

class BoardCardsTest : public CardFamilyTest {
public:
    std::string FamilyCards() const override {
        // Only array entries, with no comma before the first or after the last: WithShipped
        // inserts this text ahead of the shipped table's closing bracket and adds the joining
        // comma itself. A value at a level is Value + UpgradeValue × (level − 1), so card 913 at
        // level 2 gives 2 + 0 = 2 energy for 5 − 1 = 4 health.
        return R"(
{"ID":901,"Rare":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"AddBasicBlock","Value":[3],"UpgradeValue":[1]},
{"ID":902,"Rare":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"AddBlock","Value":[5,4],"UpgradeValue":[0,2]},
{"ID":903,"Rare":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"ChangeBlockAll","Value":[6],"UpgradeValue":[1]},
{"ID":904,"Rare":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"DestroyBlock"},
{"ID":905,"Rare":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"RandomDestroyBlock","Value":[4],"UpgradeValue":[1]},
{"ID":906,"Rare":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"SortGrid"},
{"ID":907,"Rare":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"Copy"},
{"ID":908,"Rare":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"Pick","Value":[2],"UpgradeValue":[1]},
{"ID":909,"Rare":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"PickDestroy"},
{"ID":910,"Rare":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"ShuffleAndPick"},
{"ID":911,"Rare":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"RandomChange","Value":[2],"UpgradeValue":[1]},
{"ID":912,"Rare":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"Point","Value":[2],"UpgradeValue":[1]},
{"ID":913,"Rare":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"PointHp","Value":[2,5],"UpgradeValue":[0,-1]},
{"ID":914,"Rare":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"PointHpPick","Value":[1,3,2],"UpgradeValue":[1,0,0]},
{"ID":915,"Rare":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"ConditionPointPick","Buffs":["Poison"],"Value":[3,2,1],"UpgradeValue":[0,0,1]})";
    }

    int Energy() const { return board->LinkEnergy(); }
    int Count(EBlockType type) const { return board->GetBlockCount(type); }
    size_t Hand() { return Cards().ChooseCardList.size(); }
    void GivePoison(int stacks) {
        BuffBase* poison = Model::Instance().Buff().CollectBuff("Poison", 1, stacks);
        battle->Enemy.Buff()->AddBuff(poison, &battle->Player, &battle->Enemy);
    }
    /// The hand emptied into the discard pile, so that draws have room.
    void EmptyHand() {
        // The cards go to the discard pile before the hand is cleared; in the other order they
        // would be lost from both.
        for (const CardRef& card : Cards().ChooseCardList) Cards().DropCardList.push_back(card);
        Cards().ChooseCardList.clear();
    }
};

TEST_F(BoardCardsTest, EachClassDoesItsRuleAndEndsItsPlayOnceOrHandsItToItsWindow) {
    using Check = std::function<void(BoardCardsTest&)>;
    // An empty records list demands that no battle or link record resolved, whereas nullopt skips
    // the comparison. A null before or after is skipped as well.
    struct Case {
        const char* what;
        int id;
        int level;
        Check before;
        std::optional<std::vector<Resolved>> records;  // none: the play's link record varies with the board
        int ends;  // 0: a window holds the play
        Check after;
    };
    // Carries a count from a case's before to its after. The lambdas hold it by reference, so it
    // has to outlive the table, and one variable is enough because the cases run one at a time.
    // For AddBlock at level 2, V1 is 4 + 2 = 6, hence the expected mark + 6.
    int mark = 0;
    const Case cases[] = {
        {"AddBasicBlock opens the fill list with its count", Card::AddBasicBlock, 2, nullptr, std::vector<Resolved>{}, 0,
         [](BoardCardsTest& t) {
             // A failed ASSERT leaves only this lambda, which keeps the index below off an empty
             // list while the loop still finishes the case.
             ASSERT_EQ(RecordingWindow::Opens.size(), 1u);
             EXPECT_EQ(RecordingWindow::Opens[0].first, WinName::BlockList);
             EXPECT_EQ(RecordingWindow::Opens[0].second.Get<EBlockShowType>(0), EBlockShowType::Fill);
             EXPECT_EQ(RecordingWindow::Opens[0].second.Get<int>(1), 4) << "V0 at level 2";
         }},
        {"AddBlock turns V1 blocks into type V0", Card::AddBlock, 2, [&](BoardCardsTest& t) { mark = t.Count(EBlockType::Poison); },
         std::vector<Resolved>{}, 1, [&](BoardCardsTest& t) { EXPECT_EQ(t.Count(EBlockType::Poison), mark + 6); }},
        {"ChangeBlockAll spends a link energy and fills the board with its raw type", Card::ChangeBlockAll, 3,
         [&](BoardCardsTest& t) {
             // Two rather than one, so that the check for 1 afterwards shows that exactly one
             // energy was spent and not the whole store.
             t.board->SetLinkEnergy(2);
             EXPECT_TRUE(t.Live(t.Copy(Card::ChangeBlockAll)).Enable());
         },
         std::vector<Resolved>{}, 1,
         [](BoardCardsTest& t) {
             EXPECT_EQ(t.Energy(), 1);
             // Level 3 would scale the value to 6 + 2 × 1 = 8, a different type, so a full board
             // of Sacrifice shows that the unscaled 6 was used.
             EXPECT_EQ(t.Count(EBlockType::Sacrifice), LinkGame::CellCount) << "type 6 whatever the level";
         }},
        {"ChangeBlockAll without link energy cannot be chosen and does nothing", Card::ChangeBlockAll, 1,
         [&](BoardCardsTest& t) {
             // Play calls Excute without asking Enable, so this case covers both the refusal and a
             // play forced through anyway, which must change nothing and still end once.
             t.board->SetLinkEnergy(0);
             EXPECT_FALSE(t.Live(t.Copy(Card::ChangeBlockAll)).Enable());
             mark = t.Count(EBlockType::Sacrifice);
         },
         std::vector<Resolved>{}, 1, [&](BoardCardsTest& t) { EXPECT_EQ(t.Count(EBlockType::Sacrifice), mark); }},
        {"DestroyBlock opens the destroy list", Card::DestroyBlock, 1, nullptr, std::vector<Resolved>{}, 0,
         [](BoardCardsTest&) {
             ASSERT_EQ(RecordingWindow::Opens.size(), 1u);
             EXPECT_EQ(RecordingWindow::Opens[0].first, WinName::BlockList);
             EXPECT_EQ(RecordingWindow::Opens[0].second.Get<EBlockShowType>(0), EBlockShowType::Destroy);
             // The show type is the sole argument here, whereas the fill list also gets a count as
             // its second one.
             EXPECT_EQ(RecordingWindow::Opens[0].second.Count(), 1u);
         }},
        {"RandomDestroyBlock destroys V0 blocks as a link", Card::RandomDestroyBlock, 2, nullptr, std::nullopt, 1,
         [](BoardCardsTest& t) {
             // The type and amounts of the link depend on which blocks were hit, so only the
             // stable parts are checked: one record, and 4 + 1 = 5 blocks summed over all types in
             // it.
             ASSERT_EQ(t.resolved.size(), 1u) << "the link's record";
             EXPECT_EQ(t.resolved[0].Destroyed, 5);
         }},
        {"SortGrid orders the board by type from the bottom row up", Card::SortGrid, 1, nullptr, std::vector<Resolved>{}, 1,
         [](BoardCardsTest& t) {
             std::vector<int> order;
             // Row 0 is the bottom row, so this reads the board in the order the sort should fill
             // it. Neighbours of equal type are fine, as is_sorted only rejects a decrease.
             for (int y = 0; y < LinkGame::GridY; ++y)
                 for (int x = 0; x < LinkGame::GridX; ++x) order.push_back(int(t.board->GetBlock(x, y)->BlockType));
             EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
         }},
        {"Copy with an empty discard pile ends at once", Card::Copy, 1, [](BoardCardsTest& t) { t.Cards().DropCardList.clear(); },
         std::vector<Resolved>{}, 1, [](BoardCardsTest&) { EXPECT_TRUE(RecordingWindow::Opens.empty()); }},
        {"Copy lists the discard pile to copy from", Card::Copy, 1,
         [](BoardCardsTest& t) { t.Cards().DropCardList = {t.Copy(Card::Point)}; }, std::vector<Resolved>{}, 0,
         [](BoardCardsTest& t) {
             ASSERT_EQ(RecordingWindow::Opens.size(), 1u);
             EXPECT_EQ(RecordingWindow::Opens[0].first, WinName::CardList);
             // Copy and PickDestroy open the same window, so the show type is what tells the two
             // uses apart.
             EXPECT_EQ(t.Cards().CardCellShowType(), ECardCellShowType::BattleCopy);
             EXPECT_EQ(t.Cards().ShowCardList, t.Cards().DropCardList);
         }},
        {"Pick draws V0 cards", Card::Pick, 1, [](BoardCardsTest& t) { t.EmptyHand(); }, std::vector<Resolved>{}, 1,
         [](BoardCardsTest& t) { EXPECT_EQ(t.Hand(), 2u); }},
        {"Pick never fills the hand past its limit", Card::Pick, 2,
         [](BoardCardsTest& t) {
             // The hand is emptied and then partly refilled, so that the 2 + 1 = 3 draws of level
             // 2 come on top of cards already held and have to stop at HandLimit.
             t.EmptyHand();
             t.Cards().AddChooseCard(2);
         },
         std::vector<Resolved>{}, 1, [](BoardCardsTest& t) { EXPECT_EQ(t.Hand(), size_t(CardPickManager::HandLimit)); }},
        {"PickDestroy with no exhausted card ends at once", Card::PickDestroy, 1,
         [](BoardCardsTest& t) { t.Cards().DestroyCardList.clear(); }, std::vector<Resolved>{}, 1,
         [](BoardCardsTest&) { EXPECT_TRUE(RecordingWindow::Opens.empty()); }},
        {"PickDestroy lists the exhausted cards", Card::PickDestroy, 1,
         [](BoardCardsTest& t) { t.Cards().DestroyCardList = {t.Copy(Card::Point)}; }, std::vector<Resolved>{}, 0,
         [](BoardCardsTest& t) {
             ASSERT_EQ(RecordingWindow::Opens.size(), 1u);
             EXPECT_EQ(RecordingWindow::Opens[0].first, WinName::CardList);
             EXPECT_EQ(t.Cards().CardCellShowType(), ECardCellShowType::PickDestroy);
         }},
        {"ShuffleAndPick shuffles the discard pile in, then draws one", Card::ShuffleAndPick, 1,
         [&](BoardCardsTest& t) {
             t.EmptyHand();
             // Counted after EmptyHand, which moves the hand into the discard pile, and before the
             // played card exists. With 3 cards discarded and 10 to draw, mark is 13, and 12
             // remain in the draw pile once all are shuffled in and one is drawn.
             mark = int(t.Cards().DropCardList.size() + t.Cards().PrepareCardList.size());
         },
         std::vector<Resolved>{}, 1,
         [&](BoardCardsTest& t) {
             EXPECT_EQ(t.Hand(), 1u);
             EXPECT_EQ(int(t.Cards().PrepareCardList.size()), mark - 1);
             // The played card is filed when its play ends, after the shuffle, so it stays behind
             // in the discard pile instead of going into the draw pile.
             EXPECT_EQ(t.Cards().DropCardList.size(), 1u) << "only the played card";
         }},
        {"RandomChange puts a card of its raw type under the draw pile", Card::RandomChange, 2, nullptr, std::vector<Resolved>{}, 1,
         [](BoardCardsTest& t) {
             // The back of the list is the underside of the draw pile. The list must not be empty,
             // because back() would then be undefined.
             ASSERT_FALSE(t.Cards().PrepareCardList.empty());
             const CardConfig* row = ConfigManager::Instance().Card.Find(t.Cards().PrepareCardList.back()->ID);
             ASSERT_NE(row, nullptr);
             // The scaled value would be 2 + 1 = 3, so the type shows that the raw 2 was used. The
             // level of the played card is not passed on either: the new card is level 1.
             EXPECT_EQ(row->CardType(), ECardType::Skill) << "type 2 at level 2 too";
             EXPECT_EQ(t.Cards().PrepareCardList.back()->Level, 1);
         }},
        {"Point adds V0 link energy", Card::Point, 2, [](BoardCardsTest& t) { t.board->SetLinkEnergy(1); }, std::vector<Resolved>{}, 1,
         [](BoardCardsTest& t) { EXPECT_EQ(t.Energy(), 4); }},
        {"PointHp adds V0 link energy for V1 health", Card::PointHp, 2, [](BoardCardsTest& t) { t.board->SetLinkEnergy(0); },
         std::vector<Resolved>{{.SelfDamage = 4}}, 1, [](BoardCardsTest& t) { EXPECT_EQ(t.Energy(), 2); }},
        {"PointHpPick draws V2, then adds V0 link energy for V1 health", Card::PointHpPick, 2,
         [](BoardCardsTest& t) {
             // With an empty hand and no energy, the totals afterwards are the card's own doing:
             // at level 2 it gives 1 + 1 = 2 energy, takes 3 health and draws 2 cards.
             t.EmptyHand();
             t.board->SetLinkEnergy(0);
         },
         std::vector<Resolved>{{.SelfDamage = 3}}, 1,
         [](BoardCardsTest& t) {
             EXPECT_EQ(t.Energy(), 2);
             EXPECT_EQ(t.Hand(), 2u);
         }},
        {"ConditionPointPick does nothing while the enemy holds exactly V0 stacks", Card::ConditionPointPick, 1,
         [](BoardCardsTest& t) {
             t.EmptyHand();
             t.board->SetLinkEnergy(0);
             // V0 is 3, so this sits right on the boundary: the condition needs more than V0
             // stacks, and equality must not pass.
             t.GivePoison(3);
         },
         std::vector<Resolved>{}, 1,
         [](BoardCardsTest& t) {
             EXPECT_EQ(t.Energy(), 0);
             EXPECT_EQ(t.Hand(), 0u);
         }},
        {"ConditionPointPick draws V2 and adds V1 link energy above V0 stacks", Card::ConditionPointPick, 2,
         [](BoardCardsTest& t) {
             t.EmptyHand();
             t.board->SetLinkEnergy(0);
             // Relies on the 3 stacks left by the case before: 3 + 1 = 4 is above V0. Run alone or
             // moved earlier, this case would have a single stack and the card would do nothing.
             t.GivePoison(1);
         },
         std::vector<Resolved>{}, 1,
         [](BoardCardsTest& t) {
             // V1 stays 2 at level 2, while V2 grows to 1 + 1 = 2.
             EXPECT_EQ(t.Energy(), 2);
             EXPECT_EQ(t.Hand(), 2u);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Play stops waiting as soon as this list is not empty, so a window left from the previous
        // case would cut the next play short.
        RecordingWindow::Opens.clear();
        if (test.before) test.before(*this);
        const CardRef card = Copy(test.id, test.level);
        const bool ended = Play(card);
        // Play reports whether the pending card is gone, and ends counts the closing records. Both
        // are needed, since a play that closed twice would also leave no pending card.
        EXPECT_EQ(ended, test.ends == 1);
        EXPECT_EQ(ends, test.ends);
        if (test.records) {
            EXPECT_EQ(resolved, *test.records);
        }
        if (test.after) test.after(*this);
        EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
        // Has to follow the checks, because it closes the windows, drops the pending card and ends
        // the hand's turn.
        NextCase();
    }
}

}  // namespace
}  // namespace game::testing
