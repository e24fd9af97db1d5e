#pragma once
// One card of the hand on the battle screen: a small face (name, picture, rarity border, level
// mark, cost badge), greyed while the blocks destroyed this turn cannot pay for it. The player
// drags it upwards past `PlayLine` and lets go to play it; a tap opens its description; at the end
// of the turn it plays its discard and hides a second later. A held card grows a little, and
// once letting it go would play it (past the line, with its cost paid) it lifts further and glows.
//
// The cell only shows and gestures: whether a card may be played, its cost and its play are the
// battle controller's, and the drop step of the cards that leave the hand at the turn's end runs
// there too (`BattleController::DropHand`), so `Drop()` here is only the discard's look.
//
// The battle screen keeps its hand cells as consecutive children of one parent, in list order;
// after a play the cell reports its sibling index and the screen moves it to the last slot.

#include "engine/scene/Node.h"
#include "engine/tasks/Scope.h"
#include "engine/templates/Binding.h"
#include "shell/save/GameData.h"

#include <functional>
#include <memory>

namespace eng {
class Animator;
class CanvasGroup;
class DragEvents;
class Image;
class Node;
class ScriptRegistry;
class Text;
struct DragPoint;
}  // namespace eng

namespace game {

class ICardBase;

class CardSimpleCell : public eng::Component {
public:
    static const eng::BindTable<CardSimpleCell>& Bindings();

    /// A card let go with `transCell` strictly above this local height is played.
    static constexpr float PlayLine = 200;
    /// The moving part's scale while the pointer holds the card, and once letting go would play it.
    static constexpr float HeldScale = 1.12f;
    static constexpr float LiftedScale = 1.3f;
    /// How long a card let go below the line takes back to its slot.
    static constexpr double ReturnSeconds = 0.3;
    /// How long the discard look runs before the cell hides.
    static constexpr double DropSeconds = 1.0;
    /// The look of a card the destroyed blocks cannot pay for.
    static constexpr float UnpaidAlpha = 0.3f;
    /// The toast for a card let go that the destroyed blocks do not pay for: "{0} more needed".
    static constexpr int ShortfallText = 173;
    /// The toast for a card let go that costs nothing, which the hand never plays.
    static constexpr int NotPlayableText = 181;

    eng::CanvasGroup* canvasGroup = nullptr;
    eng::Text* txName = nullptr;
    eng::Text* txLevel = nullptr;
    eng::Text* txPoint = nullptr;
    eng::Image* imgBg = nullptr;
    eng::Image* imgRare = nullptr;
    eng::Image* imgIcon = nullptr;
    eng::Node* objPoint = nullptr;
    /// Carries the discard clip on the moving face; found below the cell when it wakes.
    eng::Animator* anim = nullptr;
    eng::Node* transCell = nullptr;
    /// The glow behind the moving part that shows a release would play the card.
    eng::Node* objLift = nullptr;

    /// `callBack` gets the cell's sibling index after one of its cards was played.
    void Initialize(std::function<void(int)> callBack) { mCallBack = std::move(callBack); }
    /// Shows `card`; the card it already shows (same unique id) changes nothing, not even the look.
    void SetData(const std::shared_ptr<CardData>& card);
    /// Re-tests whether the destroyed blocks pay for the card.
    void UpdateCost();
    void Show();
    /// Forgets the card and deactivates the cell.
    void Hide();
    /// The discard at the end of the turn: forgets the card, plays "Hide", hides 1 s later.
    void Drop();

    // The gesture, as the drag catcher reports it (tests call these directly). The moving part
    // follows the pointer's world position; the release is judged by where the part was left.
    void OnDragBegin(const eng::DragPoint& point);
    void OnDragMove(const eng::DragPoint& point);
    void OnDragEnd(const eng::DragPoint& point);
    void OnTap();

    const std::shared_ptr<CardData>& Data() const { return mCardData; }
    ICardBase* Card() const { return mCard; }
    bool CostEnable() const { return mCostEnable; }
    bool Draging() const { return mDraging; }
    /// The held card stands past the line with its cost paid: letting go now plays it.
    bool Lifted() const { return mLifted; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    /// The cost at the live card's level; −1 without a card.
    int Cost() const;
    /// Where the card stands in the hand now; −1 when it has left it.
    int HandIndex() const;
    void FollowPointer(const eng::DragPoint& point);
    /// Shows whether letting go here would play the card.
    void ShowLift(bool lifted);
    bool Play();
    void RefuseUnpaid();
    eng::Task<> DropRoutine();
    void ReturnToSlot();

    std::shared_ptr<CardData> mCardData;
    ICardBase* mCard = nullptr;
    /// A drag is running or its return move has not finished.
    bool mDraging = false;
    /// The pointer holds the card: a drag began on it and has not been let go.
    bool mHeld = false;
    bool mCostEnable = false;
    bool mLifted = false;
    /// The running discard; a show or a new discard ends it.
    eng::Scope mDropCoroutine{"hand card discard"};
    std::function<void(int)> mCallBack;
};

/// Makes the hand cell known to templates as the script "CardSimpleCell".
void RegisterHandCells(eng::ScriptRegistry& scripts);

}  // namespace game
