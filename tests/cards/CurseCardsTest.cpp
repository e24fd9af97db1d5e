// The curses, which act when they leave the hand unplayed, the cards that do nothing, and the cards
// that change an attribute, in a real battle.

#include "cards/CardFixture.h"

namespace game::testing {
namespace {

class CurseCardsTest : public CardBattleTest {
protected:
    // Row 101 has to stay in the table: `StartBattle` fills the deck with six copies of it. A
    // level adds `UpgradeValue` once, so card 22 at level 2 changes the attack by -2 - 1 = -3.
    std::string CardRows() const override {
        return R"({"Value":[
{"ID":1,"Rare":-1,"CardTypeInt":0,"Once":1,"Point":2,"UpgradePoint":2,"ClassName":"Hurt","Value":[5],"UpgradeValue":[0]},
{"ID":2,"Rare":-1,"CardTypeInt":0,"Once":1,"Point":2,"UpgradePoint":2,"ClassName":"Burn","Value":[2],"UpgradeValue":[0]},
{"ID":3,"Rare":-1,"CardTypeInt":0,"Once":1,"Point":2,"UpgradePoint":2,"ClassName":"Wound","Value":[3],"UpgradeValue":[0]},
{"ID":4,"Rare":-1,"CardTypeInt":0,"Once":1,"Point":2,"UpgradePoint":2,"ClassName":"Weak","Value":[2],"UpgradeValue":[0]},
{"ID":5,"Rare":-1,"CardTypeInt":0,"Once":1,"Point":2,"UpgradePoint":2,"ClassName":"Shame","Value":[3],"UpgradeValue":[0]},
{"ID":6,"Rare":-1,"CardTypeInt":0,"Point":1,"UpgradePoint":1,"ClassName":"Slime"},
{"ID":7,"Rare":-1,"CardTypeInt":0,"Point":1,"UpgradePoint":1,"ClassName":"Empty"},
{"ID":8,"Rare":-1,"CardTypeInt":0,"Point":1,"UpgradePoint":1,"ClassName":"Nothing"},
{"ID":20,"Rare":2,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"Gold","Value":[25],"UpgradeValue":[5]},
{"ID":21,"Rare":2,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"MaxHp","Value":[10],"UpgradeValue":[0]},
{"ID":22,"Rare":2,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"AttackAttr","Value":[-2],"UpgradeValue":[-1]},
{"ID":101,"Rare":0,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"Attack","Value":[6],"UpgradeValue":[3]}]})";
    }

    // A `CardRef` is only the copy's data, while the drop effect belongs to the live object.
    // Passing the copy's own level matters, as the lookup writes the level it is given.
    ICardBase& Live(const CardRef& card) { return *Model::Instance().Card().CollectCard(card->ID, card->UID, card->Level); }
    int BlocksOf(EBlockType type) const { return board->GetBlockCount(type); }
};

TEST_F(CurseCardsTest, EachCurseActsWhenDroppedAndTheCardsWithoutEffectDoNothing) {
    StartBattle();
    struct Case {
        int id;
        bool enable;
        std::vector<SeenRecord> records;
        // What the drop leaves behind: the blocks of each polluted type on the board, the health
        // lost, and the stacks on the player.
        int burn, wound, hpLost, weak, fragile;
    };
    // A record lists link type, damage, shield, cure, energy, self damage and buffs, so card 1's 5
    // is self damage. Burn and Wound change the board directly and expect no record at all.
    // Everything is at level 1, so the amounts are the plain `Value` entries.
    const Case cases[] = {
        {1, true, {{EBlockType::None, 0, 0, 0, 0, 5}}, 0, 0, 5, 0, 0},
        {2, true, {}, 2, 0, 0, 0, 0},
        {3, true, {}, 0, 3, 0, 0, 0},
        {4, true, {{EBlockType::None, 0, 0, 0, 0, 0, {"SS Weak 2@1"}}}, 0, 0, 0, 2, 0},
        {5, true, {{EBlockType::None, 0, 0, 0, 0, 0, {"SS Fragile 3@1"}}}, 0, 0, 0, 0, 3},
        {6, true, {}, 0, 0, 0, 0, 0},
        {7, false, {}, 0, 0, 0, 0, 0},
        {8, false, {}, 0, 0, 0, 0, 0},
    };
    for (const Case& test : cases) {
        // Rewrites every cell, which also removes the burns and wounds of the case before.
        // Otherwise card 3 would still find card 2's two burns.
        FillBoard(EBlockType::Attack, 18, EBlockType::Shield);
        // More shield than any curse here takes. If the 5 of card 1 were absorbed, the shield
        // would read 15 and the health would not move.
        Hero().SetShield(20);
        const int hp = Hero().Hp();
        // Both debuffs are removed before each case, because the Weak from card 4 could still be
        // there when card 5 expects none.
        battle->Player.Buff()->DeleteBuff(std::string_view("Weak"));
        battle->Player.Buff()->DeleteBuff(std::string_view("Fragile"));
        records.clear();
        ICardBase& curse = Live(Copy(test.id));
        // Having no effect is not the same as being disabled: card 6 does nothing when dropped but
        // is enabled, unlike cards 7 and 8.
        EXPECT_EQ(curse.Enable(), test.enable) << test.id;
        curse.OnDrop();
        // Pollution happens inside the drop call itself, before any frame.
        EXPECT_EQ(BlocksOf(EBlockType::Burn), test.burn) << test.id;
        EXPECT_EQ(BlocksOf(EBlockType::Wound), test.wound) << test.id;
        // Gives the records time to resolve. Self damage and buffs arrive through them, so
        // checking right after the drop would be too early.
        Seconds(1);
        EXPECT_EQ(records, test.records) << test.id;
        EXPECT_EQ(hp - Hero().Hp(), test.hpLost) << test.id << ": past the shield";
        EXPECT_EQ(Hero().Shield(), 20) << test.id;
        EXPECT_EQ(StacksOf(battle->Player, "Weak"), test.weak) << test.id;
        EXPECT_EQ(StacksOf(battle->Player, "Fragile"), test.fragile) << test.id;
    }
    EXPECT_EQ(TakeErrors(), Lines{});
}

TEST_F(CurseCardsTest, CursesLeftInTheHandAtTheTurnsEndActInHandOrderAndArePlayedWithoutTheirEffect) {
    StartBattle();
    FillBoard(EBlockType::Attack, 18, EBlockType::Shield);
    // Played, a curse runs the play's steps and nothing of its drop effect.
    PlayFromHand(2);
    EXPECT_EQ(BlocksOf(EBlockType::Burn), 0);
    // The row has `Once` 1, which sends the played copy to the destroyed pile instead of the
    // discard pile.
    EXPECT_EQ(Cards().DestroyCardList.back()->ID, 2) << "exhausted by its play";

    // Two burns then three wounds: the wounds never land on a burnt block.
    SetHand({Copy(2), Copy(3), Copy(1)});
    Hero().SetShield(50);
    const int hp = Hero().Hp();
    // Ending the turn drops the hand in the order set above: burn, wound, hurt.
    ASSERT_TRUE(Controller().EndTurn());
    // Stops at the first frame that shows a wound. Finding exactly two burns and three wounds then
    // proves that the burns came first and that the wounds appear together.
    ASSERT_TRUE(StepUntil([this] { return BlocksOf(EBlockType::Wound) > 0; }, 2));
    EXPECT_EQ(BlocksOf(EBlockType::Burn), 2);
    EXPECT_EQ(BlocksOf(EBlockType::Wound), 3);
    ASSERT_TRUE(StepUntil([&] { return Hero().Hp() <= hp - 5; }, 2)) << "the hurt went past the shield";
    // Runs on until the second turn can be ended, so an error raised later in the drop or in the
    // enemy's turn is still caught by the last check.
    ASSERT_TRUE(StepUntil([this] { return battle->TurnCount() == 2 && Controller().CanEndTurn(); }));
    EXPECT_EQ(TakeErrors(), Lines{});
}

TEST_F(CurseCardsTest, TheAttributeCardsTakeTheirFirstValueAndEndTheirPlayLikeAnyOther) {
    StartBattle();
    struct Case {
        int id, level;
        std::function<int(CurseCardsTest&)> read;
        int change;
    };
    // Gold is 25 + 5 = 30 at level 2. Card 21 appears twice because it must raise both the maximum
    // and the current health by 10.
    const Case cases[] = {
        {20, 2, [](CurseCardsTest& t) { return t.Hero().Gold(); }, 30},
        {21, 1, [](CurseCardsTest& t) { return t.Hero().MaxHp(); }, 10},
        {21, 1, [](CurseCardsTest& t) { return t.Hero().Hp(); }, 10},
        {22, 2, [](CurseCardsTest& t) { return t.Foe().Attack(); }, -3},
    };
    // Leaves the enemy with 2 after the loss of 3, so the change is not cut short at zero.
    Foe().SetAttack(5);
    for (const Case& test : cases) {
        // Starting 20 below the maximum tells a gain of 10 from a full heal, which would show as
        // 30.
        Hero().SetHp(Hero().MaxHp() - 20);
        const int before = test.read(*this);
        triggers.clear();
        const CardRef card = PlayFromHand(test.id, test.level);
        EXPECT_EQ(test.read(*this) - before, test.change) << test.id;
        // The exact list also rules out an `OnBattle` record between the two: the attribute is
        // changed directly, without a combat record.
        EXPECT_EQ(triggers, (std::vector<EBuffTriggerType>{EBuffTriggerType::OnCardExcute, EBuffTriggerType::OnCardExcuteEnd}))
            << test.id << ": both records of a play";
        // Compares the pointer and not just the id, so it must be this very copy. These rows have
        // no `Once`, hence the discard pile.
        EXPECT_EQ(Cards().DropCardList.back(), card) << test.id << ": filed";
    }
    EXPECT_EQ(TakeErrors(), Lines{});
}

}  // namespace
}  // namespace game::testing
