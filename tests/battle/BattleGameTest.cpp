/*
 * Plays whole battles in the fixture's headless world and checks what can be observed: the ordered
 * list of mask and turn events, the combatants' numbers, the saved record, the open windows and
 * the tasks still running. A typical test prepares a run with NewRun, starts a battle and steps
 * frames until the first turn is open, then acts through the controller or sets hit points
 * directly to force a win or a death. Time moves only when a test steps it, so checks made right
 * after a call see its immediate effect and later ones follow a wait. Tests that need a fresh
 * world for each case call TearDown and SetUp inside their loop, which replaces the battle and
 * board and zeroes the recorder.
 */
#include "battle/BattleGameFixture.h"

#include "battle/combatant/CharactorBag.h"
#include "battle/resolution/BattleHooks.h"
#include "cards/CardModel.h"
#include "shell/config/GameConst.h"
#include "shell/flow/GameManager.h"

#include <algorithm>

namespace game::testing {
namespace {

using Lines = std::vector<std::string>;
// The lowest difficulty past the easy ones; a battle started here gets no opening card, which the
// hand test below relies on.
constexpr int EasyHardLevelAbove = BattleGame::EasyHardLevel + 1;

// ---- the turn cycle ----

TEST_F(BattleGameTest, OneCycleResolvesInOrderUnderTheMaskAndIgnoresASecondEndTurn) {
    NewRun();
    StartAndOpen(TestEnemy::Sturdy);
    EXPECT_EQ(battle->TurnCount(), 1);
    EXPECT_EQ(seen, (Lines{"mask+", "mask-", "turn+", "mask+", "mask-"})) << "the set-up, then the turn start";
    EXPECT_EQ(board->LinkEnergy(), board->MaxEnergy);
    // From here the recorder holds only what follows the press, so the whole cycle can be compared
    // as one ordered list.
    seen.clear();

    const int hp = Hero().Hp();
    const double pressed = Now();
    ASSERT_TRUE(Controller().EndTurn());
    EXPECT_FALSE(Controller().EndTurn()) << "the turn-end record resolves: the second press is refused";
    EXPECT_FALSE(Controller().CanDrawCard());
    // This goes round the controller, which has just refused, and starts the turn's end on the
    // battle directly. The battle has to ignore it by itself; a second cycle would add events to
    // the list below and raise turnOpens past 2.
    battle->StartTask(battle->EndPlayerTurn(), "a second press that slips past the button");
    EXPECT_TRUE(battle->Resolving());

    std::vector<double> maskTimes;
    // Replaces the fixture's observer, so maskOpens and maskCloses stop counting while turnOpens,
    // fed by the event, goes on. It captures locals by reference and is therefore valid only until
    // this test's body ends; TearDown clears it before another battle can raise the mask.
    BattleGame::MaskObserver = [&](bool shown) {
        seen.push_back(shown ? "mask+" : "mask-");
        maskTimes.push_back(Now() - pressed);
    };
    ASSERT_TRUE(StepUntil([this] { return battle->TurnCount() == 2 && Controller().CanEndTurn(); }));
    EXPECT_EQ(seen, (Lines{"turn-", "mask+", "mask-",  // the player's turn-end record
                           "mask+", "mask-",           // the enemy's turn-start record
                           "mask+", "mask-",           // its intention
                           "mask+", "mask-",           // its turn-end record
                           "turn+", "mask+", "mask-"}));
    EXPECT_LT(Hero().Hp(), hp) << "the enemy hit";
    // The list above has ten mask events but only nine times: the first "mask+" came inside
    // EndTurn, before this observer was set. Index 0 is thus the close of the player's turn-end
    // record, 1 and 2 the enemy's turn-start record, 3 and 4 its intention, 5 and 6 its turn-end
    // record, and 7 the opening of the next player turn.
    ASSERT_EQ(maskTimes.size(), 9u);
    // 0.3 s between the enemy's turn-start record and its action, 0.5 s after its turn-end record.
    EXPECT_NEAR(maskTimes[3] - maskTimes[2], BattleGame::EnemyThinkWait, 1.0 / 60 + 1e-9);
    // Game time advances in whole frames, so a wait may be off by up to one frame of 1/60 s; the
    // extra 1e-9 absorbs rounding in the subtraction.
    EXPECT_NEAR(maskTimes[7] - maskTimes[6], BattleGame::EnemyTurnEndWait, 1.0 / 60 + 1e-9);
    EXPECT_EQ(turnOpens, 2) << "the slipped second press ended no second turn";
    EXPECT_EQ(TakeErrors(), Lines{});
}

// Two resolutions started 0.1 s apart must share one mask: it opens with the first and closes when
// the last ends, whichever that is. A plain on/off flag would be cleared by the first to finish
// and let input through under the other.
TEST_F(BattleGameTest, TheMaskStaysUpWhileOverlappingResolutionsRun) {
    NewRun();
    StartAndOpen(TestEnemy::Sturdy);
    // Drops the openings and closings of the battle's start, so that the final counts of 1 belong
    // to the two links alone.
    maskOpens = maskCloses = 0;
    BlockCountDict attack{{EBlockType::Attack, 3}};
    eng::Task<> link = battle->Link(EBlockType::Attack, 3, attack);
    Seconds(0.1);
    BlockCountDict shield{{EBlockType::Shield, 2}};
    eng::Task<> destruction = battle->Link(EBlockType::None, 0, shield);
    ASSERT_TRUE(StepUntil([&] { return link.IsDone() || destruction.IsDone(); }));
    // Had both ended in the same frame, there would be no moment with one still running and the
    // next check would prove nothing, so the test stops here instead.
    ASSERT_FALSE(link.IsDone() && destruction.IsDone());
    EXPECT_TRUE(battle->Resolving()) << "the first resolution's end does not drop the mask under the other";
    ASSERT_TRUE(StepUntil([&] { return link.IsDone() && destruction.IsDone(); }));
    EXPECT_FALSE(battle->Resolving());
    EXPECT_EQ(maskOpens, 1);
    EXPECT_EQ(maskCloses, 1);
}

// ---- the start hand-shake ----

TEST_F(BattleGameTest, TheFirstTurnBeginsOncePerBattleWhicheverHalfArrivesLast) {
    struct Case {
        const char* Name;
        bool Description;
        bool CloseFirst;
        bool FlipToggleWhileWaiting;
    };
    const Case cases[] = {
        {"description off: the AI's arrival starts", false, false, false},
        {"AI first, then the close", true, false, false},
        {"close first, then the AI", true, true, false},
        {"toggle switched off while the description shows", true, false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // The framework has already called SetUp and will call TearDown at the end, so tearing
        // down first keeps the calls paired. SetUp also turns the description off, which is why
        // the case's setting is written after it.
        TearDown();
        SetUp();
        RecordOf().showStartEnemyDesc = test.Description;
        NewRun();
        // Delays only this enemy's table, by 30 frames or half a second. That leaves room to close
        // the window or flip the setting before the AI arrives; the address must carry the run's
        // difficulty, here NewRun's default of 1, to hit the file the battle loads.
        memory->SetLatencyFrames(AIManager::AIFile(AIManager::AIAddress(TestEnemy::Sturdy, 1)), 30);
        battle->StartBattle(TestEnemy::Sturdy);
        Controller().OnStartWindowShown();
        EXPECT_EQ(battle->BattlePause(), test.Description) << "the window pauses only when the battle waits for it";
        // The battle decided to wait when it started. Reading the setting again on the AI's
        // arrival would start it with the description still open, which the Started check below
        // would catch.
        if (test.FlipToggleWhileWaiting) RecordOf().showStartEnemyDesc = false;
        if (test.CloseFirst) Controller().OnStartWindowClosed(true);
        ASSERT_TRUE(StepUntil([this] { return battle->AILoaded(); }));
        // Stepping on after the load gives a wrongly eager start time to show itself before
        // Started is read.
        Seconds(0.5);
        EXPECT_EQ(battle->Started(), !test.Description || test.CloseFirst) << "a waiting battle starts only at the close";
        if (test.Description && !test.CloseFirst) Controller().OnStartWindowClosed(true);
        ASSERT_TRUE(StepUntil([this] { return Controller().CanEndTurn(); }));
        Seconds(1);
        // Closing a window of a battle that is already running must be ignored; counted as the
        // missing half once more, it would open a second first turn and make turnOpens 2.
        if (test.FlipToggleWhileWaiting) Controller().OnStartWindowClosed(true);  // a late second report
        Seconds(1);
        EXPECT_EQ(turnOpens, 1);
        EXPECT_EQ(battle->TurnCount(), 1);
        EXPECT_EQ(board->LinkEnergy(), board->MaxEnergy);
        EXPECT_FALSE(battle->BattlePause());
    }
}

// ---- hit points by difficulty ----

TEST_F(BattleGameTest, TheHeroStartsWithLessAtHarderDifficulties) {
    struct Case {
        int Hard, MaxHp, Hp;
    };
    // The table's hero has 80 hit points. Difficulty 6 leaves them alone, 7 takes 10 from the
    // starting value only, and 8 lowers the maximum to 50 with a start at 40, so the hero begins
    // below the maximum from 7 on.
    for (const Case test : {Case{6, 80, 80}, Case{7, 80, 70}, Case{8, 50, 40}}) {
        SCOPED_TRACE(test.Hard);
        NewRun(test.Hard);
        EXPECT_EQ(Hero().MaxHp(), test.MaxHp);
        EXPECT_EQ(Hero().Hp(), test.Hp);
    }
}

// The stair adds 1 hit point per step to a normal enemy, 2 to an elite and none to a boss; from
// difficulty 9 the sum is multiplied by 1.3. An elite on stair 10 gets (100 + 20) × 1.3 = 156. The
// float 1.3 lies slightly below 1.3: in float arithmetic 100 times it rounds back to 130, but
// widened to double it stays just under and would floor to 129.
TEST_F(BattleGameTest, EnemiesGainHitPointsByStairAndDifficultyInSinglePrecision) {
    struct Case {
        int Enemy, Hard, Stair, MaxHp;
    };
    const Case cases[] = {
        {TestEnemy::Normal, 1, 10, 110}, {TestEnemy::Elite, 1, 10, 120},  {TestEnemy::Boss, 1, 10, 100},
        {TestEnemy::Normal, 9, 0, 130},  {TestEnemy::Elite, 9, 10, 156},  {TestEnemy::Boss, 9, 10, 130},
        {TestEnemy::Normal, 8, 0, 100},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << "enemy " << test.Enemy << " hard " << test.Hard << " stair " << test.Stair);
        NewRun(test.Hard, 1, test.Stair);
        battle->StartBattle(test.Enemy);
        // No frame has been stepped since StartBattle, so the hit points must be set within the
        // call itself, before the AI table arrives.
        EXPECT_EQ(Foe().MaxHp(), test.MaxHp);
        EXPECT_EQ(Foe().Hp(), test.MaxHp);
        battle->ExitBattle();
    }
}

TEST_F(BattleGameTest, TheHardestDifficultyGivesATraitFromTheFirstMapsEleventhStair) {
    struct Case {
        int Map, Stair;
        bool Trait;
    };
    const Case cases[] = {{1, 10, false}, {1, 11, true}, {2, 1, true}, {3, 1, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << "map " << test.Map << " stair " << test.Stair);
        // The trait is drawn at random, so several seeds are tried; seeding before the run and
        // battle are set up makes a failing case repeatable.
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            eng::RandomStreams::SeedAll(seed);
            NewRun(11, test.Map, test.Stair);
            StartAndOpen(TestEnemy::Sturdy);
            int traits = 0;
            for (const char* stem : {"Iron", "ShieldBonus", "SelfCure", "Thorns"})
                if (const BuffBase* trait = battle->Enemy.Buff()->FindBuff(stem)) {
                    ++traits;
                    // Iron 2 or 3 stacks, the others 1 or 2, and one more on each later map.
                    const int least = (std::string_view(stem) == "Iron" ? 2 : 1) + test.Map - 1;
                    EXPECT_GE(trait->StackCount(), least) << stem;
                    EXPECT_LE(trait->StackCount(), least + 1) << stem;
                }
            // The sum runs over the four possible traits, so it also fails if an enemy were given
            // two at once.
            EXPECT_EQ(traits, test.Trait ? 1 : 0);
            battle->ExitBattle();
        }
    }
}

// ---- the end ----

TEST_F(BattleGameTest, AWinLeadsToTheRewardOnTheFirstMapsAndToTheFinishOnTheLast) {
    struct Case {
        int Map, Enemy;
        EGameState State;
        std::string_view Window;
    };
    const Case cases[] = {
        {1, TestEnemy::Normal, EGameState::Reward, WinName::BattleWin},
        {2, TestEnemy::Boss, EGameState::Reward, WinName::BattleWin},
        {3, TestEnemy::LastBoss, EGameState::Finish, WinName::Finish},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Map);
        TearDown();
        SetUp();
        NewRun(1, test.Map, 3);
        // The test table has no enemy for map 2, so map 1's boss is started there by its ID;
        // StartBattle with an ID does not need the enemy to belong to the run's map.
        StartAndOpen(test.Enemy);
        Foe().SetHp(0);
        EXPECT_EQ(battle->BattleState(), EBattleState::Win);
        EXPECT_FALSE(battle->BattleEnable());
        Hero().SetHp(0);  // a death after the win changes nothing
        EXPECT_EQ(battle->BattleState(), EBattleState::Win);
        // The win leads on only after WinWait; the extra half second lets the reward or finish
        // window open and the battle clear itself away.
        Seconds(BattleGame::WinWait + 0.5);
        EXPECT_EQ(MapEventManager::Instance().GameState(), test.State);
        EXPECT_TRUE(UIManager::Instance().IsOpen(test.Window));
        EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::Game));
        EXPECT_EQ(battle->RunningTasks(), 0u);
        EXPECT_EQ(battle->TurnCount(), 0);
        EXPECT_EQ(battle->TurnType(), ETurnType::None);
        EXPECT_FALSE(battle->Player.Entity().Shown());
        EXPECT_EQ(Model::Instance().Player().EnemyCount, 1);
        // The boss cases count in both totals: a beaten boss raises EnemyCount as well as
        // BossCount.
        EXPECT_EQ(Model::Instance().Player().BossCount, test.Enemy == TestEnemy::Normal ? 0 : 1);
    }
}

// Deaths are repeated up to three times per mode. In the normal mode the first is answered by an
// offer and the second ends the battle; in the challenge and edit modes the third is still
// offered.
TEST_F(BattleGameTest, TheReliveIsOfferedOnceInANormalRunAndAlwaysInTheOtherModes) {
    for (EGameMode mode : {EGameMode::Normal, EGameMode::Challenge, EGameMode::Edit}) {
        SCOPED_TRACE(int(mode));
        TearDown();
        SetUp();
        Model::Instance().Enemy().EditEnemyHp = 1000;
        NewRun(1, 1, 1, mode);
        StartAndOpen(TestEnemy::Sturdy);
        for (int death = 1; death <= 3; ++death) {
            Hero().SetHp(0);
            Seconds(0.1);
            const bool offered = mode != EGameMode::Normal || death == 1;
            ASSERT_EQ(Controller().ReliveOffered(), offered) << "death " << death;
            // Leaves only the loop over deaths, so the checks for a lost normal run below still
            // follow.
            if (!offered) break;
            EXPECT_FALSE(battle->BattleEnable());
            EXPECT_TRUE(battle->BattlePause());
            const int turns = battle->TurnCount();
            Controller().ReliveAfterAd();
            EXPECT_EQ(Hero().Hp(), Hero().MaxHp());
            ASSERT_TRUE(StepUntil([this] { return Controller().CanEndTurn(); }));
            // A relive does not resume the turn in which the hero died; it opens a new one, so the
            // count goes up by exactly one.
            EXPECT_EQ(battle->TurnCount(), turns + 1);
        }
        if (mode == EGameMode::Normal) {
            EXPECT_EQ(battle->BattleState(), EBattleState::Fail);
            Seconds(BattleGame::FailWait + 0.2);
            EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::BattleFail));
            EXPECT_EQ(MapEventManager::Instance().GameState(), EGameState::None);
        }
    }
}

// Buffs chosen in the editor are pooled objects whose ownership moves to the enemy when the battle
// starts. The selection must be emptied at that moment, as leaving the battle returns them to the
// pool from the enemy's side.
TEST_F(BattleGameTest, TheEditorsBuffsPassToTheEnemyOnce) {
    Model::Instance().Enemy().EditEnemyHp = 1000;
    NewRun(1, 1, 1, EGameMode::Edit);
    BuffModel& buffs = Model::Instance().Buff();
    buffs.ToggleEditBuff(16);  // Thorns
    StartAndOpen(TestEnemy::Sturdy);
    EXPECT_NE(battle->Enemy.Buff()->FindBuff(16), nullptr);
    EXPECT_TRUE(buffs.EditBuffSelect.empty()) << "the enemy owns the chosen buffs now";

    battle->ExitBattle();
    EXPECT_EQ(battle->Enemy.Buff()->FindBuff(16), nullptr);
    // Showing the editor again must not hand back an instance the enemy already returned.
    const size_t pooled = buffs.BuffPool[16].size();
    buffs.ClearEditBuffSelect();
    EXPECT_EQ(buffs.BuffPool[16].size(), pooled);
    EXPECT_TRUE(TakeErrors().empty());
}

// While the relive offer is open the hero is dead but the battle is not yet decided. Both ways out
// end as a loss: declining, and the enemy dying meanwhile, which settles the battle and withdraws
// the offer so that no later payment can revive it.
TEST_F(BattleGameTest, ALossUnderTheReliveOfferStandsWhateverTheWindowDoesNext) {
    struct Case {
        const char* Name;
        bool EnemyDiesUnderTheOffer;
    };
    const Case cases[] = {
        {"the player declines", false},
        {"the enemy dies while the offer is open, then a relive is paid for", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        TearDown();
        SetUp();
        NewRun();
        StartAndOpen(TestEnemy::Sturdy);
        Hero().SetHp(0);
        ASSERT_TRUE(Controller().ReliveOffered());
        if (test.EnemyDiesUnderTheOffer) {
            Foe().SetHp(0);
            EXPECT_EQ(battle->BattleState(), EBattleState::Fail) << "a death confirmed under the offer is a loss";
            EXPECT_FALSE(Controller().ReliveOffered());
            // Gives exactly the price, so the refusal that follows cannot come from a lack of
            // diamonds; it has to come from the battle being over, and the balance must stay
            // whole.
            Model::Instance().Player().SetDiamond(GameConst::ReliveDiamondCost);
            EXPECT_FALSE(Controller().ReliveWithDiamonds());
            EXPECT_EQ(Model::Instance().Player().Diamond(), GameConst::ReliveDiamondCost) << "nothing was paid";
            Controller().ReliveAfterAd();
            EXPECT_FALSE(battle->BattleEnable()) << "the lost battle did not come back";
        } else {
            // A failed payment keeps the offer standing, which is why the player can still decline
            // it after the window for diamonds has opened.
            EXPECT_FALSE(Controller().ReliveWithDiamonds()) << "no diamonds: the offer of diamonds opens";
            Seconds(0.1);
            EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::Ads));
            Controller().DeclineRelive();
        }
        EXPECT_EQ(battle->BattleState(), EBattleState::Fail);
        Seconds(BattleGame::FailWait + 0.2);
        EXPECT_EQ(MapEventManager::Instance().GameState(), EGameState::None);
        EXPECT_FALSE(GameDataManager::Instance().Record("test")->hasGame) << "a lost run is gone from the record";
        EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::BattleFail));
        EXPECT_EQ(battle->RunningTasks(), 0u);
    }
}

// ---- leaving and continuing ----

TEST_F(BattleGameTest, LeavingMidBattleRestoresTheHeroAndContinuingStartsTheBattleAgain) {
    NewRun(9);
    RecordOf().pickCardList = {CardData(1, 1, 1)};  // the deck a run's start saves
    // NewRun has already copied the hero's gold to the record, so 150 can be found there later
    // only if the battle's start saves it again.
    Hero().SetGold(150);
    Hero().SetEnergy(7);
    MapEventManager::Instance().SetGameState(EGameState::Map);
    StartAndOpen(TestEnemy::Normal);
    EXPECT_EQ(RecordOf().enemyID, TestEnemy::Normal);
    EXPECT_EQ(RecordOf().playerGold, 150);
    EXPECT_EQ(RecordOf().playerEnergy, 7);
    const int hp = Hero().Hp();
    Hero().SetHp(hp - 20);
    Hero().SetGold(10);
    Foe().SetHp(30);

    GameManager::Instance().ExitGame();
    EXPECT_EQ(Hero().Hp(), hp);
    EXPECT_EQ(Hero().Gold(), 150);
    EXPECT_EQ(Hero().Energy(), 7);
    EXPECT_EQ(MapEventManager::Instance().GameState(), EGameState::Battle);
    EXPECT_FALSE(battle->BattleEnable());
    EXPECT_EQ(battle->RunningTasks(), 0u);
    Seconds(1);
    EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::Lobby));

    // Replaces the record in memory with the saved one, so continuing is tested on what ExitGame
    // and the battle's start really wrote.
    GameDataManager::Instance().LoadData();  // what the file holds
    GameManager::Instance().ContinueGame();
    EXPECT_EQ(Foe().CharactorID, TestEnemy::Normal);
    // The sum is 131.3, floored to 131. Scaling the left enemy's maximum again instead of the
    // table's 100 would give (131 + 1) × 1.3, or 171.
    EXPECT_EQ(Foe().MaxHp(), 131) << "(100 + the stair's 1) × 1.3 again";
    EXPECT_EQ(Foe().Hp(), Foe().MaxHp());
    EXPECT_EQ(Hero().Hp(), hp);
    ASSERT_TRUE(StepUntil([this] { return Controller().CanEndTurn(); }));
    EXPECT_EQ(battle->TurnCount(), 1);
}

TEST_F(BattleGameTest, LeavingWhileAResolutionRunsTearsTheBattleDownAndNothingResumes) {
    struct Case {
        const char* Name;
        // Brings the battle to a point where something is resolving. Tasks put in the vector
        // outlive the call, so the test can check after leaving that they have finished. An ASSERT
        // inside a case leaves only that function, and the test's own check of Resolving then
        // stops it.
        std::function<void(BattleGameTest&, std::vector<eng::Task<>>&)> During;
    };
    const Case cases[] = {
        // The board awaits a link's resolution in a task of its own, outside the battle's scope.
        {"a link", [](BattleGameTest& t, std::vector<eng::Task<>>& held) {
             BlockCountDict blocks{{EBlockType::Attack, 3}};
             held.push_back(t.battle->Link(EBlockType::Attack, 3, blocks));
             t.Seconds(0.1);
         }},
        {"the enemy's intention", [](BattleGameTest& t, std::vector<eng::Task<>>&) {
             const double pressed = t.Now();
             ASSERT_TRUE(t.Controller().EndTurn());
             // Past its turn-start record and the 0.3 s wait: the intention resolves.
             ASSERT_TRUE(t.StepUntil([&] { return t.battle->Resolving() && t.Now() - pressed > 0.72; }));
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        TearDown();
        SetUp();
        NewRun();
        StartAndOpen(TestEnemy::Sturdy);
        std::vector<eng::Task<>> held;
        test.During(*this, held);
        ASSERT_TRUE(battle->Resolving());
        // The mask is up at this point, so a clean departure adds exactly one "mask-"; a second
        // entry would mean a resolution went on and closed it again.
        seen.clear();

        GameManager::Instance().ExitGame();
        EXPECT_FALSE(battle->Resolving());
        EXPECT_FALSE(battle->BattleEnable());
        EXPECT_EQ(battle->RunningTasks(), 0u);
        EXPECT_EQ(seen, (Lines{"mask-"}));
        // Long enough for the rest of the enemy's turn and its waits to have played out if any of
        // the old battle's steps were still scheduled.
        Seconds(3);
        EXPECT_EQ(seen, (Lines{"mask-"})) << "no step of the left battle ran";
        EXPECT_EQ(battle->TurnCount(), 0);
        EXPECT_EQ(Hero().Hp(), RecordOf().playerHP);
        for (const eng::Task<>& task : held) EXPECT_TRUE(task.IsDone()) << "the link's resolution stopped";
        EXPECT_EQ(MapEventManager::Instance().GameState(), EGameState::Battle);
        EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::Lobby));
        EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::Game));
        EXPECT_EQ(TakeErrors(), Lines{});
    }
}

// ---- the controller's rules ----

TEST_F(BattleGameTest, TheDrawButtonPaysItsPriceAndNoButtonActsWhilePausedOrOutsideTheTurn) {
    ASSERT_TRUE(ConfigManager::Instance().StoreTable("Card", R"({"Value":[
        {"ID":101,"ClassName":"Attack","CardTypeInt":1,"Rare":0,"Point":2,"UpgradePoint":1,"Value":[6],"UpgradeValue":[3]}]})"));
    NewRun();
    CardPickManager& cards = CardPickManager::Instance();
    CardModel& model = Model::Instance().Card();
    // The deck has to be filled before the battle starts, since the battle deals from it.
    for (int i = 0; i < 5; ++i) cards.PickCardList.push_back(std::make_shared<CardData>(model.CollectCardData(101, 1)));
    StartAndOpen(TestEnemy::Sturdy);
    using Refusal = BattleController::DrawRefusal;
    board->SetLinkEnergy(board->PickPoint() - 1);
    EXPECT_EQ(Controller().WhyNoDraw(), Refusal::LinkEnergy);
    EXPECT_FALSE(Controller().DrawCard());
    // One more than the price: the pause is then the sole reason for the refusal, and after the
    // successful draw exactly 1 is left, which shows that the price was taken once.
    board->SetLinkEnergy(board->PickPoint() + 1);
    battle->PauseGame();
    EXPECT_EQ(Controller().WhyNoDraw(), Refusal::Closed);
    EXPECT_FALSE(Controller().DrawCard());
    EXPECT_FALSE(Controller().EndTurn());
    battle->ResumeGame();
    EXPECT_TRUE(Controller().DrawCard());
    EXPECT_EQ(board->LinkEnergy(), 1);

    // A full hand and empty piles are refused before the price: the energy stays.
    cards.AddChooseCard(GameConst::BattlePickCount);
    ASSERT_EQ(Controller().HandCount(), GameConst::BattlePickCount);
    board->SetLinkEnergy(board->PickPoint());
    EXPECT_EQ(Controller().WhyNoDraw(), Refusal::HandFull);
    EXPECT_FALSE(Controller().DrawCard());
    EXPECT_EQ(board->LinkEnergy(), board->PickPoint());
    // Taking a card out of the hand makes room, or HandFull would still be the answer. Both piles
    // are then emptied into the destroyed cards, leaving the draw no source at all.
    cards.ConfirmChooseCard(cards.ChooseCardList.back());
    cards.DestroyCardList.insert(cards.DestroyCardList.end(), cards.PrepareCardList.begin(), cards.PrepareCardList.end());
    cards.DestroyCardList.insert(cards.DestroyCardList.end(), cards.DropCardList.begin(), cards.DropCardList.end());
    cards.PrepareCardList.clear();
    cards.DropCardList.clear();
    EXPECT_EQ(Controller().WhyNoDraw(), Refusal::NothingToDraw);
    EXPECT_FALSE(Controller().DrawCard());
    EXPECT_EQ(board->LinkEnergy(), board->PickPoint());
    EXPECT_FALSE(Controller().PlayCard(7)) << "no card there";
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The deck holds one payable attack and one curse that costs nothing. The attack is paid from the
// board's count of destroyed blocks, while the curse cannot be played and takes effect when the
// turn's end drops it from the hand.
TEST_F(BattleGameTest, CardsArePaidWithDestroyedBlocksAndTheHandLeftAtTheTurnsEndDrops) {
    ASSERT_TRUE(ConfigManager::Instance().StoreTable("Card", R"({"Value":[
        {"ID":1,"ClassName":"Hurt","CardTypeInt":0,"Rare":-1,"Point":0,"Value":[5],"UpgradeValue":[0]},
        {"ID":101,"ClassName":"Attack","CardTypeInt":1,"Rare":0,"Point":2,"UpgradePoint":1,"Value":[6],"UpgradeValue":[3]}]})"));
    NewRun();
    CardPickManager& cards = CardPickManager::Instance();
    CardModel& model = Model::Instance().Card();
    cards.PickCardList = {std::make_shared<CardData>(model.CollectCardData(101, 1)),
                          std::make_shared<CardData>(model.CollectCardData(1, 1))};
    StartAndOpen(TestEnemy::Sturdy);
    ASSERT_EQ(Controller().HandCount(), 1) << "the first map's easy start draws one card";
    ASSERT_TRUE(Controller().DrawCard());
    ASSERT_EQ(Controller().HandCount(), 2);
    // The order in which the two cards are drawn is not fixed, so the attack is looked up by ID
    // and the curse is the other index.
    const int attack = cards.ChooseCardList[0]->ID == 101 ? 0 : 1;
    const int curse = 1 - attack;
    EXPECT_EQ(Controller().CardCost(attack), 2);
    EXPECT_FALSE(Controller().CanPlayCard(curse)) << "a card that costs nothing is not played";

    int shortfall = 0;
    struct Listener {
        int* Shortfall;
        void On(const EventArg& arg) { *Shortfall = arg.Get<int>(0); }
    } listener{&shortfall};
    EventManager::Instance().Binding(EventName::OnCardCostNotEnough, &listener, &Listener::On);
    // One block against a cost of 2 leaves a shortfall of 1, which the event must report; with 3
    // blocks below, the card is played and 1 remains.
    board->SetDestroyCount(1);
    EXPECT_FALSE(Controller().PlayCard(attack));
    EXPECT_EQ(shortfall, 1);
    // The event manager was given the address of a local object, so it must be unbound before the
    // test's scope ends.
    EventManager::Instance().Unbinding(EventName::OnCardCostNotEnough, &listener, &Listener::On);

    board->SetDestroyCount(3);
    const int foe = Foe().Hp();
    ASSERT_TRUE(Controller().PlayCard(attack));
    EXPECT_EQ(board->DestroyCount(), 1);
    EXPECT_EQ(Controller().HandCount(), 1);
    // Waits for the card to finish as well as for the hit, so that the turn is not ended while the
    // played card is still in use.
    ASSERT_TRUE(StepUntil([&] { return Foe().Hp() < foe && !cards.UseCardData(); }));

    const int hp = Hero().Hp();
    ASSERT_TRUE(Controller().EndTurn());
    // The comparison allows for more than the curse's 5, because the enemy's own hit may already
    // have landed by the frame in which the condition is checked.
    ASSERT_TRUE(StepUntil([&] { return Hero().Hp() <= hp - 5; }, 2)) << "the curse left in the hand hurt";
    EXPECT_EQ(Controller().ShownHand().size(), 0u);
    ASSERT_TRUE(StepUntil([this] { return battle->TurnCount() == 2 && Controller().CanEndTurn(); }));
    EXPECT_EQ(TakeErrors(), Lines{});
}

// Exact hit point losses show which cards were dropped at a turn's end. With the curse in the hand
// the round costs 5 + 2 = 7; with an empty hand it costs 2.
TEST_F(BattleGameTest, TheHandDropsWhatItShowsFromTheDrawBeforeTheFirstTurnAndNothingOfAnEarlierBattle) {
    ASSERT_TRUE(ConfigManager::Instance().StoreTable("Card", R"({"Value":[
        {"ID":1,"ClassName":"Hurt","CardTypeInt":0,"Rare":-1,"Point":0,"Value":[5],"UpgradeValue":[0]}]})"));
    NewRun();
    CardModel& model = Model::Instance().Card();
    CardPickManager::Instance().PickCardList = {std::make_shared<CardData>(model.CollectCardData(1, 1))};
    // The Sturdy enemy's hit (its intention's 1 and its attack of 1) and the curse's when it drops.
    constexpr int EnemyHit = 2;
    constexpr int CurseHurt = 5;
    StartAndOpen(TestEnemy::Sturdy);
    ASSERT_EQ(Controller().HandCount(), 1) << "the first map's easy start draws the curse";
    int hp = Hero().Hp();
    ASSERT_TRUE(Controller().EndTurn());
    ASSERT_TRUE(StepUntil([this] { return battle->TurnCount() == 2 && Controller().CanEndTurn(); }));
    EXPECT_EQ(Hero().Hp(), hp - CurseHurt - EnemyHit) << "the curse drawn before the first turn dropped";

    // The next battle is left with the curse in the hand; the one after starts with none drawn.
    ASSERT_TRUE(Controller().DrawCard());
    ASSERT_EQ(Controller().HandCount(), 1);
    battle->ExitBattle();
    // Only the difficulty in the record changes, with no new run: the next battle then deals no
    // opening card. Its hand is empty, and a loss of 7 instead of 2 would have to come from the
    // hand left behind in the previous battle.
    RecordOf().hardlevel = EasyHardLevelAbove;
    StartAndOpen(TestEnemy::Sturdy);
    ASSERT_EQ(Controller().HandCount(), 0);
    hp = Hero().Hp();
    ASSERT_TRUE(Controller().EndTurn());
    ASSERT_TRUE(StepUntil([this] { return battle->TurnCount() == 2 && Controller().CanEndTurn(); }));
    EXPECT_EQ(Hero().Hp(), hp - EnemyHit) << "no card of the left battle's hand dropped";
    EXPECT_EQ(TakeErrors(), Lines{});
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Starts battles from a room's type instead of an enemy ID, so the enemy has to be drawn from the
// pools. A normal room's Sturdy gets (1000 + 10) × 1.3 = 1313 hit points, and only the boss's room
// sets fightBoss.
TEST_F(BattleGameTest, ARoomDrawsItsEnemyFromTheRunsPoolsAndEntersTheBattleState) {
    struct Case {
        EMapCellType Room;
        int Enemy, MaxHp;
        bool FightBoss;
    };
    // Difficulty 9 on stair 10: (100 + the stair's bonus) × 1.3, floored.
    const Case cases[] = {
        {EMapCellType::NormalEnemy, TestEnemy::Sturdy, 1313, false},
        {EMapCellType::EliteEnemy, TestEnemy::Elite, 156, false},
        {EMapCellType::BossEnemy, TestEnemy::Boss, 130, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(int(test.Room));
        TearDown();
        SetUp();
        NewRun(9, 1, 10);
        Model::Instance().Enemy().ResetEnemyPool();
        // Map 1 has two normal enemies at the same pool level, so the pool is cut down to one
        // after the reset to make the draw certain.
        RecordOf().normalConfDict[1][4] = {TestEnemy::Sturdy};
        // The map window is really open before the battle starts, so finding it closed later shows
        // that the battle closed it.
        UIManager::Instance().Open(WinName::Map);
        Seconds(0.1);
        battle->StartBattle(test.Room);
        EXPECT_EQ(Foe().CharactorID, test.Enemy);
        EXPECT_EQ(Foe().MaxHp(), test.MaxHp);
        EXPECT_EQ(RecordOf().fightBoss, test.FightBoss);
        EXPECT_EQ(MapEventManager::Instance().GameState(), EGameState::Battle);
        EXPECT_EQ(RecordOf().enemyID, test.Enemy);
        ASSERT_TRUE(StepUntil([this] { return Controller().CanEndTurn(); }));
        EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::Map));
        EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::Game));
        EXPECT_TRUE(battle->Player.Entity().Shown());
        EXPECT_TRUE(battle->Enemy.Entity().Shown());
        EXPECT_EQ(TakeErrors(), Lines{});
    }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The hero has 1 hit point and dies from the enemy's hit, and is revived while that same intention
// is still resolving. Both the relive and the normal end of the enemy's turn lead to a new player
// turn, but only one may open: the count must be 2, not 3.
TEST_F(BattleGameTest, AReliveDuringTheEnemysTurnStartsExactlyOneNewTurn) {
    NewRun();
    StartAndOpen(TestEnemy::Sturdy);
    Hero().SetHp(1);
    ASSERT_TRUE(Controller().EndTurn());
    ASSERT_TRUE(StepUntil([this] { return Hero().IsDeath; }));
    ASSERT_TRUE(StepUntil([this] { return Controller().ReliveOffered(); }, 1));
    Controller().ReliveAfterAd();  // before the enemy's intention has finished resolving
    // Leaves time for the interrupted enemy turn to finish and open another turn, had it not been
    // stopped.
    Seconds(3);
    EXPECT_EQ(battle->TurnCount(), 2);
    EXPECT_EQ(turnOpens, 2);
    EXPECT_TRUE(Controller().CanEndTurn());
    EXPECT_EQ(TakeErrors(), Lines{});
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Checks the links made while the battle initializes: the hooks return the battle's own player,
// buff progress goes to and from the run's record, and the board's spawn blocks are saved there
// too. A value never saved comes back as nullopt, which keeps it apart from a saved zero.
TEST_F(BattleGameTest, StartUpPutsTheBattleBehindTheBoardTheEffectsAndItsHooks) {
    NewRun();
    BattleHooks& hooks = BattleHooks::Instance();
    EXPECT_EQ(hooks.BattlePlayer(), &battle->Player);
    EXPECT_FALSE(hooks.IsBattleEnable());
    hooks.SaveBuffCollect(611, 3);
    EXPECT_EQ(RecordOf().buffCollect.at(611), 3);
    EXPECT_EQ(hooks.LoadBuffCollect(611), 3);
    EXPECT_EQ(hooks.LoadBuffCollect(612), std::nullopt);
    board->SpawnBlockType = {EBlockType::Shield, EBlockType::Cure};
    board->SaveSpawnBlock();
    EXPECT_EQ(RecordOf().cellTypeList, (std::vector<EBlockType>{EBlockType::Shield, EBlockType::Cure}));

    // Automatic plays left by an abandoned battle do not reach the next one.
    CardPickManager::Instance().TriggerUseCard(2);
    ASSERT_EQ(CardPickManager::Instance().UseCount(), 2);
    StartAndOpen(TestEnemy::Sturdy);
    EXPECT_TRUE(hooks.IsBattleEnable());
    // The two plays were queued before the battle started, so a count of 0 shows that the start
    // itself clears them.
    EXPECT_EQ(CardPickManager::Instance().UseCount(), 0);
    const eng::Node* enemy = battle->GetNode().Find("Enemy");
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->ActiveSelf()) << "shown, the enemy's scene object is active";
    battle->ExitBattle();
    // Leaving only deactivates the enemy's node and does not destroy it, so the pointer found
    // during the battle can still be read here.
    EXPECT_FALSE(enemy->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
