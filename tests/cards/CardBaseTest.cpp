// The card base: values by level, texts, and the road of a play and of a drop, which always ends
// in the battle's end-of-card step exactly once.

#include "cards/CardFixture.h"

namespace game::testing {
namespace {

// Checks the card base in a small test battle: first the values and texts a card shows, then what
// happens when it is played or dropped. Play makes a card pending and executes it, RunUntilIdle
// steps frames until the battle has no running task, and the tests then read the discard pile, the
// play count and the pending card to see whether the end step ran once. WatchRecords must be
// called before the play it is to observe, since it logs records as they pass through a probe buff
// on the player.
class CardBaseTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        // {0} and {1} are replaced by the card's values 0 and 1. Text 159 is the suffix that
        // follows the own text of a card that exhausts at its current level.
        ASSERT_TRUE(ConfigManager::Instance().StoreTable("Language", R"({"Value":[
            {"ID":159,"ZH":"。消耗"},
            {"ID":7011,"ZH":"甲{0}乙{1}"},{"ID":7012,"ZH":"消耗牌"},{"ID":7013,"ZH":"一级消耗"},
            {"ID":7015,"ZH":"能力"},{"ID":7101,"ZH":"造成 {0} 点伤害"},{"ID":7201,"ZH":"获得 {0} 点护盾"}]})"));
    }

    ICardBase& Live(const CardRef& card) { return *Model_().CollectCard(card->ID, card->UID, card->Level); }

    /// Plays a hand card as the hand's cell does: pending first, then the play.
    ICardBase& Play(const CardRef& card) {
        // The end of a play files whichever card is pending, so without this step there would be
        // no card for it to put in the discard pile.
        Cards().ConfirmChooseCard(card);
        ICardBase& live = Live(card);
        live.Excute({});
        return live;
    }

    /// The triggers of the records the player's probe saw in its source pass, with the time each
    /// began and the enemy's health then.
    std::vector<EBuffTriggerType> triggers;
    std::vector<double> begunAt;
    std::vector<int> enemyHpThen;
    void WatchRecords(BattleGame& battle) {
        Give(battle.Player, "Probe", 1);
        ProbeBuff::OnPass = [this, &battle](ProbeBuff&, char pass, DamageInfo& record) {
            // A record goes through the probe in several passes, and previews go through it too.
            // Keeping only the source pass of real records gives one entry per record.
            if (pass != 'S' || record.PreDamage) return;
            triggers.push_back(record.TriggerType);
            begunAt.push_back(Now());
            enemyHpThen.push_back(battle.Enemy.Data()->Hp());
        };
    }

    bool RunUntilIdle(BattleGame& battle) {
        // The idle check comes before the step, so a play that finished inside its call costs no
        // frame. The limit turns a play that never ends into a failed assertion instead of a hang.
        for (int frame = 0; frame < 600; ++frame) {
            if (battle.RunningTasks() == 0) return true;
            engine->Step();
        }
        return false;
    }
};

TEST_F(CardBaseTest, ValuesScaleWithTheLevelAndTextsFillThem) {
    const CardRef card = Copy(TestCard::Normal, 3);
    ICardBase& live = Live(card);
    EXPECT_EQ(live.GetValue(0), 8) << "4 + 2 × 2";
    EXPECT_EQ(live.GetValue(1), 0) << "2 − 1 × 2";
    // Empties the error list, so that the count below belongs to the missing value alone.
    TakeErrors();
    EXPECT_EQ(live.GetValue(2), 0);
    EXPECT_EQ(TakeErrors().size(), 1u) << "a value the row lacks is a table error";

    struct Case {
        int id, level;
        const char* text;
    };
    // FirstLevelOnly appears at both levels because it exhausts only at level 1: the suffix has to
    // vanish at level 2. Attack grows from 6 to 9 in one level.
    const Case cases[] = {
        {TestCard::Normal, 1, "甲4乙2"},
        {TestCard::Exhaust, 1, "消耗牌。消耗"},
        {TestCard::FirstLevelOnly, 1, "一级消耗。消耗"},
        {TestCard::FirstLevelOnly, 2, "一级消耗"},
        {TestCard::Ability, 1, "能力"},
        {TestCard::Attack, 2, "造成 9 点伤害"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Live(Copy(test.id, test.level)).GetDesc(ECardDescType::Normal), test.text) << test.id;
}

TEST_F(CardBaseTest, TheBattleTextPreviewsAnAttacksFirstValueThroughBothSidesBuffs) {
    BattleGame& battle = Battle(true);
    Give(battle.Player, "Weak", 1);
    ICardBase& attack = Live(Copy(TestCard::Attack));
    EXPECT_EQ(attack.GetDesc(ECardDescType::Normal), "造成 6 点伤害");
    // Weak leaves three quarters: 6 × 0.75 = 4.5, shown as 4. The normal text above ignores buffs
    // and keeps 6.
    EXPECT_EQ(attack.GetDesc(ECardDescType::Battle), "造成 4 点伤害") << "6 weakened by a quarter, floored";
    Give(battle.Player, "Fragile", 1);
    // Fragile halves the shield: 5 × 0.5 = 2.5, shown as 2.
    EXPECT_EQ(Live(Copy(TestCard::Shield)).GetDesc(ECardDescType::Battle), "获得 2 点护盾") << "5 shield, half of it lost";
    EXPECT_EQ(Live(Copy(TestCard::Shield)).GetDesc(ECardDescType::Normal), "获得 5 点护盾");
    EXPECT_EQ(Live(Copy(TestCard::Normal)).GetDesc(ECardDescType::Battle), "甲4乙2") << "other cards show raw values";
    // A battle text borrows a damage record to work out its number, so a count above zero would
    // mean that a preview kept one.
    EXPECT_EQ(DamageSystem::Instance().UsingCount(), 0u) << "previews give their records back";
}

TEST_F(CardBaseTest, APlayRunsItsEventsRecordsAndEffectThenFilesTheCardOnce) {
    BattleGame& battle = Battle(true);
    WatchRecords(battle);
    const CardRef card = Copy(TestCard::Attack);
    Cards().ChooseCardList = {card};
    TakeNotes();
    Play(card);
    // No frame has been stepped yet, so the event is raised within the Excute call itself. The
    // notes were emptied just before, which leaves this one alone in the list.
    EXPECT_EQ(TakeNotes(), std::vector<std::string>{"OnExcuteCard 101 " + std::to_string(card->UID) + " 1"});
    ASSERT_TRUE(RunUntilIdle(battle)) << "the play never ended";
    EXPECT_EQ(triggers, (std::vector<EBuffTriggerType>{EBuffTriggerType::OnCardExcute, EBuffTriggerType::OnBattle,
                                                        EBuffTriggerType::OnCardExcuteEnd}));
    // Each step starts as the one before it has finished: the begin record's two steps, then the
    // hit's four, and the end only once the hit has landed.
    constexpr double Step = DamageInfo::StepSeconds;
    // Stops the test here if a record is missing, as the lines below index all three.
    ASSERT_EQ(begunAt.size(), 3u);
    EXPECT_NEAR(begunAt[1] - begunAt[0], 2 * Step, 1e-6);
    EXPECT_NEAR(begunAt[2] - begunAt[0], 6 * Step, 1e-6);
    // Health is read as each record begins, so the hit's own entry still shows the full amount and
    // only the closing record sees the 6 points gone.
    EXPECT_EQ(enemyHpThen, (std::vector<int>{EnemyHp, EnemyHp, EnemyHp - 6}));
    EXPECT_EQ(battle.Enemy.Data()->Hp(), EnemyHp - 6);
    EXPECT_EQ(Cards().DropCardList, CardList{card});
    EXPECT_EQ(Cards().ChooseCardCount(), 1);
    EXPECT_FALSE(Cards().UseCardData());
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(CardBaseTest, AnExhaustingPlayAnnouncesANewCopyAndAnAbilityWithoutTheBurn) {
    Battle();
    for (int id : {TestCard::Exhaust, TestCard::Ability}) {
        const CardRef card = Copy(id);
        // Read after Copy has taken its own UID, so this is the number the next card created will
        // get. The announced copy must carry it, and the counter must have moved on by exactly
        // one.
        const int next = Model_().CardUID;
        // Both recorders keep growing, so they are emptied for each card to make index 0 the
        // current play's entry.
        destroyedLists.clear();
        destroyedBurn.clear();
        TakeNotes();
        Play(card);
        ASSERT_EQ(destroyedLists.size(), 1u);
        ASSERT_EQ(destroyedLists[0].size(), 1u);
        EXPECT_EQ(destroyedLists[0][0]->ID, id);
        EXPECT_EQ(destroyedLists[0][0]->UID, next) << "a new copy, not the played one";
        EXPECT_EQ(Model_().CardUID, next + 1);
        EXPECT_EQ(destroyedBurn[0], id != TestCard::Ability);
        EXPECT_EQ(TakeNotes().front(), "OnCardDestroy") << "before the play's own event";
    }
    EXPECT_EQ(Ids(Cards().DestroyCardList), std::vector<int>{TestCard::Exhaust}) << "the ability goes to no pile";
}

TEST_F(CardBaseTest, APlayAlwaysEndsExactlyOnceUnlessAWindowTakesItsEndOver) {
    BattleGame& battle = Battle();
    struct Case {
        const char* what;
        ProbeCard::Mode mode;
        bool filed;
        size_t errors;
    };
    const Case cases[] = {
        {"records with no sides are inactive", ProbeCard::Mode::End, true, 0},
        {"the effect fails", ProbeCard::Mode::Throw, true, 1},
        {"a window ends the play", ProbeCard::Mode::Window, false, 0},
    };
    for (const Case& test : cases) {
        ProbeCard::mode = test.mode;
        Cards().DropCardList.clear();
        // Together with ClearUseCount this resets the turn, so ChooseCardCount starts from 0 in
        // each case and reads 1 only if this play was filed once.
        Cards().OnPlayerTurnEnd();
        Cards().ClearUseCount();
        const CardRef card = Copy(TestCard::Normal);
        Play(card);
        // Nothing here waits, so the play has run to its end (or to its window) inside the call.
        EXPECT_EQ(Cards().DropCardList, test.filed ? CardList{card} : CardList{}) << test.what << ", without a frame";
        ASSERT_TRUE(RunUntilIdle(battle)) << test.what;
        // The same check as before the frames were stepped: a late second end would show up here
        // as an extra card in the pile.
        EXPECT_EQ(Cards().DropCardList, test.filed ? CardList{card} : CardList{}) << test.what;
        EXPECT_EQ(Cards().ChooseCardCount(), test.filed ? 1 : 0) << test.what << ": filed once";
        // When a window takes over, the card stays pending so that the window can end the play
        // later; otherwise the pending slot must be empty.
        EXPECT_EQ(Cards().UseCardData() == card, !test.filed) << test.what;
        const std::vector<std::string> errors = TakeErrors();
        EXPECT_EQ(errors.size(), test.errors) << test.what;
        if (!errors.empty()) {
            EXPECT_NE(errors[0].find("card 11"), std::string::npos) << errors[0];
        }
    }
}

TEST_F(CardBaseTest, ADropEndsAtTheEndOfTheFrameEvenWhenItsEffectFails) {
    BattleGame& battle = Battle();
    for (bool fails : {false, true}) {
        ProbeCard::dropThrows = fails;
        // The pending card and the dropped one are different copies, so finding the pending one in
        // the pile shows that the end step ran, not that the dropped card filed itself.
        const CardRef pending = Copy(TestCard::Normal);
        Cards().ConfirmChooseCard(pending);
        Cards().DropCardList.clear();
        Live(Copy(TestCard::Normal)).OnDrop();
        EXPECT_TRUE(Cards().DropCardList.empty()) << "not before the frame's end";
        engine->Step();
        EXPECT_EQ(Cards().DropCardList, CardList{pending}) << "the end-of-card step ran";
        EXPECT_TRUE(RunUntilIdle(battle));
        EXPECT_EQ(TakeErrors().size(), fails ? 1u : 0u);
    }
}

TEST_F(CardBaseTest, ADroppedCurseEndsTheDropOnlyAfterItsOwnRecordHasResolved) {
    BattleGame& battle = Battle(true);
    CharactorData& hero = *battle.Player.Data();
    const int hp = hero.Hp();
    const CardRef pending = Copy(TestCard::Normal);
    Cards().ConfirmChooseCard(pending);
    const double start = Now();
    Live(Copy(TestCard::HurtCurse)).OnDrop();
    // Stops on the very frame in which the pending card is filed, so the clock read below is the
    // time of the end step.
    for (int frame = 0; frame < 600 && Cards().DropCardList.empty(); ++frame) engine->Step();
    // The curse's own record takes its three steps; the end comes at the end of that frame.
    EXPECT_NEAR(Now() - start, 3 * DamageInfo::StepSeconds, 1e-6);
    EXPECT_EQ(hero.Hp(), hp - 4);
    EXPECT_EQ(Cards().DropCardList, CardList{pending});
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(CardBaseTest, ACardThatWantsAnAmountTakesItsFirstValueAndEndsLikeAnyOther) {
    BattleGame& battle = Battle(true);
    CharactorData& hero = *battle.Player.Data();
    // Health starts 10 below the maximum, so both gains can be seen apart: the maximum goes from
    // 50 to 60 and health from 40 to 50.
    hero.SetMaxHp(50);
    hero.SetHp(40);
    const CardRef card = Copy(TestCard::MaxHp);
    Play(card);
    ASSERT_TRUE(RunUntilIdle(battle));
    EXPECT_EQ(hero.MaxHp(), 60);
    EXPECT_EQ(hero.Hp(), 50);
    EXPECT_EQ(Cards().DropCardList, CardList{card});
    EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace game::testing
