/*
 * Plays cards from a three-cell hand in a real battle and checks both what the cells show and what
 * the battle records. A test deals known cards, sets the count of destroyed blocks where cost
 * matters, then drags, taps, discards or opens the choice window, and reads back the raised
 * events, the hand, the count and the hero's health. Some drags call the cell directly, for an
 * exact release height; others inject pointer events, to cover the hit area too. A Listener hears
 * only what happens while it lives, so it is created just before the action under test.
 */
#include "engine/animation/Animator.h"
#include "engine/widgets/DragEvents.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/GameWindows.h"
#include "ui/HandCellsFixture.h"
#include "shell/config/GameConst.h"
#include "shell/config/LanguageModel.h"
#include "ui/cards/CardCell.h"
#include "ui/battle/UICardChoose.h"
#include "ui/cards/UICardDesc.h"

namespace game::testing {
namespace {

/// Hears the plays and the refusals the hand raises.
struct Listener {
    std::vector<std::pair<int, int>> plays;  // unique id, level
    int refusals = 0;
    void OnExcute(const EventArg& arg) { plays.emplace_back(arg.Get<int>(1), arg.Get<int>(2)); }
    void OnRefused(const EventArg&) { ++refusals; }
    // The events are bound to this object's address, so a Listener must stay where it was built.
    // One made inside a loop starts again from zero for each case.
    Listener() {
        EventManager::Instance().Binding(EventName::OnExcuteCard, this, &Listener::OnExcute);
        EventManager::Instance().Binding(EventName::OnCardCostNotEnough, this, &Listener::OnRefused);
    }
    // Without this the event manager would go on calling a destroyed object in the next case.
    ~Listener() {
        EventManager::Instance().Unbinding(EventName::OnExcuteCard, this, &Listener::OnExcute);
        EventManager::Instance().Unbinding(EventName::OnCardCostNotEnough, this, &Listener::OnRefused);
    }
};

// Returns the first text found under the toast, or an empty string when the toast is missing or
// hidden. The inactive check matters because a window that can be found need not be on the screen.
std::string ToastText() {
    UIBoxBase* toast = UIManager::Instance().FindWindow(WinName::Toast);
    if (!toast || !toast->GetNode().ActiveInHierarchy()) return {};
    std::vector<eng::Text*> texts;
    toast->GetNode().GetComponentsInChildren(texts);
    return texts.empty() ? std::string() : texts.front()->GetText();
}

TEST_F(HandCellsTest, ACardPlaysOnlyWhenLetGoStrictlyAboveTheLine) {
    struct Case {
        float y;
        bool played;
    };
    // The line is at 200 and belongs to the side that does not play: 200.5 plays, 200.0 comes
    // back, and so does a card pulled below its slot.
    for (const Case& c : {Case{200.5f, true}, Case{200.0f, false}, Case{-40.0f, false}}) {
        SCOPED_TRACE(::testing::Message() << "let go at " << c.y);
        const std::vector<CardRef> dealt = Deal({{StrikeId, 1}, {GuardId, 1}});
        // Exactly the strike's cost, so a play leaves 0 and a return leaves 3, and cost is never
        // what stops a play here.
        SetDestroyed(3);
        Listener heard;
        // Kept as a reference because a play reorders host->cells, after which Cell(0) is another
        // cell.
        CardSimpleCell& cell = Cell(0);
        DragAndLetGo(cell, c.y);
        EXPECT_EQ(heard.plays.size(), c.played ? 1u : 0u);
        // Letting go below the line is a change of mind, not a refusal, so no event is raised.
        EXPECT_EQ(heard.refusals, 0);
        if (c.played) {
            EXPECT_EQ(heard.plays[0].first, dealt[0]->UID);
            EXPECT_EQ(Destroyed(), 0);
            EXPECT_EQ(Hand().size(), 1u);
            EXPECT_FALSE(cell.GetNode().ActiveSelf());
            // The played cell is emptied and put back at rest at once, since the same cell will
            // show a later card.
            EXPECT_EQ(cell.Data(), nullptr);
            EXPECT_FALSE(cell.Draging());
            EXPECT_FLOAT_EQ(LocalY(cell), 0);
            EXPECT_EQ(host->plays, std::vector<int>{0});
            EXPECT_EQ(host->cells.back(), &cell) << "the played cell goes to the last slot";
            EXPECT_EQ(cell.GetNode().SiblingIndex(), 2u);
            // Let the card's play end before the next case.
            ASSERT_TRUE(engine->RunUntil([] { return BattleController::Instance().CanEndTurn(); }, 5 * FramesPerSecond));
            // Unlike the Listener, the host lives through all the cases, so its record has to be
            // cleared by hand.
            host->plays.clear();
        } else {
            EXPECT_EQ(Destroyed(), 3);
            EXPECT_EQ(Hand().size(), 2u);
            EXPECT_TRUE(cell.Draging()) << "the return move keeps the drag";
            // DragAndLetGo steps no frame, so the count starts at the release. The drag must still
            // hold one frame before the return move ends and be over on the very next step.
            engine->RunFrames(int(CardSimpleCell::ReturnSeconds * FramesPerSecond) - 1);
            EXPECT_TRUE(cell.Draging());
            engine->Step();
            EXPECT_FALSE(cell.Draging());
            EXPECT_FLOAT_EQ(LocalY(cell), 0);
        }
    }
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(HandCellsTest, ThePointerDragsTheCardThroughItsCatcher) {
    const std::vector<CardRef> dealt = Deal({{StrikeId, 1}, {GuardId, 1}, {SparkId, 1}});
    SetDestroyed(3);
    Listener heard;
    CardSimpleCell& cell = Cell(1);
    eng::Node* grip = cell.transCell->Find("Face/Catcher");
    ASSERT_NE(grip, nullptr);
    // FingerOn reads the grip's middle once, here, so every height sent later is measured from the
    // resting place, even though the grip moves with the card.
    auto send = FingerOn(*grip);

    // The held card grows a little, and past the line it lifts further and glows; it shows
    // only while letting go would play it.
    auto expectLift = [&](bool lifted, float scale, const char* where) {
        EXPECT_EQ(cell.Lifted(), lifted) << where;
        EXPECT_EQ(cell.objLift->ActiveSelf(), lifted) << where;
        EXPECT_FLOAT_EQ(cell.transCell->LocalScale().x, scale) << where;
    };

    // Let go below the line it comes back; above it, it plays.
    send(eng::PointerEvent::Kind::Down, 0);
    // All three heights stay under the line at 200, so the card follows the finger without
    // lifting.
    for (float up : {60.f, 120.f, 180.f}) send(eng::PointerEvent::Kind::Move, up);
    EXPECT_TRUE(cell.Draging());
    // The tolerance of one unit allows for rounding in the conversion between window and canvas
    // positions.
    EXPECT_NEAR(LocalY(cell), 180, 1) << "the card follows the pointer";
    expectLift(false, CardSimpleCell::HeldScale, "held below the line");
    send(eng::PointerEvent::Kind::Up, 180);
    EXPECT_TRUE(heard.plays.empty());
    engine->RunFrames(int(CardSimpleCell::ReturnSeconds * FramesPerSecond) + 1);
    EXPECT_FALSE(cell.Draging());
    expectLift(false, 1, "back in its slot");

    send(eng::PointerEvent::Kind::Down, 0);
    // From 100 to 220 the finger crosses the line, and the move to 150 crosses it again. The lift
    // is thus decided anew on each move and is not kept once reached.
    for (float up : {100.f, 220.f}) send(eng::PointerEvent::Kind::Move, up);
    expectLift(true, CardSimpleCell::LiftedScale, "past the line");
    send(eng::PointerEvent::Kind::Move, 150);
    expectLift(false, CardSimpleCell::HeldScale, "brought back below it");
    send(eng::PointerEvent::Kind::Move, 220);
    send(eng::PointerEvent::Kind::Up, 220);
    ASSERT_EQ(heard.plays.size(), 1u);
    EXPECT_EQ(heard.plays[0].first, dealt[1]->UID);
    EXPECT_EQ(host->plays, std::vector<int>{1}) << "the screen hears the cell's sibling index";
    // The card was let go while lifted, so the play itself has to clear the glow and put the scale
    // back to 1.
    expectLift(false, 1, "played");
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(HandCellsTest, TheFaceAndTheCostFollowTheCardAndTheDestroyedBlocks) {
    // `point` and `mark` are the texts expected on the face, `badge` tells whether the cost badge
    // is shown, and `payable` whether the blocks cover the cost.
    struct Case {
        int id, level, destroyed;
        const char* point;
        bool badge, payable;
        const char* mark;
    };
    // A strike costs 3, so 3 blocks pay and 2 do not. One block pays for the upgraded spark, which
    // costs 1, but not for the plain one, which costs 2. The free card shows no badge and counts
    // as not payable even with 5 blocks.
    for (const Case& c : {Case{StrikeId, 1, 3, "3", true, true, ""}, Case{StrikeId, 1, 2, "3", true, false, ""},
                          Case{SparkId, 2, 1, "1", true, true, "+"}, Case{SparkId, 1, 1, "2", true, false, ""},
                          Case{FreeId, 1, 5, "0", false, false, ""}}) {
        SCOPED_TRACE(::testing::Message() << "card " << c.id << " level " << c.level << " with " << c.destroyed);
        Deal({{c.id, c.level}});
        SetDestroyed(c.destroyed);
        CardSimpleCell& cell = Cell(0);
        const CardConfig& row = *ConfigManager::Instance().Card.Find(c.id);
        EXPECT_EQ(cell.txPoint->GetText(), c.point);
        EXPECT_EQ(cell.objPoint->ActiveSelf(), c.badge);
        EXPECT_EQ(cell.txLevel->GetText(), c.mark);
        EXPECT_EQ(cell.txName->GetText(), row.Name());
        EXPECT_EQ(cell.imgBg->Sprite().Path(), "Card/" + row.CardBg());
        EXPECT_EQ(cell.imgIcon->Sprite().Path(), "CardIcon/" + row.Icon);
        EXPECT_EQ(cell.imgRare->Sprite().Path(), std::string("Card/") + card_face::SmallBorderSprite(row.Rare));
        EXPECT_EQ(cell.CostEnable(), c.payable);
        EXPECT_FLOAT_EQ(Alpha(cell), c.payable ? 1.0f : CardSimpleCell::UnpaidAlpha);
        // The hand has one card, so the host hides the cells beyond it.
        EXPECT_FALSE(Cell(1).GetNode().ActiveSelf());
    }

    // Three payable cards; paying for the first leaves nothing for the others.
    Deal({{StrikeId, 1}, {GuardId, 1}, {SparkId, 1}});
    // The costs are 3, 3 and 2, so 3 blocks cover any one card but not two. All three look payable
    // until one is played.
    SetDestroyed(3);
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Alpha(Cell(i)), 1.0f) << i;
    DragAndLetGo(Cell(0), 400);
    EXPECT_EQ(Destroyed(), 0);
    // The played card has left the hand and its cell has moved to the end, so the two cards that
    // remain are in cells 0 and 1.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(Cell(i).GetNode().ActiveSelf());
        EXPECT_FALSE(Cell(i).CostEnable());
        EXPECT_FLOAT_EQ(Alpha(Cell(i)), CardSimpleCell::UnpaidAlpha) << i;
    }
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(HandCellsTest, ACardTheBlocksDoNotPayForIsRefusedAndComesBack) {
    struct Case {
        int id, destroyed;
        std::string toast;
    };
    // A free card is never played from the hand; its refusal says so rather than "0 − 2 more".
    for (const Case& c : {Case{StrikeId, 1, LanguageModel::GetLanguage(CardSimpleCell::ShortfallText, 2)},
                          Case{FreeId, 2, LanguageModel::GetLanguage(CardSimpleCell::NotPlayableText)}}) {
        SCOPED_TRACE(::testing::Message() << "card " << c.id);
        // A notice asked for while a toast is open is dropped, so one left from the previous case
        // would hide this case's text.
        UIManager::Instance().Close(WinName::Toast);
        engine->RunFrames(2);
        Deal({{c.id, 1}});
        SetDestroyed(c.destroyed);
        Listener heard;
        CardSimpleCell& cell = Cell(0);
        cell.OnDragBegin(PointAt(cell, 0));
        cell.OnDragMove(PointAt(cell, 600));
        EXPECT_FALSE(cell.Lifted()) << "past the line, but letting go would not play it";
        cell.OnDragEnd(PointAt(cell, 600));
        EXPECT_TRUE(heard.plays.empty());
        EXPECT_EQ(heard.refusals, 1);
        EXPECT_EQ(Hand().size(), 1u);
        EXPECT_EQ(Destroyed(), c.destroyed);
        ASSERT_TRUE(Reach(WinName::Toast));
        EXPECT_EQ(ToastText(), c.toast);
        // If the language table lacked the text, both sides of the comparison above could be empty
        // and still match.
        EXPECT_FALSE(c.toast.empty());
        EXPECT_TRUE(cell.Draging());
        engine->RunFrames(int(CardSimpleCell::ReturnSeconds * FramesPerSecond) + 1);
        EXPECT_FALSE(cell.Draging());
        EXPECT_FLOAT_EQ(LocalY(cell), 0);
    }
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(HandCellsTest, RefillingWithTheCardShownChangesNothing) {
    const std::vector<CardRef> dealt = Deal({{StrikeId, 1}});
    CardSimpleCell& cell = Cell(0);
    eng::Node& moving = cell.anim->GetNode();
    // The name and the scale are set to values the cell would not choose itself, so any refill or
    // show animation would overwrite them and be noticed.
    cell.txName->SetText("as left");
    moving.SetLocalScale({0.5f, 0.5f, 1});
    cell.SetData(dealt[0]);
    EXPECT_EQ(cell.txName->GetText(), "as left");
    EXPECT_FLOAT_EQ(moving.LocalScale().x, 0.5f) << "no show animation";

    // Another copy of the same card is a new card.
    cell.SetData(std::make_shared<CardData>(Model::Instance().Card().CollectCardData(StrikeId, 1)));
    // The copy has the same card id and level, yet the name is written again and the scale
    // restored, so a cell does not treat two cards as one because those agree.
    EXPECT_EQ(cell.txName->GetText(), ConfigManager::Instance().Card.Find(StrikeId)->Name());
    EXPECT_FLOAT_EQ(moving.LocalScale().x, 1.0f);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(HandCellsTest, ATapDescribesTheCardExceptDuringTheReturnMove) {
    const std::vector<CardRef> dealt = Deal({{StrikeId, 1}});
    SetDestroyed(3);
    CardSimpleCell& cell = Cell(0);
    // Let go at 100, under the line, which starts the return move that the next steps try to
    // disturb.
    DragAndLetGo(cell, 100);
    cell.OnTap();
    engine->RunFrames(5);
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::CardDesc)) << "a tap during the return move";

    // Nor does a second drag then move the card or let it go above the line.
    Listener heard;
    // No frame is stepped between this reading and the comparison, so the return move itself
    // cannot change the height.
    const float returning = LocalY(cell);
    // At 400 and with 3 blocks for a cost of 3, this drag would play the card if it were accepted.
    cell.OnDragBegin(PointAt(cell, 400));
    cell.OnDragMove(PointAt(cell, 400));
    EXPECT_FLOAT_EQ(LocalY(cell), returning);
    cell.OnDragEnd(PointAt(cell, 400));
    EXPECT_TRUE(heard.plays.empty());
    EXPECT_EQ(heard.refusals, 0);
    // Five frames of the return have already run, so a full return's worth more is enough to end
    // it.
    engine->RunFrames(int(CardSimpleCell::ReturnSeconds * FramesPerSecond));
    ASSERT_FALSE(cell.Draging());

    eng::Node* grip = cell.transCell->Find("Face/Catcher");
    ASSERT_NE(grip, nullptr);
    // A real press on the catcher, not a call to OnTap, so this also shows that a tap reaches the
    // cell once it is at rest.
    Down(*grip);
    Up(*grip);
    ASSERT_TRUE(Reach(WinName::CardDesc));
    auto* desc = static_cast<UICardDesc*>(UIManager::Instance().FindWindow(WinName::CardDesc));
    EXPECT_EQ(desc->ShownData()->UID, dealt[0]->UID);
    EXPECT_EQ(desc->DescType(), ECardDescType::Battle);
    EXPECT_TRUE(BattleGame::Instance()->BattlePause());
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(HandCellsTest, APreviewLeavesTheHandCardAtItsLevelAndCost) {
    const CardConfig& row = *ConfigManager::Instance().Card.Find(SparkId);
    // The test means something only while the upgrade is cheaper in the shipped table; with equal
    // costs a changed level could not be seen in the price.
    ASSERT_GT(row.Point, row.UpgradePoint);
    const std::vector<CardRef> dealt = Deal({{SparkId, 1}});
    CardSimpleCell& cell = Cell(0);
    cell.OnTap();
    ASSERT_TRUE(Reach(WinName::CardDesc));
    Tap(WinName::CardDesc, "Panel/Preview");
    Tap(WinName::CardDesc, "Panel/Card/Close");
    ASSERT_TRUE(engine->RunUntil([&] { return !Shown(WinName::CardDesc); }, ReachFrames));
    ASSERT_TRUE(BattleController::Instance().CanEndTurn());

    // One block short of the first level's cost: still grey, as the upgraded cost would pay.
    SetDestroyed(row.Point - 1);
    EXPECT_FALSE(cell.CostEnable());
    SetDestroyed(row.Point);
    Listener heard;
    DragAndLetGo(cell, 400);
    ASSERT_EQ(heard.plays.size(), 1u);
    // The level in the event must be 1: previewing the upgrade must not have raised the card in
    // the hand.
    EXPECT_EQ(heard.plays[0], (std::pair<int, int>{dealt[0]->UID, 1}));
    EXPECT_EQ(Destroyed(), 0) << "pays the first level's cost";
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(HandCellsTest, TheTurnsEndDiscardsTheHandAndANewHandShowsAtOnce) {
    // Health is read before the turn ends, so that the curse's damage can be checked as an exact
    // difference; acting twice would fail as surely as not acting.
    const int hp = BattleGame::Instance()->Player.Data()->Hp();
    Deal({{CurseId, 1}, {StrikeId, 1}});
    ASSERT_TRUE(BattleController::Instance().EndTurn());
    engine->Step();
    // Before the enemy's turn lands its blow.
    const int curse = ConfigManager::Instance().Card.Find(CurseId)->Value.at(0);
    EXPECT_EQ(BattleGame::Instance()->Player.Data()->Hp(), hp - curse) << "the curse acts once";
    for (size_t i = 0; i < 2; ++i) {
        // The cell lets go of its card as soon as the discard starts but stays active until the
        // animation is over, so an active cell may hold no card.
        EXPECT_EQ(Cell(i).Data(), nullptr) << "the discard forgets the card";
        EXPECT_TRUE(Cell(i).GetNode().ActiveSelf());
        EXPECT_EQ(Cell(i).anim->CurrentState(), "discard");
    }
    // One step was made after the turn ended, so this stops one frame short of the discard's end,
    // and the 2 frames that follow go just past it.
    engine->RunFrames(int(CardSimpleCell::DropSeconds * FramesPerSecond) - 2);
    EXPECT_TRUE(Cell(0).GetNode().ActiveSelf());
    engine->RunFrames(2);
    EXPECT_FALSE(Cell(0).GetNode().ActiveSelf());
    EXPECT_FALSE(Cell(1).GetNode().ActiveSelf());
    ASSERT_TRUE(engine->RunUntil([] { return BattleController::Instance().CanEndTurn(); }, 20 * FramesPerSecond));

    // A card held when the turn ends is discarded with the rest; letting it go refuses nothing.
    Deal({{StrikeId, 1}});
    Listener heard;
    // The cell is dropped in the middle of a drag, so the release finds no card and must neither
    // play nor refuse.
    Cell(0).OnDragBegin(PointAt(Cell(0), 100));
    Cell(0).Drop();
    Cell(0).OnDragEnd(PointAt(Cell(0), 100));
    EXPECT_EQ(heard.refusals, 0);
    EXPECT_TRUE(heard.plays.empty());

    // A discard cut short by a new hand: the cell shows its new card and stays.
    Deal({{StrikeId, 1}, {GuardId, 1}});
    // Drop is called directly, without ending the turn, so that the new hand can arrive while the
    // discard is still running.
    for (size_t i = 0; i < 2; ++i) Cell(i).Drop();
    engine->RunFrames(FramesPerSecond / 2);
    const std::vector<CardRef> next = Deal({{SparkId, 1}, {StrikeId, 1}});
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Cell(i).Data(), next[i]);
        // The new card must appear in its resting state and at full scale, with nothing left of
        // the discard.
        EXPECT_EQ(Cell(i).anim->CurrentState(), "idle");
        EXPECT_FLOAT_EQ(Cell(i).anim->GetNode().LocalScale().x, 1.0f);
    }
    // Runs on for a second so that a hide still pending from the cut discard would take effect and
    // be caught.
    engine->RunFrames(FramesPerSecond);
    for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(Cell(i).GetNode().ActiveSelf()) << i;
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(HandCellsTest, TheCardChoicePlaysTheChosenCardAndDropsTheRest) {
    const int hp = BattleGame::Instance()->Player.Data()->Hp();
    const std::vector<CardRef> dealt = Deal({{StrikeId, 1}, {CurseId, 1}, {SparkId, 2}});
    // Two blocks against costs of 3, 2 and 1: the strike is out of reach, while the curse and the
    // upgraded spark can be paid for. The table of faces below follows this order.
    SetDestroyed(2);
    UIManager::Instance().OpenPop(WinName::CardChoose);
    ASSERT_TRUE(Reach(WinName::CardChoose));
    auto& window = *static_cast<UICardChoose*>(UIManager::Instance().FindWindow(WinName::CardChoose));
    ASSERT_EQ(window.cardCellList.size(), 3u);
    EXPECT_TRUE(BattleGame::Instance()->BattlePause());
    struct Face {
        const char* point;
        bool affordable;
        const char* mark;
    };
    const Face shown[] = {{"3", false, ""}, {"2", true, ""}, {"1", true, "+"}};
    for (size_t i = 0; i < 3; ++i) {
        CardChooseCell& cell = *window.cardCellList[i];
        EXPECT_EQ(cell.Data(), dealt[i]);
        EXPECT_EQ(cell.txPoint->GetText(), shown[i].point);
        EXPECT_EQ(cell.txLevel->GetText(), shown[i].mark);
        EXPECT_FALSE(cell.txDesc->GetText().empty());
        // A card that cannot be paid for is marked by its button's sprite only; the button still
        // takes a press, which is then answered with a refusal.
        EXPECT_EQ(cell.imgBtnSelect->Sprite().Name, shown[i].affordable ? CardChooseCell::AffordableSprite
                                                                         : CardChooseCell::UnaffordableSprite);
    }

    // The card the blocks do not pay for is refused; the window stays.
    Listener heard;
    eng::Node* choose = window.cardCellList[0]->GetNode().Find("Choose");
    ASSERT_NE(choose, nullptr);
    Down(*choose);
    Up(*choose);
    EXPECT_TRUE(heard.plays.empty());
    EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::CardChoose));
    ASSERT_TRUE(Reach(WinName::Toast));
    // The strike costs 3 and there are 2 blocks, so the notice speaks of 1 more.
    EXPECT_EQ(ToastText(), LanguageModel::GetLanguage(CardSimpleCell::ShortfallText, 1));

    window.cardCellList[2]->OnBtnChoose_Clicked();
    engine->Step();
    ASSERT_EQ(heard.plays.size(), 1u);
    EXPECT_EQ(heard.plays[0].first, dealt[2]->UID);
    // The upgraded spark costs 1 of the 2 blocks.
    EXPECT_EQ(Destroyed(), 1);
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::CardChoose));
    EXPECT_EQ(Hand().size(), 2u) << "the dropped cards stay for the turn's end";
    // The played card must be absent here, while the curse, which was not chosen, still has to get
    // its drop step, as the loss of health below shows.
    const auto& toDrop = BattleController::Instance().ShownHand();
    EXPECT_EQ(std::find(toDrop.begin(), toDrop.end(), dealt[2]), toDrop.end())
        << "the chosen card was played and takes no drop step when the turn ends";
    ASSERT_TRUE(engine->RunUntil([] { return BattleController::Instance().CanEndTurn(); }, 5 * FramesPerSecond));
    const int curse = ConfigManager::Instance().Card.Find(CurseId)->Value.at(0);
    EXPECT_EQ(BattleGame::Instance()->Player.Data()->Hp(), hp - curse) << "the curse's drop step ran";
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(HandCellsTest, TheCardChoiceFillsTheHandAndSkippingDropsEveryCard) {
    const int hp = BattleGame::Instance()->Player.Data()->Hp();
    Deal({{CurseId, 1}});
    UIManager::Instance().OpenPop(WinName::CardChoose);
    ASSERT_TRUE(Reach(WinName::CardChoose));
    auto& window = *static_cast<UICardChoose*>(UIManager::Instance().FindWindow(WinName::CardChoose));
    // One card was dealt, so the window has to draw the rest itself before it can show a full
    // choice.
    EXPECT_EQ(Hand().size(), size_t(GameConst::BattlePickCount)) << "the window fills the hand";
    for (CardChooseCell* cell : window.cardCellList) EXPECT_TRUE(cell->GetNode().ActiveSelf());
    // Closed from outside, no card acts to end the pause, so the window does.
    UIManager::Instance().Close(WinName::CardChoose);
    ASSERT_TRUE(engine->RunUntil([&] { return !Shown(WinName::CardChoose); }, ReachFrames));
    EXPECT_FALSE(BattleGame::Instance()->BattlePause());
    // Opened a second time to show that the pause is taken again after the first closing released
    // it, and to leave a window for the skip.
    UIManager::Instance().OpenPop(WinName::CardChoose);
    ASSERT_TRUE(Reach(WinName::CardChoose));
    EXPECT_TRUE(BattleGame::Instance()->BattlePause());

    Listener heard;
    Tap(WinName::CardChoose, "Panel/Skip");
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::CardChoose));
    EXPECT_TRUE(heard.plays.empty());
    ASSERT_TRUE(engine->RunUntil([] { return BattleController::Instance().CanEndTurn(); }, 5 * FramesPerSecond));
    const int curse = ConfigManager::Instance().Card.Find(CurseId)->Value.at(0);
    // The curse's value is lost exactly once, so the earlier closing from outside dropped no card
    // and only the skip did.
    EXPECT_EQ(BattleGame::Instance()->Player.Data()->Hp(), hp - curse);
    EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace game::testing
