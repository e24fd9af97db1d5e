/*
 * Checks how the battle screen draws the state of a fight and how its buttons act on it. Two table
 * tests call the free functions behind the health bars and the enemy's intention, and need no
 * battle. The rest run on a live battle that the fixture has brought to an open player turn, with
 * one engine shared by the battle singletons and the screen. They change data or dispatch an
 * event, step frames only where the effect needs them, and then read the widgets. Buffs made for a
 * test belong to no combatant, so they are reported to the screen by hand.
 */
#include "battle/ai/AIData.h"
#include "battle/ai/AIManager.h"
#include "battle/combatant/CharactorData.h"
#include "buffs/BuffBase.h"
#include "buffs/BuffGroup.h"
#include "buffs/BuffModel.h"
#include "cards/CardModel.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "run/AchievementManager.h"
#include "shell/config/ConfigRows.h"
#include "shell/config/GameConst.h"
#include "shell/config/LanguageModel.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/MessageBoxModel.h"
#include "shell/core/Model.h"
#include "ui/battle/BuffCell.h"
#include "ui/battle/CardSimpleCell.h"
#include "ui/battle/CombatantPanel.h"
#include "ui/battle/UIGame.h"
#include "ui/common/CommonWidgets.h"
#include "ui/BattleScreenFixture.h"
#include "ui/common/UIToast.h"

#include <algorithm>
#include <fmt/format.h>

namespace game::testing {
namespace {

// ---- the bars' poison and bleed shares ----

TEST(PoisonPreviewTest, SharesEndWhereTheHealthAndThePoisonEnd) {
    // With a width of 300 the offsets can be worked out by hand. An offset is the negative
    // distance from the bar's right end to where the share ends, so 5 of 20 health gives -(300 *
    // 15 / 20) = -225.
    constexpr float W = 300;
    // Fills are fractions of the health left, not of the maximum: bleed 2 at 10 of 20 fills 0.2.
    // Poison is taken first and bleed gets what remains. At 6 of 6 with poison 3, the bleed share
    // ends at -150 and spans 3 health, so bleed 4 is capped at a fill of 1.
    const struct {
        const char* What;
        int MaxHp, Hp, Poison, Bleed;
        // An empty expectation stands for a bar that nothing moved. It covers both no poison or
        // bleed at all and a maximum of 0, where a fraction of the maximum could not be formed.
        PoisonPreview Expected;
    } cases[] = {
        {"poison of all the health left fills its share and leaves no bleed", 20, 5, 7, 3, {-225, 1, true, 0, 0, false}},
        {"poison 3 and bleed 4 at 6 of 6 fill the bleed share", 6, 6, 3, 4, {0, 0.5f, true, -150, 1, true}},
        {"bleed alone at half health starts at the bar's middle", 20, 10, 0, 2, {0, 0, false, -150, 0.2f, true}},
        {"nothing to show", 20, 12, 0, 0, {}},
        {"no maximum", 0, 0, 3, 4, {}},
        {"no health left: the poison share spans nothing, full", 20, 0, 3, 4, {-300, 1, true, 0, 0, false}},
    };
    // Offset and fill are compared along with the moved flag, so an unmoved share also has to keep
    // its zero values.
    for (const auto& c : cases) {
        const PoisonPreview got = PreviewPoison(W, c.MaxHp, c.Hp, c.Poison, c.Bleed);
        EXPECT_EQ(got.PoisonMoved, c.Expected.PoisonMoved) << c.What;
        EXPECT_FLOAT_EQ(got.PoisonOffset, c.Expected.PoisonOffset) << c.What;
        EXPECT_FLOAT_EQ(got.PoisonFill, c.Expected.PoisonFill) << c.What;
        EXPECT_EQ(got.BleedMoved, c.Expected.BleedMoved) << c.What;
        EXPECT_FLOAT_EQ(got.BleedOffset, c.Expected.BleedOffset) << c.What;
        EXPECT_FLOAT_EQ(got.BleedFill, c.Expected.BleedFill) << c.What;
    }
}

// ---- the intention ----

AIIntention Grid(std::vector<std::string> blocks, std::vector<int> counts) {
    // The two vectors pair up by index: blocks {"Poison", "Attack"} with counts {1, 2} mean one
    // poison block and two attack blocks.
    return {EIntentionType::Grid, ECharactorType::None, "grid", std::move(blocks), std::move(counts)};
}

// The look depends on three things: the group's kind picks the picture, the value picks the tier
// for a plain attack, and the first grid holding an attack block gives the hit count.
TEST(IntentionLookTest, PictureTierAndHitCountByGroup) {
    // Carries an "Attack" block with a count of 9 but is an Action, not a Grid. If the kind were
    // not checked, the case that uses it would read "6x9" instead of "6x2".
    const AIIntention hit{EIntentionType::Action, ECharactorType::None, "Attack", {"Attack"}, {9}};
    const struct {
        const char* What;
        EIntentionGroupType Type;
        std::vector<AIIntention> List;
        // Damage or shield amount, passed beside the group rather than read from it. Kinds that
        // show no number, such as Buff, still get 9 here to prove that it is left out.
        int Value;
        IntentionLook Expected;
    } cases[] = {
        {"13 is the first tier", EIntentionGroupType::Attack, {}, 13, {"attack_1", "13"}},
        {"14 the second", EIntentionGroupType::Attack, {}, 14, {"attack_2", "14"}},
        {"100 the last", EIntentionGroupType::Attack, {}, 100, {"attack_7", "100"}},
        {"no damage still the first", EIntentionGroupType::Attack, {}, 0, {"attack_1", "0"}},
        {"three hits", EIntentionGroupType::Attack, {Grid({"Attack"}, {3})}, 14, {"attack_2", "14x3"}},
        {"one hit shows the damage alone", EIntentionGroupType::AttackShield, {Grid({"Attack"}, {1})}, 8, {"attackShield", "8"}},
        {"only the first attack grid counts", EIntentionGroupType::AttackBuff,
         {Grid({"Attack"}, {1}), Grid({"Attack"}, {4})}, 5, {"attackBuff", "5"}},
        {"a grid of other blocks and other kinds are passed over", EIntentionGroupType::AttackDebuff,
         {hit, Grid({"Shield"}, {5}), Grid({"Poison", "Attack"}, {1, 2})}, 6, {"attackDebuff", "6x2"}},
        {"shield and buffs", EIntentionGroupType::ShieldBuff, {}, 9, {"shieldBuff", ""}},
        {"shield", EIntentionGroupType::Shield, {}, 9, {"shield", "9"}},
        {"sacrifice", EIntentionGroupType::Sacrifice, {}, 4, {"sacrifice", "4"}},
        {"buff", EIntentionGroupType::Buff, {}, 9, {"buff", ""}},
        {"debuff", EIntentionGroupType::Debuff, {}, 9, {"debuff1", ""}},
        {"a kind past the last has the unknown picture", EIntentionGroupType(12), {}, 9, {"other", ""}},
    };
    // The group is filled field by field, and the list stays empty where a case has no grid, so
    // those cases also cover an intention without any entries.
    for (const auto& c : cases) {
        AIIntentionGroup group;
        group.GroupType = c.Type;
        group.IntentionList = c.List;
        const IntentionLook got = LookOfIntention(group, c.Value);
        EXPECT_EQ(got.Sprite, c.Expected.Sprite) << c.What;
        EXPECT_EQ(got.Text, c.Expected.Text) << c.What;
    }
}

// ---- the screen over a real battle ----

class UIGameTest : public BattleScreenTest {
protected:
    // The base set-up has to reach the lobby before a battle can start. A failed assertion here
    // keeps the test body from running, so no test touches a screen that never opened. Taking the
    // errors last leaves the tests' own error checks with only what happens after the start.
    void SetUp() override {
        BattleScreenTest::SetUp();
        ASSERT_TRUE(StartBattle());
        TakeErrors();
    }

    /// The toast's text, or "" when none is up.
    std::string Toast() {
        // Two frames let a toast requested by the last call appear before it is looked for. The
        // open check matters besides the lookup, as text left in a closed toast must not count as
        // a message.
        engine->RunFrames(2);
        UIBoxBase* box = UIManager::Instance().FindWindow(WinName::Toast);
        auto* toast = dynamic_cast<UIToast*>(box);
        if (!toast || !UIManager::Instance().IsOpen(WinName::Toast) || !toast->Tips) return "";
        return toast->Tips->GetText();
    }
    // Needed between two refusals in one test: without it the next read could find the earlier
    // message, and a check for no toast would fail. The wait ends after at most 120 frames.
    void WaitToastGone() {
        engine->RunUntil([] { return !UIManager::Instance().IsOpen(WinName::Toast); }, 120);
    }

    /// Reports `buff` to the screen as one of the side's, as a live buff does when it changes.
    BuffBase* Report(ECharactorType side, BuffBase* buff) {
        // Goes through the same event the screen listens to, so the handler's own rules decide
        // whether an icon appears. The buff is handed back so that making and reporting one fit in
        // a single expression.
        EventManager::Instance().Dispatch(EventName::BuffChange, side, buff);
        return buff;
    }
    /// A buff of the row `stem` held by nobody.
    static BuffBase* Loose(std::string_view stem, int cd, int stacks) {
        // The cool-down is set after collecting, since the call takes only the stacks. No buff
        // group holds the result, so a test that is done with it gives it back through
        // ReleaseBuff.
        BuffBase* buff = Model::Instance().Buff().CollectBuff(stem, 1, stacks);
        if (buff) buff->SetCD(cd);
        return buff;
    }
};

// Uses a real buff in the enemy's group instead of a reported one, because the bars are drawn from
// what the combatant holds.
TEST_F(UIGameTest, BarsFollowTheHealthAndThePoisonAndBleedBuffs) {
    CharactorData& foe = *Battle().Enemy.Data();
    foe.SetMaxHp(20);
    foe.SetHp(10);
    BuffGroup& buffs = *Battle().Enemy.Buff();
    buffs.AddBuff(Model::Instance().Buff().CollectBuff("Bleed", 1, 2), &Battle().Player, &Battle().Enemy);
    engine->Step();
    UIGame& screen = Screen();
    // The expected offset is taken from the laid-out width, so the test holds for any bar size. At
    // 10 of 20 health the bleed share ends half a width from the right, and 2 bleed of 10 health
    // fills 0.2.
    const float width = eng::RectTransform::Of(screen.enemyPanel->imgHp->GetNode())->Size().x;
    EXPECT_FLOAT_EQ(screen.enemyPanel->imgHp->FillAmount(), 0.5f);
    EXPECT_EQ(screen.enemyPanel->txHp->GetText(), "10/20");
    EXPECT_FLOAT_EQ(eng::RectTransform::Of(screen.enemyPanel->imgBleed->GetNode())->OffsetMax().x, -width / 2);
    EXPECT_FLOAT_EQ(screen.enemyPanel->imgBleed->FillAmount(), 0.2f);
    EXPECT_FLOAT_EQ(screen.enemyPanel->imgPoison->FillAmount(), 0);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
}

// No frame is run between a health change and the checks, so the screen has to react within the
// change itself rather than on its next update.
TEST_F(UIGameTest, AFallenEnemyShowsNoIntentionAndItsSuccessorDoes) {
    UIGame& screen = Screen();
    ASSERT_TRUE(screen.objEnemyIntent->ActiveSelf());
    CharactorData& foe = *Battle().Enemy.Data();
    foe.SetHp(0);
    EXPECT_FALSE(screen.objEnemyIntent->ActiveSelf()) << "the fallen enemy's intention is gone";
    EXPECT_FALSE(screen.turnToggle->ToggleEnable()) << "the end-turn button looks as dead as it is";
    EXPECT_FALSE(screen.pickToggle->ToggleEnable()) << "and so does the draw button";
    // Raising the health from 0 stands in for the next enemy taking the place of the fallen one:
    // the same data object is used again, and the intention has to come back without the screen
    // being reopened.
    foe.SetHp(5);
    EXPECT_TRUE(screen.objEnemyIntent->ActiveSelf()) << "an enemy standing again shows its intention";
}

// Follows one full cycle: count the handlers while open, leave stale state behind, close, change
// data unheard, reopen, and compare. A handler left bound on close or bound twice on show would
// change the counts.
TEST_F(UIGameTest, AHideLetsGoOfEveryEventAndOverlayAndAShowRebuildsTheScreen) {
    UIManager& windows = UIManager::Instance();
    EventManager& events = EventManager::Instance();
    UIGame& screen = Screen();
    const std::string_view watched[] = {
        EventName::AttrChange,          EventName::BuffChange,          EventName::OnIntentChange,
        EventName::OnEndTurnStateChange, EventName::LinkEnergyChange,    EventName::OnPrepareCardChange,
        EventName::OnDropCardChange,    EventName::OnDestroyCardChange, EventName::OnPickPointChange,
        EventName::OnDestroyCountChange, EventName::OnChooseCardChange, EventName::OnCardCostNotEnough,
        EventName::LinkEnergyNotEnough};
    // The order matters: the check after reopening expects each overlay to have a higher sibling
    // index than the one before it in this list.
    constexpr std::string_view overlays[] = {WinName::AnimationText, WinName::BattleParticle, WinName::CardUse};
    // Counts are taken from the running screen instead of being fixed numbers, as other listeners
    // may be bound to the same events.
    std::vector<size_t> bound;
    for (std::string_view event : watched) bound.push_back(events.HandlerCount(event));

    // Left over from the last show: an icon of a buff nobody holds, a moved row, a stale count.
    BuffBase* stale = Report(ECharactorType::Enemy, Loose("Weak", 1, 1));
    ASSERT_TRUE(screen.enemyBuffDict.contains(stale->UID()));
    // Moves the row off its place so that the position check at the end can fail if the show does
    // not put it back.
    eng::RectTransform::Of(*screen.enemyPanel->transBuff)->SetAnchoredPosition({40, 12});

    windows.Close(WinName::Game);
    engine->RunFrames(2);
    // Exactly one fewer: the screen holds one handler per event, and handlers of other owners have
    // to stay.
    for (size_t i = 0; i < std::size(watched); ++i) EXPECT_EQ(events.HandlerCount(watched[i]), bound[i] - 1) << watched[i];
    for (std::string_view overlay : overlays) EXPECT_FALSE(windows.IsOpen(overlay)) << overlay;
    EXPECT_FALSE(screen.playerPanel->GetNode().ActiveSelf());
    EXPECT_FALSE(screen.enemyPanel->GetNode().ActiveSelf());
    // Wrong text is written into the hidden screen on purpose. If showing it did not refresh the
    // counter, this text would still be there.
    screen.txPrepareCount->SetText("stale");
    // The energy changes while no handler of the screen is bound, so the later "3/" text can only
    // come from the show reading the board itself.
    Board().SetLinkEnergy(3);  // unheard while hidden
    screen.txPlayerPoint->SetText("");

    windows.Open(WinName::Game);
    engine->RunFrames(2);
    for (size_t i = 0; i < std::size(watched); ++i) EXPECT_EQ(events.HandlerCount(watched[i]), bound[i]) << watched[i];
    // Starts below 0 so that an overlay at sibling index 0 still passes the first comparison.
    int lastSibling = -1;
    for (std::string_view overlay : overlays) {
        ASSERT_TRUE(windows.IsOpen(overlay)) << overlay;
        const int sibling = int(windows.FindWindow(overlay)->GetNode().SiblingIndex());
        EXPECT_GT(sibling, lastSibling) << overlay << " opens after the one before it";
        lastSibling = sibling;
    }
    EXPECT_TRUE(screen.playerPanel->GetNode().ActiveSelf());
    EXPECT_TRUE(screen.enemyPanel->GetNode().ActiveSelf());
    // The stale buff is in no group, so rebuilding the row from the buffs held drops its icon,
    // although nobody reported its end.
    EXPECT_FALSE(screen.enemyBuffDict.contains(stale->UID())) << "the rows show only the buffs held";
    for (const auto& [uid, cell] : screen.enemyBuffDict) EXPECT_TRUE(cell->GetNode().ActiveSelf()) << uid;
    EXPECT_EQ(screen.txPrepareCount->GetText(), std::to_string(Cards().PrepareCardList.size()));
    EXPECT_EQ(screen.txPlayerPoint->GetText(), fmt::format("3/{}", Board().MaxEnergy)) << "the energy shows before its first event";
    // A later layout pass (a resize) leaves the row where the show put it.
    eng::RectTransform::Of(*screen.enemyPanel->transBuff)->RefreshTree();
    // Zero is the row's own place in its parent; the offset of 40 and 12 set before the close must
    // be gone even after the layout has run again.
    EXPECT_FLOAT_EQ(screen.enemyPanel->transBuff->LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(screen.enemyPanel->transBuff->LocalPosition().y, 0);
    // Given back only now, because its UID is still read in the check of the rebuilt row.
    Model::Instance().Buff().ReleaseBuff(stale);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
}

// What the number means depends on the buff's row: stacks, progress of counters, a level value,
// the cool-down, or nothing. Each buff's cool-down and stacks are picked so that a mix-up shows,
// as with cool-down 3 against 1 stack.
TEST_F(UIGameTest, AnIconShowsTheNumberItsRowAsksFor) {
    UIGame& screen = Screen();
    BuffBase* host = Report(ECharactorType::Enemy, Loose("Weak", 1, 4));
    ASSERT_TRUE(screen.enemyBuffDict.contains(host->UID()));
    BuffCell& cell = *screen.enemyBuffDict.at(host->UID());
    EXPECT_EQ(cell.txValue->GetText(), "4") << "stacks";

    BuffBase* collect = Loose("DestroyCount", 1, 5);
    ASSERT_NE(collect, nullptr);
    // Makes two counters, numbered 0 and 1. Set to 3 and 1 on a buff made with 5 stacks, they read
    // "3/5;1/5".
    collect->InitCollect(2);
    collect->SetCollect(0, 3);
    collect->SetCollect(1, 1);
    // The expected text is asked from the buff itself, so a change of the configured value does
    // not break the test.
    BuffBase* levelValue = Loose("Attack", 1, 1);
    BuffBase* cd = Loose("NoCure", 3, 1);
    BuffBase* origin = Loose("Ginger", 1, 2);
    BuffBase* equip = Loose("Bandage", 1, 1);
    const struct {
        BuffBase* Buff;
        std::string Text;
    } cases[] = {
        {collect, "3/5;1/5"},
        {levelValue, std::to_string(levelValue->GetValue(0))},
        {cd, "3"},
        {origin, ""},
        {equip, ""},
    };
    // The same cell is refilled for each case, which also proves that old text is cleared: the "3"
    // of the cool-down must give way to an empty text for the next buff.
    for (const auto& c : cases) {
        cell.UpdateData(c.Buff);
        EXPECT_EQ(cell.txValue->GetText(), c.Text) << c.Buff->RefConfig()->BuffTypeName;
    }
    // Switching the buff off does not redraw the cell by itself here, as the buff is not reported;
    // the cell is updated by hand.
    equip->SetEnable(false);
    cell.UpdateData(equip);
    EXPECT_EQ(cell.imgIcon->GetColor(), BuffCell::DisabledColor) << "a switched-off buff is greyed";
    // Cells are used again for other buffs, so the grey must not stick: every update has to set
    // the colour both ways.
    cell.UpdateData(host);
    EXPECT_EQ(cell.imgIcon->GetColor(), (eng::Color{1, 1, 1, 1})) << "and its cell turns white again for the next";
    for (BuffBase* buff : {host, collect, levelValue, cd, origin, equip}) Model::Instance().Buff().ReleaseBuff(buff);
}

// Calls the handler directly, so only the screen's answer is tested and the battle's turn stays as
// it is. Closed comes first because the turn starts open; that way both steps are real changes.
TEST_F(UIGameTest, TheTurnsStateSetsAllFourLooks) {
    UIGame& screen = Screen();
    ToggleCell* looks[] = {screen.pointToggle, screen.turnToggle, screen.pickToggle, screen.blockToggle};
    for (bool open : {false, true}) {
        screen.OnEndTurnStateChange(EventArg(open));
        EXPECT_EQ(screen.turnEnable, open);
        for (ToggleCell* look : looks) {
            ASSERT_NE(look, nullptr);
            EXPECT_EQ(look->ToggleEnable(), open);
        }
    }
}

// Two separate rules light the looks: the energy counter needs at least 1 energy, the draw button
// needs energy no lower than the price. With 1 energy at price 2 the counter is lit and the button
// is not.
TEST_F(UIGameTest, TheCountersFollowTheBoardAndTheHero) {
    UIGame& screen = Screen();
    LinkGame& board = Board();
    // The energy is set before the price, so each price change must redo the draw button's look
    // on its own: the case after a payable one catches a price that leaves it lit.
    const struct {
        int Energy, PickPoint;
        // Two objects show the price: one for a price of exactly 1 and the other for any other
        // price in the table. One of them is shown and the other hidden at each step.
        bool PriceOfOne, PointLit, PickLit;
    } cases[] = {
        {0, 2, false, false, false},
        {1, 2, false, true, false},
        {2, 2, false, true, true},
        {2, 3, false, true, false},
        {1, 1, true, true, true},
        {0, 1, true, false, false},
    };
    // Between the third and fourth case the energy stays at 2 while the price goes from 2 to 3, so
    // only the price change can switch the button off.
    for (const auto& c : cases) {
        board.SetLinkEnergy(c.Energy);
        board.SetPickPoint(c.PickPoint);
        const std::string what = fmt::format("{} energy at price {}", c.Energy, c.PickPoint);
        EXPECT_EQ(screen.txPlayerPoint->GetText(), fmt::format("{}/{}", c.Energy, board.MaxEnergy)) << what;
        EXPECT_EQ(screen.objPointPick->ActiveSelf(), c.PriceOfOne) << what;
        EXPECT_EQ(screen.objPoint2Pick->ActiveSelf(), !c.PriceOfOne) << what;
        EXPECT_EQ(screen.pointToggle->ToggleEnable(), c.PointLit) << what;
        EXPECT_EQ(screen.pickToggle->ToggleEnable(), c.PickLit) << what;
    }
    // Adding to the current count guarantees a change whatever the battle began with.
    board.SetDestroyCount(board.DestroyCount() + 3);
    EXPECT_EQ(screen.txDestroyBlockCount->GetText(), std::to_string(board.DestroyCount()));

    CharactorData& hero = *Battle().Player.Data();
    hero.SetAttack(7);
    // The badge is checked at 0 first and then at 2, so it has to be hidden and shown again rather
    // than merely start in the right state. The shield below is tested in the same way.
    hero.SetPower(0);
    EXPECT_EQ(screen.txPlayerAttack->GetText(), "7");
    EXPECT_FALSE(screen.playerPanel->objPower->ActiveSelf()) << "no power, no badge";
    hero.SetPower(2);
    EXPECT_TRUE(screen.playerPanel->objPower->ActiveSelf());
    EXPECT_EQ(screen.playerPanel->txPower->GetText(), "2");
    hero.SetEnergy(1);
    EXPECT_EQ(screen.txPlayerEnergyAttr->GetText(), fmt::format("{}/{}", hero.Energy(), hero.MaxEnergy()));
    hero.SetShield(0);
    EXPECT_FALSE(screen.playerPanel->objShield->ActiveSelf());
    hero.SetShield(4);
    EXPECT_TRUE(screen.playerPanel->objShield->ActiveSelf());
    EXPECT_EQ(screen.playerPanel->txShield->GetText(), "4");
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
}

// Each shortage shakes one counter and must leave the other still, so the two animators swap roles
// between the cases.
TEST_F(UIGameTest, AShortfallSoundsAndShakesTheCounterItIsAbout) {
    UIGame& screen = Screen();
    // The unchecked cast relies on the test engine running with the recording audio backend, which
    // keeps a list of the sounds played.
    auto& sounds = static_cast<eng::RecordingBackend&>(eng::Audio::Instance().Backend());
    const struct {
        std::string_view Event;
        eng::Animator* Shaken;
        eng::Animator* Still;
    } cases[] = {
        {EventName::OnCardCostNotEnough, screen.animDestroy, screen.animEndTurn},
        {EventName::LinkEnergyNotEnough, screen.animEndTurn, screen.animDestroy},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.Shaken, nullptr) << c.Event;
        ASSERT_NE(c.Still, nullptr) << c.Event;
        // Twice, a moment apart: the second shake starts over rather than being lost.
        for (int time = 0; time < 2; ++time) {
            // Empties the record, so that the count below covers this dispatch alone and not the
            // sound of the round before.
            sounds.TakePlays();
            EventManager::Instance().Dispatch(c.Event);
            // One step lets the animator act on the trigger. It is also short enough that the time
            // in the state stays under a tenth of the shake.
            engine->Step();
            EXPECT_TRUE(c.Shaken->IsInState(UIGame::NotEnoughTrigger)) << c.Event << " #" << time;
            EXPECT_LT(c.Shaken->NormalizedTime(), 0.1f) << c.Event << " #" << time << " shakes from the start";
            EXPECT_FALSE(c.Still->IsInState(UIGame::NotEnoughTrigger)) << c.Event << " #" << time;
            const auto plays = sounds.TakePlays();
            EXPECT_EQ(std::count_if(plays.begin(), plays.end(), [](const auto& play) { return play.Item == UIGame::NotEnoughSound; }),
                      1)
                << c.Event << " #" << time;
            // Long enough to move the shake on, so that in the second round a time near 0 proves a
            // restart.
            engine->RunFrames(10);
        }
        // Leaves time for the shake to run out; the state must end by itself, without another
        // event.
        engine->RunFrames(60);
        EXPECT_FALSE(c.Shaken->IsInState(UIGame::NotEnoughTrigger)) << c.Event << " settles again";
    }
}

// The tap goes to the icon's own node, so it proves that the cell takes pointer events and passes
// its buff on to the description window.
TEST_F(UIGameTest, TappingAnIconDescribesItsBuff) {
    BuffBase* buff = Report(ECharactorType::Enemy, Loose("Weak", 1, 2));
    ASSERT_TRUE(Screen().enemyBuffDict.contains(buff->UID()));
    BuffCell& cell = *Screen().enemyBuffDict.at(buff->UID());
    // A new icon has to be laid out before a press can land on it.
    engine->RunFrames(2);
    Down(cell.GetNode());
    Up(cell.GetNode());
    ASSERT_TRUE(Reach(WinName::BuffDesc));
    eng::Node* name = Part(WinName::BuffDesc, "Panel/txName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetComponent<eng::Text>()->GetText(), buff->RefConfig()->Name());
    UIManager::Instance().Close(WinName::BuffDesc);
    Model::Instance().Buff().ReleaseBuff(buff);
}

TEST_F(UIGameTest, BuffIconsComeAndGoByCoolDownAndStacks) {
    UIGame& screen = Screen();
    // The enemy may already hold buffs when the battle opens, so the count is compared with this
    // and not with 0.
    const size_t before = screen.enemyBuffDict.size();
    BuffBase* none = Report(ECharactorType::Enemy, Loose("Weak", 0, 2));
    EXPECT_EQ(screen.enemyBuffDict.size(), before) << "a cool-down of 0 makes no icon";
    // Stacks of 0 are treated differently by a first and a later report: a buff without an icon
    // gets one, while a buff that already has one loses it.
    BuffBase* fresh = Report(ECharactorType::Enemy, Loose("Fragile", 1, 0));
    ASSERT_NE(fresh, nullptr);
    ASSERT_TRUE(screen.enemyBuffDict.contains(fresh->UID())) << "no stacks yet still makes one";
    BuffCell* cell = screen.enemyBuffDict.at(fresh->UID());
    EXPECT_TRUE(cell->GetNode().ActiveSelf());
    // The same buff, unchanged, is reported a second time. Only the existing icon makes the
    // difference.
    Report(ECharactorType::Enemy, fresh);
    EXPECT_FALSE(screen.enemyBuffDict.contains(fresh->UID())) << "its next report with no stacks removes it";
    EXPECT_FALSE(cell->GetNode().ActiveSelf());
    // Another buff, so that finding the same cell under a new UID proves reuse, and the text "3"
    // proves that the cell was refilled from its stacks and not its cool-down of 2.
    BuffBase* again = Report(ECharactorType::Enemy, Loose("HarmMore", 2, 3));
    EXPECT_EQ(screen.enemyBuffDict.at(again->UID()), cell) << "the hidden icon is used again";
    EXPECT_EQ(cell->txValue->GetText(), "3");

    // Equipment buffs and buffs without a number never get one.
    for (std::string_view stem : {"Bandage", "HurtChangeAI"}) {
        BuffBase* hidden = Report(ECharactorType::Player, Loose(stem, 1, 1));
        ASSERT_NE(hidden, nullptr) << stem;
        EXPECT_FALSE(screen.playerBuffDict.contains(hidden->UID())) << stem;
    }
    for (BuffBase* buff : {none, fresh, again}) Model::Instance().Buff().ReleaseBuff(buff);
}

// A row orders its icons by sibling index, so a reused cell keeps the place it had when it was
// freed instead of moving to the end.
TEST_F(UIGameTest, AReusedIconTakesTheSlotItsBuffLeft) {
    UIGame& screen = Screen();
    BuffBase* first = Report(ECharactorType::Enemy, Loose("Weak", 1, 1));
    BuffBase* second = Report(ECharactorType::Enemy, Loose("Fragile", 1, 1));
    BuffCell* freed = screen.enemyBuffDict.at(first->UID());
    const size_t slot = freed->GetNode().SiblingIndex();
    // Fixes the starting order: without it, the final check would not show that the new icon
    // stands before the remaining one.
    ASSERT_LT(slot, screen.enemyBuffDict.at(second->UID())->GetNode().SiblingIndex());
    // Removes only the icon from the screen. The buff itself still exists and is given back at the
    // end with the others.
    screen.ReleaseBuff(ECharactorType::Enemy, first->UID());
    BuffBase* third = Report(ECharactorType::Enemy, Loose("HarmMore", 1, 1));
    ASSERT_EQ(screen.enemyBuffDict.at(third->UID()), freed);
    EXPECT_EQ(freed->GetNode().SiblingIndex(), slot) << "the new icon shows before the one that stayed";
    for (BuffBase* buff : {first, second, third}) Model::Instance().Buff().ReleaseBuff(buff);
}

/// A buff icon's size in a row with room, as the combatant panel lays them out.
constexpr eng::Vec2 FullIcon{52, 52};

// Fills the row to 20 icons and then thins it to 4: the icons must shrink to fit and return to
// full size afterwards.
TEST_F(UIGameTest, ACrowdedRowKeepsEveryIconInsideItAndLoosensAgain) {
    UIGame& screen = Screen();
    const eng::RectTransform& row = *eng::RectTransform::Of(*screen.enemyPanel->transBuff);
    // Reduces the four world corners to the lower left and the upper right one, which is enough to
    // compare upright rectangles.
    auto corners = [](const eng::RectTransform& rect) {
        eng::Vec3 c[4];
        rect.WorldCorners(c);
        return std::pair{c[0], c[2]};
    };
    // Keeps the buffs in the order they were added. Equal buffs still get an icon each, as the
    // icons are kept by UID, so the loop reaches 20 with one kind of buff.
    std::vector<BuffBase*> held;
    while (screen.enemyBuffDict.size() < 20) held.push_back(Report(ECharactorType::Enemy, Loose("Weak", 1, 1)));
    engine->RunFrames(2);
    const auto [low, high] = corners(row);
    const eng::Node* counters = screen.GetNode().Find("Counters");
    ASSERT_NE(counters, nullptr);
    // A tenth of a world unit, ten canvas pixels: lines that touch the counters read as one.
    EXPECT_GT(low.y, corners(*eng::RectTransform::Of(*counters)).second.y + 0.1f) << "the row keeps clear of the counters";
    for (const auto& [uid, cell] : screen.enemyBuffDict) {
        const auto [from, to] = corners(*eng::RectTransform::Of(cell->GetNode()));
        // The 0.01 on each side allows for rounding in the world positions, so an icon that
        // exactly touches the edge passes.
        EXPECT_TRUE(from.x >= low.x - 0.01f && from.y >= low.y - 0.01f && to.x <= high.x + 0.01f && to.y <= high.y + 0.01f)
            << "icon " << uid << " spills out of its row";
    }
    // Takes away only icons this test added, newest first, so the enemy must have opened the
    // battle with no more than 4 of its own.
    while (screen.enemyBuffDict.size() > 4) {
        // The icon goes before the buff is given back, since the UID has to be read from a buff
        // that is still held.
        screen.ReleaseBuff(ECharactorType::Enemy, held.back()->UID());
        Model::Instance().Buff().ReleaseBuff(held.back());
        held.pop_back();
    }
    // The row is laid out again over the next frames; the sizes read straight after the removal
    // could still be the small ones.
    engine->RunFrames(2);
    for (const auto& [uid, cell] : screen.enemyBuffDict)
        EXPECT_EQ(eng::RectTransform::Of(cell->GetNode())->Size(), FullIcon) << "a row with room has its full icons back";
    for (BuffBase* buff : held) Model::Instance().Buff().ReleaseBuff(buff);
}

TEST_F(UIGameTest, AnEquipmentIconFliesFromTheWorldsOriginIntoItsSlot) {
    UIGame& screen = Screen();
    BuffBase* buff = Report(ECharactorType::Enemy, Loose("Weak", 1, 1));
    ASSERT_TRUE(screen.enemyBuffDict.contains(buff->UID()));
    BuffCell& cell = *screen.enemyBuffDict.at(buff->UID());
    engine->RunFrames(2);
    // The resting place is noted before the flight starts, as the flight moves this same node.
    const eng::Vec3 slot = cell.objAnim->Position();
    cell.ShowEquipBuff();
    EXPECT_FALSE(cell.objAnim->ActiveSelf()) << "hidden for the frame that places it";
    engine->RunFrames(2);
    EXPECT_TRUE(cell.objAnim->ActiveSelf());
    // The flight begins at y = 0, so the whole way is as long as the slot's own distance from 0.
    // More than 80 percent of it left after two frames means that the icon has hardly moved yet.
    const float left = std::abs(cell.objAnim->Position().y - slot.y);
    EXPECT_GT(left, std::abs(slot.y) * 0.8f) << "it starts near the middle of the screen";
    // Turns the flight's seconds into frames at 60 per second, with two more for the frame that
    // places the icon and for rounding. After that it must rest exactly in its slot.
    engine->RunFrames(int(BuffCell::FlySeconds * 60) + 2);
    EXPECT_FLOAT_EQ(cell.objAnim->Position().y, slot.y);
    EXPECT_FLOAT_EQ(cell.objAnim->Position().x, slot.x);
    Model::Instance().Buff().ReleaseBuff(buff);
}

// The enemy's row is filled first on purpose: a finished achievement would hide whether the
// enemy's icons had counted.
TEST_F(UIGameTest, TheTenthIconOfThePlayerAloneFinishesTheCrowdedRow) {
    UIGame& screen = Screen();
    AchievementManager& achievements = AchievementManager::Instance();
    const char* stems[] = {"Weak", "Fragile", "HarmMore", "ExtraHarm", "ShieldBonus", "Iron", "SelfCure", "Thorns", "TempAttack", "Muscle"};
    for (const char* stem : stems) Report(ECharactorType::Enemy, Loose(stem, 1, 1));
    EXPECT_GE(screen.enemyBuffDict.size(), 10u);
    EXPECT_FALSE(achievements.GetFinishState(AchievementId::CrowdedBuffs)) << "the enemy's row counts for nothing";
    for (const char* stem : stems) {
        Report(ECharactorType::Player, Loose(stem, 1, 1));
        // Compared after each new icon, so finishing one icon too early fails as well as finishing
        // too late. The row's real size is used because the player may start with icons.
        EXPECT_EQ(achievements.GetFinishState(AchievementId::CrowdedBuffs),
                  screen.playerBuffDict.size() >= UIGame::CrowdedBuffIcons)
            << screen.playerBuffDict.size() << " icons";
    }
    // Makes sure that the limit was reached at all; otherwise the loop could pass with both sides
    // false throughout.
    EXPECT_TRUE(achievements.GetFinishState(AchievementId::CrowdedBuffs));
}

// Each refusal is set up with the other conditions met, so the toast names the one thing that is
// wrong. The draw that succeeds in between shows that the same button works once nothing stands in
// its way.
TEST_F(UIGameTest, TheDrawButtonRefusesAFullHandAndTooLittleEnergyWithoutSpending) {
    UIGame& screen = Screen();
    LinkGame& board = Board();
    // Asks for a whole hand even if cards were already dealt; the next line holds the result to
    // exactly the limit.
    Cards().AddChooseCard(GameConst::BattlePickCount);
    ASSERT_EQ(int(Cards().ChooseCardList.size()), GameConst::BattlePickCount);
    // Exactly the price is available, so the full hand is the only reason left to refuse.
    board.SetLinkEnergy(board.PickPoint());
    screen.OnPick_Clicked();
    EXPECT_EQ(Toast(), LanguageModel::GetLanguage(UIGame::HandFull));
    EXPECT_EQ(board.LinkEnergy(), board.PickPoint()) << "a refused draw costs nothing";
    WaitToastGone();

    // One card leaves the hand; with one link energy short the draw is refused for the energy.
    Cards().ConfirmChooseCard(Cards().ChooseCardList.back());
    // One below the price is the nearest value that must fail, and the next press with the exact
    // price must pass.
    board.SetLinkEnergy(board.PickPoint() - 1);
    screen.OnPick_Clicked();
    EXPECT_EQ(Toast(), LanguageModel::GetLanguage(UIGame::LinkEnergyShort));
    EXPECT_EQ(int(Cards().ChooseCardList.size()), GameConst::BattlePickCount - 1);
    WaitToastGone();

    board.SetLinkEnergy(board.PickPoint());
    screen.OnPick_Clicked();
    EXPECT_EQ(Toast(), "");
    // The exact price was paid, so nothing is left, and the hand is full again with the one card
    // drawn.
    EXPECT_EQ(board.LinkEnergy(), 0);
    EXPECT_EQ(int(Cards().ChooseCardList.size()), GameConst::BattlePickCount);

    // A free slot with both piles empty: nothing to draw, and nothing paid.
    Cards().ConfirmChooseCard(Cards().ChooseCardList.back());
    // Both piles have to be emptied, as cards left in either would give the draw something to work
    // with. Exchange keeps the old contents for putting them back.
    const CardList prepare = std::exchange(Cards().PrepareCardList, {});
    const CardList drop = std::exchange(Cards().DropCardList, {});
    board.SetLinkEnergy(board.PickPoint());
    screen.OnPick_Clicked();
    EXPECT_EQ(Toast(), LanguageModel::GetLanguage(UIGame::NothingToDraw));
    EXPECT_EQ(board.LinkEnergy(), board.PickPoint());
    // The battle goes on until the fixture ends it, so the piles get their cards back.
    Cards().PrepareCardList = prepare;
    Cards().DropCardList = drop;
}

TEST_F(UIGameTest, EndTurnActsOnlyWhileTheTurnIsEnabled) {
    UIGame& screen = Screen();
    // Only the screen's flag is cleared while the controller would still allow the end of the
    // turn, so it is the button's own check that stops the press.
    screen.turnEnable = false;
    screen.OnBtnEndTurn_Clicked();
    engine->RunFrames(2);
    EXPECT_TRUE(BattleController::Instance().CanEndTurn()) << "the turn is still open";
    screen.turnEnable = true;
    screen.OnBtnEndTurn_Clicked();
    // The controller closes the turn within the click, while the screen's flag is checked only
    // after two more frames, once the event has reached it.
    EXPECT_FALSE(BattleController::Instance().CanEndTurn());
    engine->RunFrames(2);
    EXPECT_FALSE(screen.turnEnable) << "the turn's end reached the screen";
}

/// The pile's list window, which is not part of this screen.
class StandInCardList : public UIBoxBase {};

TEST_F(UIGameTest, EachPileButtonChoosesItsPileOrSaysItIsEmpty) {
    // Gives the list window a class and a template of its own, so that a press on a filled pile
    // can open it without the real list being built.
    UIManager::RegisterWindow<StandInCardList>("StandInCardList");
    eng::Templates::Instance().AddText(std::string(WinName::CardList), R"(<Window script="StandInCardList"/>)");
    CardPickManager& cards = Cards();
    ASSERT_FALSE(cards.PrepareCardList.empty());
    // Taken out before the loop empties the piles, so that each pile in turn can be filled with a
    // real card.
    const CardRef card = cards.PrepareCardList.front();
    const struct {
        const char* Button;
        // Points at the manager's own list, because the button reads that list and a copy would
        // not change what it sees.
        CardList* Pile;
        ECardCellShowType Type;
        int EmptyText;
    } piles[] = {
        {"Piles/Prepare", &cards.PrepareCardList, ECardCellShowType::Prepare, UIGame::PrepareEmpty},
        {"Piles/Drop", &cards.DropCardList, ECardCellShowType::Drop, UIGame::DropEmpty},
        {"Piles/Destroy", &cards.DestroyCardList, ECardCellShowType::Destroy, UIGame::DestroyEmpty},
    };
    for (const auto& pile : piles) {
        const CardList held = std::exchange(*pile.Pile, {});
        // Change belongs to none of the three piles, so finding it again after the press proves
        // that an empty pile chose nothing.
        cards.SetCardCellShowType(ECardCellShowType::Change);
        Tap(WinName::Game, pile.Button);
        EXPECT_EQ(Toast(), LanguageModel::GetLanguage(pile.EmptyText)) << pile.Button;
        EXPECT_EQ(cards.CardCellShowType(), ECardCellShowType::Change) << pile.Button;
        WaitToastGone();
        *pile.Pile = {card};
        Tap(WinName::Game, pile.Button);
        EXPECT_EQ(cards.CardCellShowType(), pile.Type) << pile.Button;
        EXPECT_EQ(Toast(), "") << pile.Button;
        *pile.Pile = held;
        // An open list would cover the screen and take the next pile's tap.
        UIManager::Instance().Close(WinName::CardList);
    }
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(UIGameTest, AnEmptyPileShowsItsToastAndOpensNoList) {
    // Relies on a fresh battle having no destroyed cards; the assertion says so before the toast
    // is judged.
    ASSERT_TRUE(Cards().DestroyCardList.empty());
    Tap(WinName::Game, "Piles/Destroy");
    EXPECT_EQ(Toast(), LanguageModel::GetLanguage(UIGame::DestroyEmpty));
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::CardList));
}

TEST_F(UIGameTest, TheHandShowsItsCardsInSlotOrderAndAPlayedSlotGoesLast) {
    UIGame& screen = Screen();
    CardList& hand = Cards().ChooseCardList;
    while (hand.size() > 2) Cards().ConfirmChooseCard(hand.back());
    // Tops up a hand that was shorter than two: with one card it adds 2 - 1 = 1, with two it adds
    // none. The hand is then two cards whatever was dealt.
    Cards().AddChooseCard(2 - int(hand.size()));
    ASSERT_EQ(hand.size(), 2u);
    ASSERT_EQ(screen.cardCellList.size(), 3u);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(screen.cardCellList[i]->Data(), hand[i]) << i;
    EXPECT_FALSE(screen.cardCellList[2]->GetNode().ActiveSelf()) << "a hand of two hides the third cell";

    CardSimpleCell* played = screen.cardCellList[0];
    // Tells the screen that slot 0 was played without playing a card, so only the reordering of
    // the cells is tested.
    screen.OnCardUse(0);
    EXPECT_EQ(screen.cardCellList.back(), played);
    for (size_t i = 0; i < screen.cardCellList.size(); ++i)
        EXPECT_EQ(screen.cardCellList[i]->GetNode().SiblingIndex(), i) << "list order is sibling order";
}

// The screen's own cells, not a copy of its wiring: the grey look follows the destroyed blocks,
// a card dragged past its line plays and its cell goes last, and the turn's end discards the rest.
TEST_F(UIGameTest, TheScreensHandCellsFollowTheBlocksPlayAndDiscard) {
    UIGame& screen = Screen();
    CardList& hand = Cards().ChooseCardList;
    // The list is changed directly, which tells nobody. The event dispatched after the refill is
    // what makes the cells take the new cards.
    hand.clear();
    for (int id : {101, 201}) hand.push_back(std::make_shared<CardData>(Model::Instance().Card().CollectCardData(id, 1)));
    EventManager::Instance().Dispatch(EventName::OnChooseCardChange);
    CardSimpleCell& strike = *screen.cardCellList[0];
    CardSimpleCell& guard = *screen.cardCellList[1];
    auto alpha = [](const CardSimpleCell& cell) { return cell.canvasGroup->Alpha(); };
    // Two destroyed blocks are one short for both cards and grey the first; with 6 both are lit.
    // Playing the first brings the count from 6 to 3, which still pays for the second, and setting
    // it to 2 greys that one too.
    Board().SetDestroyCount(2);
    EXPECT_FLOAT_EQ(alpha(strike), CardSimpleCell::UnpaidAlpha);
    Board().SetDestroyCount(6);
    EXPECT_FLOAT_EQ(alpha(strike), 1.0f);
    EXPECT_FLOAT_EQ(alpha(guard), 1.0f);

    // Up past the line with the pointer, in steps, as a finger drags.
    eng::Node* grip = strike.transCell->Find("Face/Catcher");
    ASSERT_NE(grip, nullptr);
    auto send = FingerOn(*grip);
    send(eng::PointerEvent::Kind::Down, 0);
    // The rising distances give the drag several moves to follow; a single jump would not test the
    // path a finger takes.
    for (float up : {80.f, 160.f, 260.f}) send(eng::PointerEvent::Kind::Move, up);
    send(eng::PointerEvent::Kind::Up, 260);
    ASSERT_EQ(hand.size(), 1u);
    EXPECT_EQ(Board().DestroyCount(), 3);
    EXPECT_EQ(screen.cardCellList.back(), &strike) << "the played cell goes last";
    EXPECT_EQ(screen.cardCellList[0], &guard);
    EXPECT_FLOAT_EQ(alpha(guard), 1.0f);
    Board().SetDestroyCount(2);
    EXPECT_FLOAT_EQ(alpha(guard), CardSimpleCell::UnpaidAlpha);

    // Playing a card may close the turn for a while, and the end-turn press needs it open again.
    ASSERT_TRUE(engine->RunUntil([] { return BattleController::Instance().CanEndTurn(); }, OpenFrames));
    screen.OnBtnEndTurn_Clicked();
    engine->Step();
    // The data goes at once while the node stays visible for the falling animation, so an active
    // cell without a card is a valid state here.
    EXPECT_EQ(guard.Data(), nullptr) << "the discard forgets the card";
    EXPECT_TRUE(guard.GetNode().ActiveSelf());
    // The drop's length in frames at 60 per second, plus one so that the hiding at its end has
    // run.
    engine->RunFrames(int(CardSimpleCell::DropSeconds * 60) + 1);
    EXPECT_FALSE(guard.GetNode().ActiveSelf());
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(UIGameTest, TheIntentionHelpPausesTheBattleUntilItsBoxIsConfirmed) {
    AIManager& ai = AIManager::Instance();
    ASSERT_NE(ai.CurIntention, nullptr);
    const EIntentionGroupType shown = ai.CurIntention->GroupType;
    // The kind is overwritten to get a known help text whatever the enemy had planned. The text's
    // number is the first help text plus the kind's value.
    ai.CurIntention->GroupType = EIntentionGroupType::Poison;
    Tap(WinName::Game, "Intent");
    ASSERT_TRUE(Reach(WinName::MessageBox));
    EXPECT_TRUE(Battle().BattlePause());
    const MessageBoxRequest& box = Model::Instance().MessageBox().Current();
    EXPECT_EQ(box.TxTitle, LanguageModel::GetLanguage(UIGame::IntentHelpTitle));
    EXPECT_EQ(box.TxContent, LanguageModel::GetLanguage(UIGame::IntentHelpFirst + int(EIntentionGroupType::Poison)));
    // Neither close nor cancel is offered, so confirming is the one button left to end the pause.
    EXPECT_FALSE(box.IsCloseBtnShow || box.IsCancelBtnShow);
    Tap(WinName::MessageBox, "Panel/Buttons/objConfirm");
    EXPECT_FALSE(Battle().BattlePause());
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::MessageBox));

    // A kind past the last has the one text for every unknown intention.
    ai.CurIntention->GroupType = EIntentionGroupType(13);
    Tap(WinName::Game, "Intent");
    ASSERT_TRUE(Reach(WinName::MessageBox));
    EXPECT_EQ(Model::Instance().MessageBox().Current().TxContent, LanguageModel::GetLanguage(UIGame::IntentHelpOther));
    Tap(WinName::MessageBox, "Panel/Buttons/objConfirm");
    EXPECT_FALSE(Battle().BattlePause());
    // The intention belongs to the AI manager and not to the test, so its own kind is put back.
    ai.CurIntention->GroupType = shown;
}

}  // namespace
}  // namespace game::testing
