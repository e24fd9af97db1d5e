/*
 * Keeps a hand card's data, look and gesture in step. SetData fills the face and calls UpdateCost,
 * whose result sets the fade and decides what a release does. Awake routes the drag catcher's
 * events into the gesture methods; OnDragEnd then goes to Play, RefuseUnpaid or ReturnToSlot. Two
 * flags share the gesture: mHeld lasts while the pointer holds the card, mDraging until the card
 * has been played or its return move is over. Hide and Drop forget the card, so the steps that can
 * run afterwards test for it again.
 */
#include "ui/battle/CardSimpleCell.h"

#include "battle/BattleController.h"
#include "battle/BattleGame.h"
#include "battle/board/LinkGame.h"
#include "battle/deck/CardPickManager.h"
#include "cards/CardBase.h"
#include "cards/CardModel.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/tasks/Wait.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/DragEvents.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "shell/assets/SpriteManager.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/LanguageModel.h"
#include "shell/config/WinName.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "shell/windows/UIManager.h"
#include "ui/cards/CardCell.h"

#include <algorithm>

namespace game {

namespace {

/// The trigger of the discard clip.
constexpr std::string_view HideTrigger = "Hide";

void SetText(eng::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

/// Puts a canvas node at a local position, through its rectangle when it has one.
void PlaceLocal(eng::Node& node, eng::Vec2 local) {
    if (eng::RectTransform* rect = eng::RectTransform::Of(node)) {
        // Subtracting the anchor reference turns a local position into an anchored one: local (0,
        // 0) with a reference of (0, 80) is stored as (0, -80).
        const eng::Vec2 reference = rect->AnchorReference();
        rect->SetAnchoredPosition({local.x - reference.x, local.y - reference.y});
    } else {
        node.SetLocalPosition({local.x, local.y, 0});
    }
}

}  // namespace

const eng::BindTable<CardSimpleCell>& CardSimpleCell::Bindings() {
    static const auto table = eng::BindTable<CardSimpleCell>()
                                  .Field("canvasGroup", &CardSimpleCell::canvasGroup)
                                  .Field("txName", &CardSimpleCell::txName)
                                  .Field("txLevel", &CardSimpleCell::txLevel)
                                  .Field("txPoint", &CardSimpleCell::txPoint)
                                  .Field("imgBg", &CardSimpleCell::imgBg)
                                  .Field("imgRare", &CardSimpleCell::imgRare)
                                  .Field("imgIcon", &CardSimpleCell::imgIcon)
                                  .Field("objPoint", &CardSimpleCell::objPoint)
                                  .Field("transCell", &CardSimpleCell::transCell)
                                  .Field("objLift", &CardSimpleCell::objLift);
    return table;
}

void CardSimpleCell::Awake() {
    // The animator and the drag catcher are made after the binds, so they are looked up here.
    anim = GetNode().GetComponentInChildren<eng::Animator>(true);
    if (eng::DragEvents* drag = GetNode().GetComponentInChildren<eng::DragEvents>(true)) {
        // The callbacks hold a handle instead of `this`, so an event that arrives after the cell
        // is gone finds null and does nothing.
        const eng::Handle<CardSimpleCell> self = HandleAs<CardSimpleCell>();
        auto relay = [self](void (CardSimpleCell::*step)(const eng::DragPoint&)) {
            return [self, step](const eng::DragPoint& point) {
                if (CardSimpleCell* cell = self.Get()) (cell->*step)(point);
            };
        };
        drag->Began = relay(&CardSimpleCell::OnDragBegin);
        drag->Dragged = relay(&CardSimpleCell::OnDragMove);
        drag->Ended = relay(&CardSimpleCell::OnDragEnd);
        drag->Tapped = [self](const eng::DragPoint&) {
            if (CardSimpleCell* cell = self.Get()) cell->OnTap();
        };
    }
    // Without a bound moving part the whole cell follows the pointer, so the gesture code works
    // either way.
    if (!transCell) transCell = &GetNode();
}

void CardSimpleCell::OnDisable() {
    // A routine of the cell ends when the cell leaves the screen, and a return move cut short
    // must not leave the cell believing a drag still runs.
    mDropCoroutine.End();
    // Clearing this makes a release that arrives after the cell was disabled return early in
    // OnDragEnd.
    mHeld = false;
    ShowLift(false);
    if (!mDraging) return;
    if (transCell) {
        // The return tween is ended before the part is placed, or it could move it again. The drag
        // flag is cleared below instead of being left to the tween's completion, since a flag left
        // set would refuse later drags and taps.
        eng::Tween::KillAll(*transCell);
        PlaceLocal(*transCell, {0, 0});
        transCell->SetLocalScale({1, 1, 1});
    }
    mDraging = false;
}

void CardSimpleCell::SetData(const std::shared_ptr<CardData>& card) {
    if (!card) {
        Hide();
        return;
    }
    // Hide and Drop clear mCard, so the same card can be shown afresh after either of them.
    if (mCard && mCard->UID() == card->UID) return;
    const CardConfig* row = ConfigManager::Instance().Card.Find(card->ID);
    // This test comes before any member is changed, so a card without a row leaves the previous
    // card and its look in place.
    if (!row) {
        eng::Log::Error("hand card: card {} has no row in the card table", card->ID);
        return;
    }
    mCardData = card;
    mCard = Model::Instance().Card().CollectCard(card->ID, card->UID, card->Level);
    SpriteManager& sprites = SpriteManager::Instance();
    if (imgIcon) sprites.SetSprite(*imgIcon, card_face::IconAtlas, row->Icon);
    if (imgBg) sprites.SetSprite(*imgBg, card_face::CardAtlas, row->CardBg());
    SetText(txName, row->Name());
    SetText(txLevel, card_face::LevelMark(card->Level));
    if (imgRare) sprites.SetSprite(*imgRare, card_face::CardAtlas, card_face::SmallBorderSprite(row->Rare));
    const int cost = card_face::ShownPoint(*row, card->Level);
    SetText(txPoint, std::to_string(cost));
    // The badge is hidden at a cost of exactly 0, though its text is still written.
    if (objPoint) objPoint->SetActive(cost != 0);
    // Has to follow the assignment of mCard, from which Cost() takes the id and level.
    UpdateCost();
    Show();
}

int CardSimpleCell::Cost() const {
    // The -1 lies below the lowest payable cost of 1, so UpdateCost treats a missing card or row
    // as not playable without a separate case.
    if (!mCard) return -1;
    const CardConfig* row = ConfigManager::Instance().Card.Find(mCard->ID());
    return row ? card_face::ShownPoint(*row, mCard->Level()) : -1;
}

void CardSimpleCell::UpdateCost() {
    const LinkGame* board = LinkGame::Instance();
    const int cost = Cost();
    // A cost of 3 is paid from 3 destroyed blocks on, not by 2. Costs of 0 and -1 fail the `cost
    // >= 1` test however many blocks are gone, and without a board nothing is payable.
    mCostEnable = mCard && board && cost >= 1 && board->DestroyCount() >= cost;
    if (canvasGroup) canvasGroup->SetAlpha(mCostEnable ? 1.0f : UnpaidAlpha);
}

void CardSimpleCell::Show() {
    // A discard still waiting would otherwise call Hide() later and take the newly shown card off
    // the screen.
    mDropCoroutine.End();
    if (anim) {
        // The animator is reset before the part is placed, so that a discard clip cut short does
        // not leave its offset or scale on the new card.
        anim->Rebind();
        eng::Node& moving = anim->GetNode();
        PlaceLocal(moving, {0, 0});
        moving.SetLocalScale({1, 1, 1});
    }
    GetNode().SetActive(true);
}

void CardSimpleCell::Hide() {
    mCardData = nullptr;
    mCard = nullptr;
    GetNode().SetActive(false);
}

void CardSimpleCell::Drop() {
    // The first call clears mCard, so a second one during the discard returns here and does not
    // restart the clip or the wait.
    if (!mCard) return;
    // The card's own drop step (a curse acts) has already run in the battle controller when the
    // turn ended; this is only the look.
    mCardData = nullptr;
    mCard = nullptr;
    mCostEnable = false;
    ShowLift(false);
    if (anim) {
        anim->Rebind();
        anim->SetTrigger(HideTrigger);
    }
    mDropCoroutine.End();
    mDropCoroutine.Start(DropRoutine(), "hand card discard");
}

eng::Task<> CardSimpleCell::DropRoutine() {
    co_await eng::Seconds(DropSeconds);
    // Nothing may follow this call: it deactivates the cell, and OnDisable ends the very scope
    // this routine runs in.
    Hide();
}

// ---- the gesture ----

void CardSimpleCell::FollowPointer(const eng::DragPoint& point) {
    if (!transCell) return;
    const eng::Vec3 world{point.World.x, point.World.y, 0};
    if (eng::RectTransform* rect = eng::RectTransform::Of(*transCell)) rect->SetWorldPosition(world);
    else transCell->SetPosition(world);
    // The height is read after the move, so the glow matches the new position. At exactly 200 the
    // card is not lifted; at 201 with its cost paid it is, and the scale below becomes 1.3 instead
    // of 1.12.
    ShowLift(mCostEnable && transCell->LocalPosition().y > PlayLine);
    const float scale = mLifted ? LiftedScale : HeldScale;
    transCell->SetLocalScale({scale, scale, 1});
}

void CardSimpleCell::ShowLift(bool lifted) {
    mLifted = lifted;
    if (objLift) objLift->SetActive(lifted);
}

void CardSimpleCell::OnDragBegin(const eng::DragPoint& point) {
    const BattleGame* battle = BattleGame::Instance();
    // mDraging is still set during the return move, so a card on its way back cannot be picked up
    // until it has arrived.
    if (!battle || !battle->BattleEnable() || mDraging || !mCard) return;
    mDraging = true;
    mHeld = true;
    FollowPointer(point);
}

void CardSimpleCell::OnDragMove(const eng::DragPoint& point) {
    // A drag refused during the return move neither moves the card nor lets it go.
    if (mDraging && mHeld) FollowPointer(point);
}

void CardSimpleCell::OnDragEnd(const eng::DragPoint&) {
    if (!mDraging || !mHeld) return;
    mHeld = false;
    ShowLift(false);
    // The turn ended under the held card: it was discarded, so there is nothing to play or refuse.
    if (!mCard) {
        ReturnToSlot();
        return;
    }
    // The destroyed blocks are counted again at the release, since the result from before the drag
    // may be out of date.
    UpdateCost();
    if (!mCostEnable) {
        RefuseUnpaid();
        ReturnToSlot();
        return;
    }
    // Play() is tried only above the line; when it returns false the card is still in the cell and
    // goes back to its slot.
    if (transCell && transCell->LocalPosition().y > PlayLine && Play()) return;
    ReturnToSlot();
}

bool CardSimpleCell::Play() {
    const int handIndex = HandIndex();
    // A card that is no longer in the hand gives -1 and the controller is not asked. On either
    // failure the cell is left unchanged, so the caller can still send it back.
    if (handIndex < 0 || !BattleController::Instance().PlayCard(handIndex)) return false;
    // The sibling index is read before the callback runs, because the screen may reorder the cells
    // in it.
    if (mCallBack) mCallBack(int(GetNode().SiblingIndex()));
    Hide();
    if (transCell) {
        PlaceLocal(*transCell, {0, 0});
        transCell->SetLocalScale({1, 1, 1});
    }
    mDraging = false;
    return true;
}

void CardSimpleCell::RefuseUnpaid() {
    const LinkGame* board = LinkGame::Instance();
    const int cost = Cost();
    // Cost 5 with 3 blocks destroyed leaves 2 to go; without a board the count is taken as 0 and
    // the shortfall is the whole cost.
    const int shortfall = cost - (board ? board->DestroyCount() : 0);
    // A free card is no card the hand can play, and "0 − n more" would read as nonsense.
    const std::string text = cost < 1 ? LanguageModel::GetLanguage(NotPlayableText)
                                      : LanguageModel::GetLanguage(ShortfallText, shortfall);
    UIManager::Instance().OpenFix(WinName::Toast, {}, text);
    // A free card with 4 blocks destroyed has a shortfall of -4; listeners get 0 instead of a
    // negative number.
    EventManager::Instance().Dispatch(EventName::OnCardCostNotEnough, std::max(shortfall, 0));
}

void CardSimpleCell::ReturnToSlot() {
    if (!transCell) {
        mDraging = false;
        return;
    }
    const eng::Handle<CardSimpleCell> self = HandleAs<CardSimpleCell>();
    // Older tweens are ended before the new pair starts, so that they do not pull the part in
    // different directions.
    eng::Tween::KillAll(*transCell);
    eng::Tween::Scale(*transCell, {1, 1, 1}, ReturnSeconds);
    // The drag flag falls when the move completes, 0.3 s after the release, which keeps drags and
    // taps out until then.
    eng::Tween::MoveLocal(*transCell, {0, 0, 0}, ReturnSeconds).OnComplete([self] {
        if (CardSimpleCell* cell = self.Get()) cell->mDraging = false;
    });
}

int CardSimpleCell::HandIndex() const {
    if (!mCardData) return -1;
    const CardList& hand = CardPickManager::Instance().ChooseCardList;
    // The search compares shared pointers, not ids, so of two cards with the same id it finds the
    // very one shown here. If that one is third in the hand, the result is 2.
    const auto found = std::find(hand.begin(), hand.end(), mCardData);
    return found == hand.end() ? -1 : int(found - hand.begin());
}

void CardSimpleCell::OnTap() {
    // Ignored while the card is held or returning, and once Hide or Drop has cleared the data that
    // is dereferenced below.
    if (mDraging || !mCardData) return;
    UIManager::Instance().OpenPop(WinName::CardDesc, {}, *mCardData, ECardDescType::Battle);
}

void RegisterHandCells(eng::ScriptRegistry& scripts) { scripts.Add<CardSimpleCell>("CardSimpleCell"); }

}  // namespace game
