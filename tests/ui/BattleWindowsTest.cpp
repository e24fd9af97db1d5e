/*
 * Plays the battle's windows in a booted game and checks what they show and what they do to the
 * battle: the start window, the relive offer, the fail window, the talk bubble, the settings and
 * the mask. The fixture boots to the lobby first; tests that need a battle go on through
 * StartBattle or BeginBattle, which begin a run and step frames until the wanted state is reached.
 * Time is counted in frames, so waits and limits are frame numbers, not wall time. Windows, battle
 * and models are reached through shared singletons, which is how a value set by a test reaches the
 * window it opens.
 */
#include "RunSetup.h"
#include "battle/BattleController.h"
#include "battle/BattleGame.h"
#include "battle/board/LinkGame.h"
#include "battle/combatant/CharactorData.h"
#include "battle/deck/CardPickManager.h"
#include "cards/CardModel.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "run/PlayerModel.h"
#include "run/map/MapModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameConst.h"
#include "shell/core/Model.h"
#include "shell/save/GameDataManager.h"
#include "shell/services/AdsManager.h"
#include "support/ScriptedAds.h"
#include "ui/GameWindowsFixture.h"
#include "ui/battle/UIBattleStart.h"
#include "ui/battle/UITalk.h"
#include "ui/common/CommonWidgets.h"

#include <functional>

namespace game::testing {
namespace {

// Seconds are turned into frames with this rate, so it has to match the step the engine makes per
// frame; otherwise the timing checks measure something else.
constexpr int FramesPerSecond = 60;
constexpr int EnemyId = 1;

class BattleWindowsTest : public GameWindowsTest {
protected:
    // The base fixture is set up first, since booting needs the engine it provides.
    void SetUp() override {
        GameWindowsTest::SetUp();
        BootToLobby();
    }

    static GameData& Save() { return *GameDataManager::Instance().Record("battle windows test"); }
    static BattleGame& Battle() { return *BattleGame::Instance(); }

    /// A new run on map 1 against the first enemy, as the run's start makes it, up to the
    /// battle-start window.
    void StartBattle(bool showDesc) {
        // ASSERT macros return from the function they stand in, so this helper has to be void; the
        // frame it measures goes out through startShown.
        ASSERT_TRUE(playtest::BeginRun({.ShowEnemyDesc = showDesc}, "battle windows test"));
        Battle().StartBattle(EnemyId);
        // Timed from the show itself: other windows of the battle may still be loading then.
        ASSERT_TRUE(StepUntil([] {
            // A window can be found before its node is active, so both a null result and an
            // inactive node count as not shown yet.
            const UIBoxBase* window = UIManager::Instance().FindWindow(WinName::BattleStart);
            return window && window->GetNode().ActiveInHierarchy();
        }));
        // Read right after the wait ends, so it is the frame at which the window was first seen
        // active. The timing tests add to it.
        startShown = Frame();
    }
    /// A battle without the introduction, in the player's first open turn.
    void BeginBattle() {
        StartBattle(false);
        // Both conditions are needed: the start window has to be gone and the turn open. Either
        // one alone could hold while the battle is still being set up.
        ASSERT_TRUE(StepUntil([&] { return !UIManager::Instance().IsOpen(WinName::BattleStart) && BattleController::Instance().CanEndTurn(); }));
    }
    // The limit is in game seconds: the default of 10 gives up after 600 frames. The result says
    // whether the condition was met, so a caller that depends on it asserts it.
    bool StepUntil(const std::function<bool()>& done, int seconds = 10) { return engine->RunUntil(done, seconds * FramesPerSecond); }
    bool FirstTurnBegun() { return Battle().TurnCount() >= 1; }
    // The cast to int cuts off the fraction, so 0.5 is added to round to the nearest frame: 0.5
    // seconds gives 30.5 and runs 30 frames.
    void Seconds(double seconds) { engine->RunFrames(int(seconds * FramesPerSecond + 0.5)); }

    // Stays 0 until StartBattle has seen the window, so it means nothing to a test that did not
    // call it.
    uint64_t startShown = 0;

    // The cast is dereferenced unchecked, so the window must have been opened before. A closed
    // window can still be read this way, as the test of the early close does.
    UIBattleStart& Start() { return *dynamic_cast<UIBattleStart*>(UIManager::Instance().FindWindow(WinName::BattleStart)); }
};

TEST_F(BattleWindowsTest, TheStartWaitsASecondThenShowsTheDescriptionAndItsCloseBeginsTheBattleOnce) {
    StartBattle(true);
    // Steps to an absolute frame, startShown + 30, so frames already spent since the show are not
    // counted twice.
    engine->RunUntil([&] { return Frame() >= startShown + FramesPerSecond / 2; }, FramesPerSecond);
    EXPECT_TRUE(Visible(WinName::BattleStart, "Start"));
    EXPECT_FALSE(Visible(WinName::BattleStart, "Desc"));
    EXPECT_TRUE(Battle().BattlePause());
    // startShown + 61 is one frame past the full second. From frame 30 that takes 31 steps, well
    // within the limit of 60.
    engine->RunUntil([&] { return Frame() >= startShown + FramesPerSecond + 1; }, FramesPerSecond);
    ASSERT_TRUE(Visible(WinName::BattleStart, "Desc"));
    EXPECT_FALSE(Visible(WinName::BattleStart, "Start"));
    // The expected texts come from the enemy's config row, so rewording the row does not break the
    // test.
    const EnemyConfig& row = *ConfigManager::Instance().Enemy.Find(EnemyId);
    EXPECT_EQ(Start().txName->GetText(), row.Name());
    EXPECT_EQ(Start().txDesc->GetText(), row.Desc());
    EXPECT_EQ(Start().imgPortrait->Sprite().Name, "Charactor1");
    // On because StartBattle(true) began the run with the description enabled.
    EXPECT_TRUE(Start().showToggle->ToggleEnable());

    // The battle waits however long the description is read.
    Seconds(3);
    EXPECT_FALSE(FirstTurnBegun());
    Tap(WinName::BattleStart, "Desc/Panel/Close");
    // The second tap stands for a double press. If it began the battle again, the turn count below
    // would go past 1.
    Tap(WinName::BattleStart, "Desc/Panel/Close");
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::BattleStart));
    EXPECT_FALSE(Battle().BattlePause());
    ASSERT_TRUE(StepUntil([&] { return BattleController::Instance().CanEndTurn(); }));
    // One more second gives a second start time to show up in the count.
    Seconds(1);
    EXPECT_EQ(Battle().TurnCount(), 1) << "one start, one first turn";
}

TEST_F(BattleWindowsTest, WithTheIntroductionOffTheStartClosesItselfAfterASecondWithoutPausing) {
    StartBattle(false);
    EXPECT_FALSE(Battle().BattlePause());
    // The window must still be open at frame 54 and gone by frame 61, which brackets the second
    // from both sides.
    engine->RunUntil([&] { return Frame() >= startShown + uint64_t(0.9 * FramesPerSecond); }, FramesPerSecond);
    EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::BattleStart));
    ASSERT_TRUE(StepUntil([] { return !UIManager::Instance().IsOpen(WinName::BattleStart); }));
    EXPECT_LE(Frame() - startShown, uint64_t(FramesPerSecond) + 1) << "a second after its show";
    EXPECT_FALSE(Visible(WinName::BattleStart, "Desc"));
    EXPECT_TRUE(StepUntil([&] { return BattleController::Instance().CanEndTurn(); })) << "the battle begins untouched";
}

TEST_F(BattleWindowsTest, AStartWindowClosedDuringItsEntryIsLeftAsItWasClosed) {
    StartBattle(true);
    // Half a second is before the swap from the start picture to the description, so the close
    // falls in the middle of the entry.
    Seconds(0.5);
    UIManager::Instance().Close(WinName::BattleStart);
    // By now 90 frames have passed since the show, so an entry routine that was still running
    // would have made its swap at 60.
    Seconds(1);
    EXPECT_FALSE(Start().objEnemyDesc->ActiveSelf()) << "the entry's routine ended with the hide";
    EXPECT_TRUE(Start().objStart->ActiveSelf());
}

TEST_F(BattleWindowsTest, TheEnemyButtonShowsTheDescriptionAtOnceAndItsCloseOnlyResumes) {
    BeginBattle();
    const int turns = Battle().TurnCount();
    // Opened with the enemy's id and false, the window is expected to go straight to the
    // description, without the one-second entry.
    UIManager::Instance().OpenPop(WinName::BattleStart, {}, EnemyId, false);
    ASSERT_TRUE(Reach(WinName::BattleStart));
    EXPECT_TRUE(Visible(WinName::BattleStart, "Desc"));
    EXPECT_FALSE(Visible(WinName::BattleStart, "Start"));
    EXPECT_FALSE(Battle().BattlePause()) << "the enemy button does not pause";
    EXPECT_EQ(Start().txName->GetText(), ConfigManager::Instance().Enemy.Find(EnemyId)->Name());

    // Another window's pause is lifted by the close, as the battle expects of this window.
    Battle().PauseGame();
    // Two seconds are twice the entry's length, so a leftover entry timer would have closed the
    // window by now.
    Seconds(2);
    EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::BattleStart)) << "no entry routine closes it";
    Tap(WinName::BattleStart, "Desc/Panel/Close");
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::BattleStart));
    EXPECT_FALSE(Battle().BattlePause());
    Seconds(1);
    // An unchanged count shows that this close only resumed; closing the window at the battle's
    // start begins the first turn instead.
    EXPECT_EQ(Battle().TurnCount(), turns);
    EXPECT_TRUE(BattleController::Instance().CanEndTurn());
}

TEST_F(BattleWindowsTest, TheSwitchFlipsTheSettingAndTwoFlipsRestoreIt) {
    BeginBattle();
    UIManager::Instance().OpenPop(WinName::BattleStart, {}, EnemyId, false);
    ASSERT_TRUE(Reach(WinName::BattleStart));
    // Off because BeginBattle starts its run with the description disabled.
    EXPECT_FALSE(Start().showToggle->ToggleEnable());
    Tap(WinName::BattleStart, "Desc/Panel/Intro/Switch");
    // Each flip is checked in the save and in the widget, since either could change without the
    // other.
    EXPECT_TRUE(Save().showStartEnemyDesc);
    EXPECT_TRUE(Start().showToggle->ToggleEnable());
    Tap(WinName::BattleStart, "Desc/Panel/Intro/Switch");
    EXPECT_FALSE(Save().showStartEnemyDesc);
    EXPECT_FALSE(Start().showToggle->ToggleEnable());
}

TEST_F(BattleWindowsTest, ThirtyDiamondsReviveAndFewerOpenTheOfferOfDiamonds) {
    struct Case {
        int Diamonds;
        bool Revived;
        int Left;
    };
    // The two cases sit on either side of the price: 30 diamonds are spent down to 0, while 29 buy
    // nothing and stay 29. The second case begins a new battle in the same booted game and ends
    // with the offer still waiting.
    for (const Case test : {Case{30, true, 0}, Case{29, false, 29}}) {
        SCOPED_TRACE(test.Diamonds);
        BeginBattle();
        Model::Instance().Player().SetDiamond(test.Diamonds);
        CharactorData& hero = *Battle().Player.Data();
        // Setting the health to 0 directly brings up the offer without an enemy having to deal the
        // damage.
        hero.SetHp(0);
        ASSERT_TRUE(Reach(WinName::Relive));
        EXPECT_TRUE(Visible(WinName::Relive, "Panel/AdsUnavailable")) << "no video service in this build";

        Tap(WinName::Relive, "Panel/Diamond");
        EXPECT_EQ(Model::Instance().Player().Diamond(), test.Left);
        // NE on two bools demands opposites. After a revival both windows must be closed; with too
        // few diamonds both must be open, the offer of diamonds over the relive window.
        EXPECT_NE(UIManager::Instance().IsOpen(WinName::Relive), test.Revived);
        EXPECT_NE(UIManager::Instance().IsOpen(WinName::Ads), test.Revived);
        if (test.Revived) {
            EXPECT_EQ(hero.Hp(), hero.MaxHp());
            EXPECT_TRUE(StepUntil([&] { return BattleController::Instance().CanEndTurn(); }));
        } else {
            EXPECT_TRUE(Battle().ReliveWaiting());
        }
    }
}

TEST_F(BattleWindowsTest, WithAVideoReadyOnlyItsRewardRevives) {
    auto scripted = std::make_unique<testing_support::ScriptedAds>();
    // Taken before the move below. Moving the unique_ptr hands over ownership but leaves the
    // object where it is, so the reference holds for as long as the manager keeps the provider.
    testing_support::ScriptedAds& ads = *scripted;
    AdsManager::Instance()->SetProvider(std::move(scripted));
    // The provider is set before Initialize, and both come before the hero falls, so the relive
    // window finds a video ready when it opens.
    AdsManager::Instance()->Initialize();
    BeginBattle();
    // With no diamonds the paid way is shut, so a revival can come only from the video.
    Model::Instance().Player().SetDiamond(0);
    CharactorData& hero = *Battle().Player.Data();
    hero.SetHp(0);
    ASSERT_TRUE(Reach(WinName::Relive));
    EXPECT_FALSE(Visible(WinName::Relive, "Panel/AdsUnavailable"));

    // Skipped before its reward: the offer stays and the hero stays down.
    Tap(WinName::Relive, "Panel/Ads");
    EXPECT_EQ(ads.Shows, 1);
    ads.Close();
    // Leaves time for a revival that comes late to show before the offer is checked.
    Seconds(0.5);
    EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::Relive));
    EXPECT_TRUE(Battle().ReliveWaiting());
    EXPECT_EQ(hero.Hp(), 0);

    Tap(WinName::Relive, "Panel/Ads");
    // The reward comes before the close, the order of a video watched to its end. The close alone,
    // as above, revives nobody.
    ads.Reward();
    ads.Close();
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::Relive));
    EXPECT_EQ(hero.Hp(), hero.MaxHp());
    EXPECT_EQ(Model::Instance().Player().Diamond(), 0) << "the video costs nothing";
    EXPECT_TRUE(StepUntil([&] { return BattleController::Instance().CanEndTurn(); }));
}

TEST_F(BattleWindowsTest, GivingUpTheReliveLosesTheBattleAndTheFailWindowLeadsToTheLobby) {
    // The board's frame lies in the world under every window, so it shows only during a battle.
    const eng::Node& boardPanel = *LinkGame::Instance()->BoardPanel;
    EXPECT_FALSE(boardPanel.ActiveSelf()) << "no board in the lobby";
    BeginBattle();
    EXPECT_TRUE(boardPanel.ActiveSelf());
    Battle().Player.Data()->SetHp(0);
    ASSERT_TRUE(Reach(WinName::Relive));
    // No ad provider was set in this test, so the video choice is greyed and the tap must leave
    // the offer open.
    Tap(WinName::Relive, "Panel/Ads");
    EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::Relive)) << "the greyed video choice takes no press";
    Tap(WinName::Relive, "Panel/Close");
    // The state has to be Fail as soon as the tap returns, while the fail window may follow later
    // and is waited for.
    EXPECT_EQ(Battle().BattleState(), EBattleState::Fail);
    ASSERT_TRUE(StepUntil([] { return UIManager::Instance().IsOpen(WinName::BattleFail); }));
    ASSERT_TRUE(Reach(WinName::BattleFail));
    EXPECT_FALSE(boardPanel.ActiveSelf()) << "no empty board frame under the fail window";
    Tap(WinName::BattleFail, "Panel/Exit");
    EXPECT_TRUE(Reach(WinName::Lobby));
    // The whole list is compared, so a battle window left open behind the lobby fails the test
    // too.
    EXPECT_EQ(UIManager::Instance().OpenWinNames(), std::vector<std::string>{std::string(WinName::Lobby)});
}

TEST_F(BattleWindowsTest, TheFailWindowCountsTheStairOverEveryMapClimbed) {
    // No battle is played: the figures are put straight into the models the window reads. They all
    // differ, so two rows swapped by mistake would be noticed.
    Model& models = Model::Instance();
    models.Map().mapID = 2;
    models.Map().stairIndex = 4;
    PlayerModel& player = models.Player();
    player.EnemyCount = 9;
    player.EliteCount = 2;
    player.BossCount = 1;
    player.TotalDamage = 1234;
    player.TotalShield = 567;
    UIManager::Instance().OpenPop(WinName::BattleFail);
    ASSERT_TRUE(Reach(WinName::BattleFail));
    // Each row's number is its last text.
    const auto value = [&](std::string_view row) {
        eng::Node* node = Part(WinName::BattleFail, std::string("Panel/") + std::string(row));
        std::vector<eng::Text*> texts;
        // The list must not come back empty, as back() needs at least one text in the row.
        node->GetComponentsInChildren(texts);
        return texts.back()->GetText();
    };
    // Map 2 with stair index 4 reads 17 rather than 4 or 5, because the stairs of the map already
    // climbed are counted in.
    EXPECT_EQ(value("Stair"), "17");
    EXPECT_EQ(value("Enemy"), "9");
    EXPECT_EQ(value("Elite"), "2");
    EXPECT_EQ(value("Boss"), "1");
    EXPECT_EQ(value("Damage"), "1234");
    EXPECT_EQ(value("Shield"), "567");
}

TEST_F(BattleWindowsTest, TalkClosesItselfTwoAndAHalfSecondsAfterEachShowAndAHideEndsItsClock) {
    const std::vector<std::string>& lines = ConfigManager::Instance().Enemy.Find(EnemyId)->Talk;
    const auto open = [&] {
        UIManager::Instance().OpenPop(WinName::Talk, {}, ECharactorType::Enemy, EnemyId);
        return Reach(WinName::Talk);
    };
    ASSERT_TRUE(open());
    // The count starts one frame before the current one, and the tolerance of 2 takes up the rest:
    // 2.5 seconds are 150 frames, so 148 to 152 pass.
    const uint64_t shown = Frame() - 1;
    auto& talk = *dynamic_cast<UITalk*>(UIManager::Instance().FindWindow(WinName::Talk));
    // The window may show whichever of the enemy's lines it likes, so the text only has to be one
    // of them; a failure prints it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), talk.txEnemy->GetText()), lines.end()) << talk.txEnemy->GetText();
    EXPECT_TRUE(Visible(WinName::Talk, "Bubbles/Enemy"));
    EXPECT_FALSE(Visible(WinName::Talk, "Bubbles/Player"));
    ASSERT_TRUE(StepUntil([] { return !UIManager::Instance().IsOpen(WinName::Talk); }));
    EXPECT_NEAR(double(Frame() - shown), 2.5 * FramesPerSecond, 2);

    // Closed early and shown again: only the second show's clock counts.
    ASSERT_TRUE(open());
    Seconds(1);
    UIManager::Instance().Close(WinName::Talk);
    Seconds(1);
    ASSERT_TRUE(open());
    const uint64_t again = Frame() - 1;
    // The first show's clock would run out 150 frames after that show, about 30 frames into this
    // one. At 60 frames the window is past that point, so being open proves the old clock is dead.
    Seconds(1);
    EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::Talk)) << "the first show's routine ended with its hide";
    ASSERT_TRUE(StepUntil([] { return !UIManager::Instance().IsOpen(WinName::Talk); }));
    EXPECT_NEAR(double(Frame() - again), 2.5 * FramesPerSecond, 2);
    // Checked before the faulty enemy is tried, so the single error counted below belongs to that
    // enemy.
    EXPECT_TRUE(TakeErrors().empty());

    // An enemy without lines is reported and shows no bubble; the window still goes.
    UIManager::Instance().OpenPop(WinName::Talk, {}, ECharactorType::Enemy, 9999);
    ASSERT_TRUE(Reach(WinName::Talk));
    EXPECT_FALSE(Visible(WinName::Talk, "Bubbles/Enemy"));
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_TRUE(StepUntil([] { return !UIManager::Instance().IsOpen(WinName::Talk); }));
}

TEST_F(BattleWindowsTest, TheSettingsHoldTheBattleWhileShownAndLetItGoOnWhenPutAway) {
    BeginBattle();
    ASSERT_TRUE(Reach(WinName::Game));
    for (const bool pausedBefore : {false, true}) {
        SCOPED_TRACE(pausedBefore);
        // Another window's pause does not outlast the settings.
        if (pausedBefore) Battle().PauseGame();
        Tap(WinName::Game, "Set");
        ASSERT_TRUE(Reach(WinName::Setting));
        EXPECT_TRUE(Battle().BattlePause());
        EXPECT_TRUE(Visible(WinName::Setting, "Panel/objExitGame")) << "over a run the way out is offered";
        Tap(WinName::Setting, "Panel/Close");
        ASSERT_TRUE(StepUntil([] { return !UIManager::Instance().IsOpen(WinName::Setting); }));
        // The pause does not nest: closing the settings lifts it even when it was set before they
        // opened.
        EXPECT_FALSE(Battle().BattlePause());
    }
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(BattleWindowsTest, TheMaskTakesThePressesMeantForTheWindowsUnderIt) {
    UIManager::Instance().OpenFix(WinName::Mask);
    ASSERT_TRUE(Reach(WinName::Mask));
    Tap(WinName::Lobby, "Setting");
    // Gives a window that opens late the time to appear, so its absence means something.
    Seconds(0.5);
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::Setting));
    UIManager::Instance().Close(WinName::Mask);
    // The same tap now has to work, which proves that the mask stopped the first one and not a
    // wrong path.
    Tap(WinName::Lobby, "Setting");
    EXPECT_TRUE(Reach(WinName::Setting));
}

}  // namespace
}  // namespace game::testing
