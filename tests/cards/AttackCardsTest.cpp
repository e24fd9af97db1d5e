// The attack cards in a real battle: what each hit record carries when it resolves, what happens
// around it, the cards that grow or spend, and their battle texts.

#include "cards/CardFixture.h"

namespace game::testing {
namespace {

/// Card ids of the test table, one row per class.
enum Card : int {
    // Each number must equal the ID of its class's row in CardRows, or a test would play another
    // class's card. The enum is unscoped so that its names convert to the int ids the helpers
    // take; the block types stay distinct because they are written with EBlockType::.
    Attack = 101,
    AddBuff = 102,
    AddPreBuff = 103,
    ByExtraHarm = 104,
    ByGridType = 105,
    ByLastLink = 106,
    ByPoint = 107,
    ByShield = 108,
    ByTurnLink = 109,
    ConditionEnergy = 110,
    ConditionHarm = 111,
    ConditionPick = 112,
    ConditionPoint = 113,
    ConditionPointPick = 114,
    Energy = 115,
    Pick = 116,
    Pollute = 117,
    Repeat = 118,
    Sacrifice = 119,
    Shield = 120,
    Statistics = 121,
    SubValue = 122,
    PickDrop = 123,
};

class AttackCardsTest : public CardBattleTest {
public:
    std::string CardRows() const override {
        // In the expectations, V0, V1 and V2 are the entries of Value, each raised by its
        // UpgradeValue for every level above the first. ConditionPoint at level 3 therefore hits
        // for 4 + 2 × 2 = 8, and Energy at level 2 carries 5 + 2 = 7 damage and 3 + 1 = 4 energy.
        // Changing a row changes the numbers expected in several tests.
        return R"({"Value":[
{"ID":101,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"Attack","Value":[6],"UpgradeValue":[3]},
{"ID":102,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackAddBuff","Buffs":["Poison","Weak"],"Value":[5,3,2],"UpgradeValue":[1,1,0]},
{"ID":103,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackAddPreBuff","Buffs":["ExtraHarm"],"Value":[5],"UpgradeValue":[1]},
{"ID":104,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackByExtraHarm","Value":[4],"UpgradeValue":[1]},
{"ID":105,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackByGridType","Value":[14],"UpgradeValue":[4]},
{"ID":106,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackByLastLink","Value":[3],"UpgradeValue":[1]},
{"ID":107,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackByPoint","Value":[5],"UpgradeValue":[2]},
{"ID":108,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackByShield"},
{"ID":109,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackByTurnLink","Value":[6,8],"UpgradeValue":[2,0]},
{"ID":110,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackConditionEnergy","Buffs":["Poison"],"Value":[5,2],"UpgradeValue":[2,1]},
{"ID":111,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackConditionHarm","Buffs":["Poison"],"Value":[5],"UpgradeValue":[2]},
{"ID":112,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackConditionPick","Buffs":["Poison"],"Value":[5,2],"UpgradeValue":[2,0]},
{"ID":113,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackConditionPoint","Buffs":["Poison"],"Value":[4],"UpgradeValue":[2]},
{"ID":114,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackConditionPointPick","Buffs":["Poison"],"Value":[7,1,2],"UpgradeValue":[3,0,1]},
{"ID":115,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackEnergy","Value":[5,3],"UpgradeValue":[2,1]},
{"ID":116,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackPick","Value":[4,2],"UpgradeValue":[2,0]},
{"ID":117,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackPollute","Value":[8,2,9],"UpgradeValue":[3,0,0]},
{"ID":118,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackRepeat","Value":[5,3],"UpgradeValue":[2,1]},
{"ID":119,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackSacrifice","Value":[9,3],"UpgradeValue":[3,0]},
{"ID":120,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackShield","Value":[4,6],"UpgradeValue":[2,2]},
{"ID":121,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackStatistics","Value":[2],"UpgradeValue":[1]},
{"ID":122,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackSubValue","Value":[10,-3],"UpgradeValue":[3,0]},
{"ID":123,"CardTypeInt":1,"Point":1,"UpgradePoint":1,"ClassName":"AttackPickDrop","Value":[4],"UpgradeValue":[2]}]})";
    }

    // A plain hit leaves the other fields of the record at their defaults, so comparing with it
    // also proves that the card added nothing else. In the longer forms below the third field is
    // shield, the fifth energy, the sixth the health paid, and the last lists the queued buffs.
    static SeenRecord Hit(int damage) { return {EBlockType::Attack, damage}; }
    int HandSize() { return int(Cards().ChooseCardList.size()); }
};

/// One play of a class's card: how the battle is set before it, the hit records it resolves,
/// and what else changed.
struct PlayCase {
    const char* what;
    int id, level;
    // Runs after the loop's common reset and before the play, so whatever it sets overrides the
    // reset.
    std::function<void(AttackCardsTest&)> arrange;
    // An empty list means that no hit resolves, and the loop then also expects the enemy to lose
    // no health.
    std::vector<SeenRecord> records;
    // Measured against the 2 link energy that the loop sets, so an arrange step should not change
    // the link energy itself.
    int linkEnergyGained = 0;
    int drawn = 0;
    // The default does nothing but is callable, which lets the loop call it without a test; an
    // empty std::function would throw.
    std::function<void(AttackCardsTest&)> check = [](AttackCardsTest&) {};
};

TEST_F(AttackCardsTest, EachClassResolvesTheHitItsRuleDescribes) {
    using T = AttackCardsTest;
    const auto none = [](T&) {};
    const auto poisoned = [](T& t) { t.Give(t.battle->Enemy, "Poison", 3); };
    const auto hit = [](int damage) { return SeenRecord{EBlockType::Attack, damage}; };
    // The conditional classes appear both with and without their condition, and thresholds are
    // tried on both sides: with V1 at 8, ByTurnLink doubles 6 to 12 at 8 destroyed blocks and
    // stays at 6 for 7. ByExtraHarm at level 2 with 3 stacks carries 3 × (5 − 1) = 12; the buff's
    // own 3 then bring it to 3 × 5.
    const PlayCase cases[] = {
        {"plain", Attack, 2, none, {hit(9)}},
        {"buffs queued for the enemy at buff level 1, V(i+1) stacks", AddBuff, 2, none,
         {{EBlockType::Attack, 6, 0, 0, 0, 0, {"ST Poison 4@1", "ST Weak 2@1"}}}},
        {"without the extra damage buff: no hit", ByExtraHarm, 1, none, {}},
        {"S × (V0 − 1), the buff adding S", ByExtraHarm, 2, [](T& t) { t.Give(t.battle->Player, "ExtraHarm", 3); }, {hit(12)}},
        {"two kinds of block", ByGridType, 1, [](T& t) { t.FillBoard(EBlockType::Attack, 20, EBlockType::Shield); }, {hit(14)}},
        {"three kinds of block: no hit", ByGridType, 1,
         [](T& t) {
             // The fill gives two kinds of block, and changing one corner to Cure adds the third,
             // which is enough to stop the hit.
             t.FillBoard(EBlockType::Attack, 20, EBlockType::Shield);
             t.board->GetBlock(0, 0)->ChangeBlock(EBlockType::Cure);
         },
         {}},
        {"V0 per block of the last link", ByLastLink, 1, [](T& t) { t.board->LastLinkCount = 4; }, {hit(12)}},
        {"as much as the shield", ByShield, 1, [](T& t) { t.Hero().SetShield(7); }, {hit(7)}},
        {"the turn destroyed V1: doubled", ByTurnLink, 1, [](T& t) { t.board->TurnDestroyCount = 8; }, {hit(12)}},
        {"the turn destroyed less", ByTurnLink, 1, [](T& t) { t.board->TurnDestroyCount = 7; }, {hit(6)}},
        {"poisoned: V1 link energy", ConditionEnergy, 2, poisoned, {hit(7)}, 3},
        {"not poisoned", ConditionEnergy, 2, none, {hit(7)}},
        {"poisoned: doubled", ConditionHarm, 1, poisoned, {hit(10)}},
        {"not poisoned", ConditionHarm, 1, none, {hit(5)}},
        {"poisoned: V1 cards", ConditionPick, 1, poisoned, {hit(5)}, 0, 2},
        {"not poisoned", ConditionPick, 1, none, {hit(5)}},
        {"poisoned: one link energy at any level", ConditionPoint, 3, poisoned, {hit(8)}, 1},
        {"poisoned, but link energy gains are off", ConditionPoint, 1,
         [](T& t) {
             // The enemy is poisoned as in the case before, so the missing energy can come just
             // from GainPoint being off.
             t.Give(t.battle->Enemy, "Poison", 3);
             t.board->GainPoint = false;
         },
         {hit(4)}},
        {"poisoned: V2 cards and V1 link energy", ConditionPointPick, 2, poisoned, {hit(10)}, 1, 3},
        {"not poisoned", ConditionPointPick, 2, none, {hit(10)}},
        {"energy on the record", Energy, 2, none, {{EBlockType::Attack, 7, 0, 0, 4}}},
        {"V1 cards first", Pick, 1, none, {hit(4)}, 0, 2},
        {"health past the shield", Sacrifice, 1, [](T& t) { t.Hero().SetShield(10); }, {{EBlockType::Attack, 9, 0, 0, 0, 3}}},
        {"V1 blocks turn to dirt of type V2", Pollute, 1, none, {hit(8)}, 0, 0,
         [](T& t) { EXPECT_EQ(t.board->GetBlockCount(EBlockType::Nothing), 2); }},
        {"shield on the record", Shield, 2, none, {{EBlockType::Attack, 6, 8}}},
        {"V0 per attack block", Statistics, 1, [](T& t) { t.FillBoard(EBlockType::Attack, 5, EBlockType::Shield); }, {hit(10)}},
    };
    // All cases share one battle, so the loop has to undo whatever an earlier case could leave
    // behind.
    StartBattle();
    for (const PlayCase& test : cases) {
        FillBoard(EBlockType::Attack, 18, EBlockType::Shield);
        // A leftover ExtraHarm would raise later hits, and leftover poison would turn a "not
        // poisoned" case into a poisoned one.
        battle->Player.Buff()->DeleteBuff(std::string_view("ExtraHarm"));
        battle->Enemy.Buff()->ClearAllBuff();
        // The largest draw in the table is 3 cards, so four fillers are enough for each case.
        for (int i = 0; i < 4; ++i) Cards().PrepareCardList.push_back(Copy(Filler));
        board->SetLinkEnergy(2);
        test.arrange(*this);
        // Cleared after the arrange step, so the list holds just what this play resolves.
        records.clear();
        // The played card enters and leaves the hand within PlayFromHand, so the difference in
        // hand size is the number of cards drawn.
        const int hand = HandSize();
        const int foe = Foe().Hp();
        PlayFromHand(test.id, test.level);
        EXPECT_EQ(records, test.records) << test.what;
        EXPECT_EQ(board->LinkEnergy() - 2, test.linkEnergyGained) << test.what;
        EXPECT_EQ(HandSize() - hand, test.drawn) << test.what;
        // This checks both directions: the enemy must lose health when a hit is expected and must
        // lose none when it is not.
        EXPECT_EQ(Foe().Hp() < foe, !test.records.empty()) << test.what;
        test.check(*this);
        ClearHand();
        Hero().SetShield(0);
        // Turned back on for the next cases; otherwise ConditionPointPick, which follows the case
        // that turns it off, would gain no link energy.
        board->GainPoint = true;
    }
    EXPECT_EQ(TakeErrors(), Lines{});
}


TEST_F(AttackCardsTest, ABorrowedBuffIsTakenBackExactlyAndTheHeroKeepsHisOwnStacks) {
    StartBattle();
    struct Case {
        // damageDone counts the lent stack as well: with none of his own the hero deals 5 + 1 = 6,
        // and with 2 of his own 5 + 3 = 8.
        int own, damageDone;
    };
    // V0 of 5, and each stack of the extra damage buff held during the hit adds one.
    const Case cases[] = {{0, 6}, {2, 8}};
    for (const Case& test : cases) {
        // Removed first, so that stacks from the case before do not add to this one.
        battle->Player.Buff()->DeleteBuff(std::string_view("ExtraHarm"));
        if (test.own > 0) Give(battle->Player, "ExtraHarm", test.own);
        records.clear();
        const int foe = Foe().Hp();
        PlayFromHand(AddPreBuff);
        // The record shows the card's own 5 in both cases. The buff's share appears in the health
        // the enemy loses, which is why both are checked.
        EXPECT_EQ(records, std::vector<SeenRecord>{Hit(5)}) << test.own;
        EXPECT_EQ(foe - Foe().Hp(), test.damageDone) << test.own << " held";
        // Removing the whole buff after the hit would pass with 0 stacks held and fail with 2, so
        // the second case is the one that proves the exact return.
        EXPECT_EQ(StacksOf(battle->Player, "ExtraHarm"), test.own) << "only the lent stack goes";
    }
    EXPECT_EQ(TakeErrors(), Lines{});
}

TEST_F(AttackCardsTest, AllOutSpendsTheLinkEnergyAtOnceAndStopsHittingWhenTheBattleIsOver) {
    StartBattle();
    board->SetLinkEnergy(0);
    PlayFromHand(ByPoint);
    EXPECT_TRUE(records.empty()) << "no link energy, no hit";

    board->SetLinkEnergy(3);
    // The card is put in the hand and played step by step, not through PlayFromHand, so that the
    // test can look at the battle between the first hit and the end of the play. PlayCard takes an
    // index, and the test relies on this copy being at 0.
    Cards().ChooseCardList.push_back(Copy(ByPoint));
    board->SetDestroyCount(99);
    ASSERT_TRUE(Controller().PlayCard(0));
    ASSERT_TRUE(StepUntil([this] { return !records.empty(); }));
    EXPECT_EQ(board->LinkEnergy(), 0) << "spent before the first hit";
    // UseCardData holds the card while its play is under way, so an empty one means that all hits
    // are done and the card is filed.
    ASSERT_TRUE(StepUntil([this] { return !Cards().UseCardData(); }));
    EXPECT_EQ(records, std::vector<SeenRecord>(3, Hit(5)));

    // The second hit kills: there is no third, and the card is still filed.
    Foe().SetHp(8);
    // Three link energy would give three hits of 5. With 8 health the first leaves 3 and the
    // second kills, so two records are expected.
    board->SetLinkEnergy(3);
    records.clear();
    // The reference is kept so that the discard pile can be checked for this very card and not
    // merely for one of the same id.
    const CardRef card = Copy(ByPoint);
    PlayFromHand(card);
    EXPECT_EQ(records, std::vector<SeenRecord>(2, Hit(5)));
    EXPECT_FALSE(battle->BattleEnable());
    EXPECT_EQ(Cards().DropCardList.back(), card);
    EXPECT_EQ(TakeErrors(), Lines{});
}

TEST_F(AttackCardsTest, GrowingAttacksCountTheirPlaysInABattleAndStartAgainInTheNext) {
    StartBattle();
    struct Case {
        int id;
        std::vector<int> hits, nextBattle;
    };
    // Both cards change by V1 with each play: Repeat goes 5, 8, 11 with +3 and SubValue goes 10,
    // 7, 4 with −3. In the next battle both are back at V0.
    const Case cases[] = {{Repeat, {5, 8, 11}, {5}}, {SubValue, {10, 7, 4}, {10}}};
    std::vector<CardRef> played;
    for (const Case& test : cases) {
        const CardRef card = Copy(test.id);
        // Filled in the order of the cases, because the second loop matches card and expectation
        // by index.
        played.push_back(card);
        records.clear();
        // The same copy is played each time, since the growth under test belongs to repeated plays
        // of one card.
        for (size_t i = 0; i < test.hits.size(); ++i) PlayFromHand(card);
        std::vector<SeenRecord> hits;
        for (int damage : test.hits) hits.push_back(Hit(damage));
        EXPECT_EQ(records, hits) << test.id;
    }
    NextBattle();
    for (size_t i = 0; i < played.size(); ++i) {
        records.clear();
        // The copies from the first battle are used again. A fresh copy would start at V0 anyway
        // and prove nothing about the reset.
        PlayFromHand(played[i]);
        EXPECT_EQ(records, std::vector<SeenRecord>{Hit(cases[i].nextBattle[0])}) << cases[i].id;
    }
    EXPECT_EQ(TakeErrors(), Lines{});
}

TEST_F(AttackCardsTest, BattleTextsPreviewTheHitThroughTheBuffsAndAppendTheirNotes) {
    // Each template starts with its own letter, so an expected text also shows which entry the
    // card chose. Entry 158 supplies the "=9" kind of note and entry 156 the "+0" kind.
    ASSERT_TRUE(ConfigManager::Instance().StoreTable("Language", R"({"Value":[
{"ID":156,"ZH":"+{0}"},{"ID":158,"ZH":"={0}"},{"ID":159,"ZH":"!"},
{"ID":7104,"ZH":"E{0}"},{"ID":7106,"ZH":"L{0}"},{"ID":7108,"ZH":"S"},{"ID":7109,"ZH":"T{0}/{1}"},
{"ID":7111,"ZH":"H{0}"},{"ID":7118,"ZH":"R{0}/{1}"},{"ID":7120,"ZH":"D{0}/{1}"},{"ID":7121,"ZH":"A{0}"},
{"ID":7122,"ZH":"V{0}/{1}"}]})"));
    StartBattle();
    FillBoard(EBlockType::Attack, 5, EBlockType::Shield);
    board->LastLinkCount = 4;
    board->TurnDestroyCount = 8;
    Hero().SetShield(12);
    Give(battle->Enemy, "Poison", 2);
    // Collected before the hero becomes weak, so its battle text must follow a buff given later: 5
    // becomes 3.75 and shows as 3.
    ICardBase& repeat = *Model::Instance().Card().CollectCard(Repeat, Copy(Repeat)->UID, 1);
    const CardRef subValue = Copy(SubValue);
    // One play lowers this copy from 10 to 7, so its normal and battle texts differ.
    PlayFromHand(subValue);
    // A weak hero deals a quarter less, floored; previews show it, raw numbers do not.
    Give(battle->Player, "Weak", 1);
    struct Case {
        int id;
        std::string normal, battle;
    };
    // The weakened previews are floored: Statistics gives 2 × 5 = 10, then 7.5, shown as 7, and
    // ConditionHarm doubles 5 to 10 and also shows 7. SubValue's 7 is a raw number, as weakening
    // would have made it 5. In the text of Shield the damage drops from 4 to 3 while the shield
    // stays 6.
    const Case cases[] = {
        {ByExtraHarm, "E4", "E3+0"},
        {ByLastLink, "L3", "L3=9"},
        {ByShield, "S", "S=9"},
        {ByTurnLink, "T6/8", "T6/8=9"},
        {ConditionHarm, "H5", "H7"},
        {Repeat, "R5/3", "R3/3"},
        {Shield, "D4/6", "D3/6"},
        {Statistics, "A2", "A2=7"},
        {SubValue, "V10/-3", "V7/-3"},
    };
    for (const Case& test : cases) {
        // SubValue must use the copy played above, because a new one would still show 10.
        const CardRef copy = test.id == SubValue ? subValue : Copy(test.id);
        ICardBase& card = test.id == Repeat ? repeat : *Model::Instance().Card().CollectCard(test.id, copy->UID, 1);
        EXPECT_EQ(card.GetDesc(ECardDescType::Normal), test.normal) << test.id;
        EXPECT_EQ(card.GetDesc(ECardDescType::Battle), test.battle) << test.id;
    }
    Give(battle->Player, "ExtraHarm", 3);
    // With 3 stacks the extra part is 3 × 4 = 12, reduced by a quarter to 9, while the base 4
    // still shows as 3.
    EXPECT_EQ(Model::Instance().Card().CollectCard(ByExtraHarm, Copy(ByExtraHarm)->UID, 1)->GetDesc(ECardDescType::Battle), "E3+9")
        << "the buff's 3 × V0, weakened";
    EXPECT_EQ(DamageSystem::Instance().UsingCount(), 0u) << "previews give their records back";
}

TEST_F(AttackCardsTest, ARecallHitPutsADiscardOnTopOfTheDrawPileOrLetsThePlayerPickOne) {
    StartBattle();
    struct Case {
        int discards;
        bool window;
    };
    // Nothing to recall, one card taken without asking, and several that need a choice. The case
    // that opens the window comes last because it leaves its play pending, which would disturb a
    // case after it.
    const Case cases[] = {{0, false}, {1, false}, {3, true}};
    for (const Case& test : cases) {
        Cards().DropCardList.clear();
        for (int i = 0; i < test.discards; ++i) Cards().DropCardList.push_back(Copy(Filler));
        // Copied before the play, since the recall changes the pile and the original card is
        // needed for the comparison.
        const CardList discards = Cards().DropCardList;
        records.clear();
        const CardRef card = PlayFromHand(PickDrop);
        EXPECT_EQ(records, std::vector<SeenRecord>{Hit(4)}) << test.discards;
        EXPECT_EQ(UIManager::Instance().IsOpen(WinName::CardList), test.window) << test.discards;
        // While the window is open the card remains the one in use and is not filed yet; without a
        // window the play has already ended.
        EXPECT_EQ(Cards().UseCardData() == card, test.window) << test.discards << ": the window ends the play";
        if (test.window) EXPECT_EQ(Cards().CardCellShowType(), ECardCellShowType::PickDrop);
        if (test.discards == 1) EXPECT_EQ(Cards().PrepareCardList.front(), discards[0]) << "on top of the draw pile";
        // The recalled filler has left the pile and the played card has been filed, so the played
        // card is the sole entry.
        if (test.discards == 1) EXPECT_EQ(Cards().DropCardList, CardList{card});
    }
    EXPECT_EQ(TakeErrors(), Lines{});
}

TEST_F(AttackCardsTest, ARecallHitThatWinsTheBattleIsStillFiledAndAppearsOnceInTheNext) {
    NewRun();
    const CardRef recall = Copy(PickDrop);
    // The recall card is part of the run's deck, so it is dealt again in the second battle. That
    // makes a duplicate visible if the first battle left the card pending.
    Cards().PickCardList = {recall};
    for (int i = 0; i < 5; ++i) Cards().PickCardList.push_back(Copy(Filler));
    StartAndOpen(TestEnemy::Sturdy);
    // Opening the battle puts the card in the hand or the draw pile. It is taken out of both
    // because PlayFromHand adds it to the hand itself, and a second entry would spoil the count.
    for (CardList* pile : {&Cards().ChooseCardList, &Cards().PrepareCardList}) std::erase(*pile, recall);
    Cards().DropCardList = {Copy(Filler), Copy(Filler)};
    // The hit deals 4, so 3 health makes it the winning one.
    Foe().SetHp(3);
    PlayFromHand(recall);
    EXPECT_FALSE(battle->BattleEnable()) << "the hit won";
    EXPECT_FALSE(Cards().UseCardData()) << "filed in the battle it was played in";
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::CardList));

    battle->ExitBattle();
    StartAndOpen(TestEnemy::Sturdy);
    // Checked first because the play below takes the card at index 0.
    ASSERT_FALSE(Cards().ChooseCardList.empty());
    board->SetDestroyCount(99);
    ASSERT_TRUE(Controller().PlayCard(0)) << "the first play of the next battle files whatever was pending";
    ASSERT_TRUE(StepUntil([this] { return !Cards().UseCardData(); }));
    // The card is counted by identity across all four piles. A total of 2 would mean that it was
    // filed again from the earlier battle, and 0 that it was lost.
    int copies = 0;
    for (const CardList* pile : {&Cards().ChooseCardList, &Cards().PrepareCardList, &Cards().DropCardList, &Cards().DestroyCardList})
        copies += int(std::count(pile->begin(), pile->end(), recall));
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(TakeErrors(), Lines{});
}

}  // namespace
}  // namespace game::testing
