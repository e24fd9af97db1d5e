// The buffs that draw cards, slip cards into the draw pile and make the deck play by itself.

#include "battle/BattleFixture.h"
#include "battle/board/BoardModifiers.h"
#include "buffs/BuffRowRules.h"
#include "engine/core/Random.h"

namespace game::testing {
namespace {

using T = EBuffTriggerType;
using S = EBuffStackType;

constexpr int SkillCard = 5;
constexpr int AttackCard = 6;
// It has the same card type as SkillCard in the table SetUp stores, yet NextDouble lets it pass
// without a replay, so the type alone does not decide.
constexpr int UndoubledSkill = 224;

class HandAndPileBuffTest : public BattleTest {
protected:
    // SelfCure and AutoEnergy are not given by the tests themselves: SoulRing hands out the first
    // and Charger queues the second, so their rows belong with those of the givers.
    std::vector<Row> FamilyRows() const override {
        return {
            {200, "Assault", 0, T::OnLink, S::Disable, -1},
            {201, "BattleStartPick", 0, T::OnBattleStart, S::Disable, -1},
            {202, "BlackWhistle", 0, T::OnTurnStart, S::Enable, -1},
            {203, "Charger", 0, T::OnLink, S::Disable, -1, {2}},
            {204, "CompletePick", 0, T::OnBattle, S::Disable, -1},
            {205, "DestroyPick", 0, T::OnLink, S::Disable, -1},
            {206, "FirstDamagePick", 0, T::OnBattle, S::Disable, -1},
            {207, "Joke", 0, T::OnLink, S::Disable, -1},
            {208, "Master", 0, T::OnLink, S::Disable, -1},
            {209, "NextDouble", 0, T::OnBattle, S::Disable, -1},
            {210, "Sacrifice", 0, T::OnTurnStart, S::Enable, -1, {2}},
            {211, "Salve", 0, T::OnTurnStart, S::Enable, -1},
            {212, "SoulRing", 0, T::OnBattle, S::Disable, -1},
            {213, "TurnStartPick", 0, T::OnTurnStart, S::Enable, -1},
            {214, "SelfCure", 0, T::OnTurnStart, S::Enable, -1},
            {215, "AutoEnergy", 0, T::OnTurnStart, S::Enable, 2},
        };
    }

    void SetUp() override {
        BattleTest::SetUp();
        // The buffs get the address of this fixture's own board, so a test can change what they
        // read by setting board.Lucky, even after the buff was given. The pointer is good for as
        // long as the fixture lives.
        BattleHooks::Instance().Modifiers = [this] { return &board; };
        ASSERT_TRUE(ConfigManager::Instance().StoreTable("Card", R"({"Value":[{"ID":5,"CardTypeInt":2},
            {"ID":6,"CardTypeInt":1},{"ID":224,"CardTypeInt":2}]})"));
    }

public:
    using BattleTest::Record;

    /// A hit on the hero by the enemy.
    DamageInfo& Hit(int endDamage, int hpDamage, bool preview = false) {
        // Both amounts are set by hand and nothing here checks that they agree. EndDamage is the
        // whole blow and HpDamage the part past the shield, so a blow of 6 against a shield of 5
        // is Hit(6, 1). The record comes back unreleased; the caller has to release it.
        DamageInfo& record = Record(*enemy, *player);
        record.EndDamage = endDamage;
        record.HpDamage = hpDamage;
        return Run(record, preview);
    }
    // Null once the buff is gone, which is how the tests see that it left.
    BuffBase* Held(const char* stem) { return player->Buff()->FindBuff(stem); }

    /// The board's modifiers the buffs read, its luck among them.
    BoardModifiers board;
};

// Act takes the fixture as an argument because the cases are built before a fixture exists. Drawn
// is the total over everything Act does, not the yield of a single record.
struct DrawCase {
    const char* Name;
    const char* Stem;
    int Stacks;
    std::function<void(HandAndPileBuffTest&)> Act;
    int Drawn;
    /// Stacks left afterwards; 0 for gone.
    int StacksAfter;
};

class DrawTest : public HandAndPileBuffTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawTest, DrawsWhatItsRuleSays) {
    const DrawCase& c = GetParam();
    Give(*player, c.Stem, c.Stacks);
    c.Act(*this);
    EXPECT_EQ(drawn, c.Drawn);
    BuffBase* left = Held(c.Stem);
    EXPECT_EQ(left ? left->StackCount() : 0, c.StacksAfter);
}

// With 3 stacks Assault draws a single card for a link of 3 and none for a link of 2, and keeps
// its stacks. BlackWhistle draws as many cards as it has stacks and keeps them too, while
// TurnStartPick pays one stack for one card: three turn starts with 2 stacks draw 2 and leave
// none. Every Act releases the records it makes.
INSTANTIATE_TEST_SUITE_P(
    HandAndPile, DrawTest,
    ::testing::Values(
        DrawCase{"AssaultOnALongEnoughLink", "Assault", 3, [](auto& t) { t.Link(EBlockType::Shield, 3).Release(); }, 1, 3},
        DrawCase{"AssaultOnAShortLink", "Assault", 3, [](auto& t) { t.Link(EBlockType::Shield, 2).Release(); }, 0, 3},
        DrawCase{"AssaultNotInAPreview", "Assault", 3, [](auto& t) { t.Link(EBlockType::Attack, 5, true).Release(); }, 0, 3},
        DrawCase{"BlackWhistleDrawsItsStacks", "BlackWhistle", 2, [](auto& t) { t.HeroTurnStarts().Release(); }, 2, 2},
        DrawCase{"BlackWhistleNotOnLinks", "BlackWhistle", 2, [](auto& t) { t.Link(EBlockType::Attack, 4).Release(); }, 0, 2},
        DrawCase{"TurnStartPickSpendsAStackPerDraw", "TurnStartPick", 2,
                 [](auto& t) { t.HeroTurnStarts().Release(), t.HeroTurnStarts().Release(), t.HeroTurnStarts().Release(); }, 2, 0},
        DrawCase{"SalveOnHealing", "Salve", 2,
                 [](auto& t) {
                     // The healing has to be on the record before it runs, since the buff looks
                     // for it there. 2 stacks then draw 2 cards and stay.
                     DamageInfo& record = t.Record(*t.player, *t.enemy, T::OnTurnStart);
                     record.Cure = 3;
                     t.Run(record).Release();
                 }, 2, 2},
        DrawCase{"SalveOutsideABattle", "Salve", 2,
                 [](auto& t) {
                     // The record does carry healing here, as StolenHp, so it is the switched-off
                     // battle that keeps the draw at 0.
                     t.battleEnable = false;
                     DamageInfo& record = t.Record(*t.player, *t.enemy, T::OnTurnStart);
                     record.StolenHp = 3;
                     t.Run(record).Release();
                 }, 0, 2},
        DrawCase{"SalveWithoutHealing", "Salve", 2, [](auto& t) { t.HeroTurnStarts().Release(); }, 0, 2},
        DrawCase{"BattleStartPickOnlyAtTheStart", "BattleStartPick", 1,
                 [](auto& t) {
                     // The plain turn start comes first and must add nothing to the total of 1.
                     t.HeroTurnStarts().Release();
                     t.Run(t.Record(*t.player, *t.enemy, T::OnBattleStart)).Release();
                 }, 1, 1},
        DrawCase{"DestroyPickCountsToItsStacks", "DestroyPick", 10,
                 [](auto& t) {
                     // 4 + 5 makes 9, one short of the 10 stacks. The preview of 12 would carry
                     // the count to 21 if it counted, enough to draw cards and remove the buff.
                     t.Link(EBlockType::Attack, 4).Release();
                     t.Link(EBlockType::Attack, 5).Release();
                     EXPECT_EQ(t.Held("DestroyPick")->CollectCount()[0], 9);
                     t.Link(EBlockType::Attack, 12, true).Release();
                     EXPECT_EQ(t.drawn, 0) << "previews count nothing";
                 }, 0, 10},
        DrawCase{"DestroyPickPaysEveryFullCountAndGoes", "DestroyPick", 10,
                 [](auto& t) {
                     // 4 + 5 + 12 makes 21, which holds the full count of 10 twice, so 2 cards are
                     // drawn. The odd 1 is lost, because the buff goes once it has paid.
                     t.Link(EBlockType::Attack, 4).Release();
                     t.Link(EBlockType::Attack, 5).Release();
                     t.Link(EBlockType::Attack, 12).Release();
                 }, 2, 0}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.Name); });

TEST_F(HandAndPileBuffTest, SacrificeHurtsTheHolderForItsCards) {
    Give(*player, "Sacrifice", 3);
    DamageInfo& preview = Run(Record(*player, *enemy, T::OnTurnStart), true);
    EXPECT_EQ(preview.SelfDamage, 0);
    preview.Release();
    DamageInfo& record = HeroTurnStarts();
    EXPECT_EQ(record.SelfDamage, 6) << "value 2 for each of three stacks";
    // The total is first read here, so 3 also shows that the preview before it drew nothing.
    EXPECT_EQ(drawn, 3);
    record.Release();
}

TEST_F(HandAndPileBuffTest, ChargerPaysOnTheSecondEnergyLinkInARow) {
    BuffBase* charger = Give(*player, "Charger", 1);
    struct Step {
        EBlockType Type;
        int Drawn;
        bool Charged;
        int Counter;
    };
    // An Energy link raises the counter and the Shield link puts it back to 0. When it reaches the
    // row's value of 2 the buff pays and the counter starts again at 0, so Energy, Shield, Energy
    // pays nothing and the Energy after them does.
    for (const Step& step : {Step{EBlockType::Energy, 0, false, 1}, Step{EBlockType::Shield, 0, false, 0},
                             Step{EBlockType::Energy, 0, false, 1}, Step{EBlockType::Energy, 1, true, 0}}) {
        // Reset for each link, so that Drawn is that link's own yield and not a running total.
        drawn = 0;
        DamageInfo& record = Link(step.Type, 3);
        EXPECT_EQ(drawn, step.Drawn);
        // Stops the test on a mismatch, because at() below throws when the buff was not queued.
        ASSERT_EQ(record.SSBuffs.contains("AutoEnergy"), step.Charged);
        if (step.Charged) {
            EXPECT_EQ(record.SSBuffs.at("AutoEnergy")->StackCount(), 2) << "value 0 as stacks";
        }
        EXPECT_EQ(charger->CollectCount()[0], step.Counter);
        record.Release();
    }
}

TEST_F(HandAndPileBuffTest, DestroyPickWithoutStacksDrawsNothing) {
    BuffBase* pick = Give(*player, "DestroyPick", 1);
    // The stacks are the count DestroyPick has to reach. They are set to 0 after it is attached,
    // which leaves no full count to pay for, and a link of 7 must then draw nothing.
    pick->SetStackCount(0);
    Link(EBlockType::Attack, 7).Release();
    EXPECT_EQ(drawn, 0);
}

TEST_F(HandAndPileBuffTest, FirstDamagePickDrawsOnTheFirstHitPastTheShieldEachBattle) {
    Give(*player, "FirstDamagePick", 1);
    Hero().SetShield(5);
    struct Step {
        const char* What;
        int EndDamage;
        int HpDamage;
        bool Preview;
        int Drawn;
    };
    // Drawn is the running total here. The absorbed hit and the preview leave the buff armed, the
    // hit with 1 point past the shield draws, and the hit after it adds nothing because this
    // battle's draw is spent.
    for (const Step& step : {Step{"absorbed by the shield", 5, 0, false, 0}, Step{"a preview past it", 9, 4, true, 0},
                             Step{"past the shield", 6, 1, false, 1}, Step{"a later hit", 8, 3, false, 1}}) {
        Hit(step.EndDamage, step.HpDamage, step.Preview).Release();
        EXPECT_EQ(drawn, step.Drawn) << step.What;
    }
    // After a battle-start record the same hit that drew nothing a moment ago, 8 with 3 past the
    // shield, takes the total from 1 to 2.
    Run(Record(*player, *enemy, T::OnBattleStart)).Release();
    Hit(8, 3).Release();
    EXPECT_EQ(drawn, 2) << "the next battle's start arms it again";
}

TEST_F(HandAndPileBuffTest, JokePollutesWithOneOfTheFirstEightCardsOnNonAttackLinks) {
    Give(*player, "Joke", 1);
    Link(EBlockType::Attack, 4).Release();
    Link(EBlockType::None, 4).Release();
    EXPECT_TRUE(polluted.empty());
    // A fixed seed makes the 200 rolls repeat from run to run, so the exact lowest and highest
    // values below do not depend on luck.
    eng::RandomStreams::SeedAll(7);
    for (int i = 0; i < 200; ++i) Link(EBlockType::Shield, 2).Release();
    // This must hold before the two checks below, which dereference their result and need a list
    // that is not empty. It also pins one polluted card for each link.
    ASSERT_EQ(polluted.size(), 200u);
    EXPECT_EQ(*std::min_element(polluted.begin(), polluted.end()), 1);
    EXPECT_EQ(*std::max_element(polluted.begin(), polluted.end()), 8);
}

TEST_F(HandAndPileBuffTest, MasterPlaysOnLongLinksByChanceOrAlwaysWhenLucky) {
    BuffBase* master = Give(*player, "Master", 5);
    // Luck does not lift the length rule: with 5 stacks a link of 4 plays nothing, while all 20
    // links of 5 play.
    board.Lucky = true;
    Link(EBlockType::Attack, 4).Release();
    EXPECT_EQ(autoPlays, 0);
    for (int i = 0; i < 20; ++i) Link(EBlockType::Attack, 5).Release();
    EXPECT_EQ(autoPlays, 20);

    board.Lucky = false;
    autoPlays = 0;
    // At 50 % the 200 links give 100 plays on average with a standard deviation of about 7, so 70
    // and 130 lie some four deviations out. The bounds leave room for other code to shift the
    // sequence of rolls.
    eng::RandomStreams::SeedAll(3);
    for (int i = 0; i < 200; ++i) Link(EBlockType::Attack, 6).Release();
    EXPECT_GT(autoPlays, 70);
    EXPECT_LT(autoPlays, 130);

    // Row 161 is the chance prefix and row 30208 the text of the rule. Both are needed to see
    // which part of the description luck removes.
    ASSERT_TRUE(ConfigManager::Instance().StoreTable("Language", R"({"Value":[{"ID":161,"EN":"{0}% chance: ","ZH":"{0}%："},
        {"ID":30208,"EN":"Links of {0}.","ZH":"{0}"}]})"));
    const std::string plain = master->GetDesc();
    board.Lucky = true;
    const std::string luckyDesc = master->GetDesc();
    // The lucky description has to be the exact tail of the plain one: luck drops the chance
    // prefix and leaves the rest as it was.
    EXPECT_EQ(plain.substr(plain.size() - luckyDesc.size()), luckyDesc);
    EXPECT_NE(plain.find("50"), std::string::npos) << plain;
    EXPECT_EQ(luckyDesc.find("50"), std::string::npos) << luckyDesc;
}

TEST_F(HandAndPileBuffTest, NextDoubleReplaysTheNextSkillOnceAndLeavesInsideTheDispatch) {
    Give(*player, "NextDouble", 1);
    int laterListener = 0;
    struct Later {
        int* Count;
        void On(const EventArg&) { ++*Count; }
    } later{&laterListener};
    // Bound after Give, so this listener stands behind the buff's own handler in the dispatch
    // order. The counts of 2 below rest on that order.
    EventManager::Instance().Binding(EventName::OnExcuteCard, &later, &Later::On);
    auto play = [](int card, int level) { EventManager::Instance().Dispatch(EventName::OnExcuteCard, card, 900, level); };

    play(AttackCard, 1);
    play(UndoubledSkill, 1);
    EXPECT_TRUE(autoCopies.empty());
    EXPECT_NE(Held("NextDouble"), nullptr);
    EXPECT_EQ(laterListener, 2);

    // The first card that qualifies spends the buff, and the copy has to carry the card's level of
    // 2 along with its id.
    play(SkillCard, 2);
    EXPECT_EQ(autoCopies, (std::vector<std::pair<int, int>>{{SkillCard, 2}}));
    EXPECT_EQ(Held("NextDouble"), nullptr);
    EXPECT_EQ(laterListener, 2) << "unbinding inside the dispatch skips the handler bound after it";

    play(SkillCard, 2);
    EXPECT_EQ(autoCopies.size(), 1u) << "the replay is not doubled again";
    EXPECT_EQ(laterListener, 3);
    // The shared event manager holds the address of this local, so it must be unbound before the
    // test ends, or a later dispatch would call into a dead object.
    EventManager::Instance().Unbinding(EventName::OnExcuteCard, &later, &Later::On);
}

TEST_F(HandAndPileBuffTest, SoulRingDrawsAndRegeneratesOnTheHerosHealthLossInBattle) {
    // Taken before the ring is given, so the last check can compare against it without knowing who
    // else listens.
    const size_t listeners = EventManager::Instance().HandlerCount(EventName::AttrChange);
    Give(*player, "SoulRing", 1);
    Give(*player, "Poison", 2);
    // The poison takes 2 health in one go and the ring draws 1 card: it answers to the loss, not
    // to each point of it.
    Resolve(Record(*player, *enemy, T::OnTurnStart));
    EXPECT_EQ(Hero().Hp(), HeroHp - 2);
    EXPECT_EQ(drawn, 1);
    ASSERT_NE(Held("SelfCure"), nullptr);
    EXPECT_EQ(Held("SelfCure")->StackCount(), 1);

    // Setting the health directly is a loss like any other to the ring, so this adds a second card
    // and a second stack of SelfCure.
    Hero().SetHp(Hero().Hp() - 1);
    EXPECT_EQ(Held("SelfCure")->StackCount(), 2) << "merged by its row";
    Hero().SetHp(Hero().Hp() + 1);
    Foe().SetHp(Foe().Hp() - 4);
    battleEnable = false;
    Hero().SetHp(Hero().Hp() - 1);
    EXPECT_EQ(drawn, 2) << "no gain, no enemy loss and nothing outside a battle";

    // The battle is switched on again first, so the missing draw is due to the removal and not to
    // the battle flag.
    battleEnable = true;
    player->Buff()->DeleteBuff(Held("SoulRing"));
    Hero().SetHp(Hero().Hp() - 1);
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(EventManager::Instance().HandlerCount(EventName::AttrChange), listeners) << "a removed ring no longer listens";
}

TEST_F(HandAndPileBuffTest, CompletePickDrawsOnlyWhileAttached) {
    BuffBase* pick = Give(*player, "CompletePick", 1);
    // An exact count, so nothing else in the fixture may be bound to this event.
    EXPECT_EQ(EventManager::Instance().HandlerCount(EventName::OnTargetComplete), 1u);
    EventManager::Instance().Dispatch(EventName::OnTargetComplete);
    EXPECT_EQ(drawn, 1);
    player->Buff()->DeleteBuff(pick);
    EventManager::Instance().Dispatch(EventName::OnTargetComplete);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(EventManager::Instance().HandlerCount(EventName::OnTargetComplete), 0u);
}

TEST_F(HandAndPileBuffTest, TheRowCheckerKeepsTheirRowsWorking) {
    ConfigManager& config = ConfigManager::Instance();
    // Both tables are emptied first, so the list expected below can be exact and name just these
    // five rows.
    config.Buff.Clear();
    config.Equip.Clear();
    // Apart from its id, each row differs from its counterpart in FamilyRows in one point that
    // breaks it: the trigger for Charger, BlackWhistle and Master, the stacking for TurnStartPick
    // and the missing value for Sacrifice.
    ASSERT_TRUE(config.StoreTable("Buff", BuffTable({
        {1, "Charger", 0, T::OnBattle, S::Disable, -1, {2}},
        {2, "TurnStartPick", 0, T::OnTurnStart, S::Disable, -1},
        {3, "BlackWhistle", 0, T::OnBattle, S::Enable, -1},
        {4, "Sacrifice", 0, T::OnTurnStart, S::Enable, -1},
        {5, "Master", 0, T::OnTurnStart, S::Disable, -1},
    })));
    // The messages print enum numbers: OnBattle shows as trigger 0, OnTurnStart as 3 and Disable
    // as stacking 0. The whole list is compared, so the order and the wording count as well.
    EXPECT_EQ(BuffRowRules::Check(config), (std::vector<std::string>{
        "buff 1 (Charger): trigger 0 does not work",
        "buff 2 (TurnStartPick): stacking 0 does not work",
        "buff 3 (BlackWhistle): trigger 0 lets previews change the state",
        "buff 4 (Sacrifice): needs 1 values, the row has 0 (0 upgrade values)",
        "buff 5 (Master): trigger 3 does not work",
    }));
}

}  // namespace
}  // namespace game::testing
