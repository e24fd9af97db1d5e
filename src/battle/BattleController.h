#pragma once
// The battle's rules that its windows own: when the end-turn, draw and card buttons may act and
// what they do, the drop of the hand when the player's turn ends, the relive choices, and the
// battle-start window's part in the hand-shake. The battle screen and the playtest tool both act
// through it, so a headless battle plays by the same rules as one on screen.
//
// Input is refused while a resolution runs (the mask is up) and while a window pauses the battle
// (its dimmer would take the tap).
//
// The battle-start window, opened by the battle with (enemy id, true), does this with the
// controller:
//   - on show, `OnStartWindowShown()`: the battle is paused only when this battle waits for the
//     description;
//   - 1 s later, when `StartWindowShowsDescription()`, it shows the enemy's name, text and
//     portrait; otherwise it closes itself, with no resume and no report, for the battle did not
//     wait for it;
//   - its close button closes it and calls `OnStartWindowClosed(true)`: the battle resumes and the
//     description's end is reported (from the battle screen's enemy button, opened with false,
//     `OnStartWindowClosed(false)` only resumes).
// The window's toggle flips the save's setting, which the next battle reads.
//
// The hand drop: on "OnEndTurnStateChange" false the controller calls `OnDrop` of every card the
// hand showed, which is where curse cards act. The battle screen only redraws its cells then.

#include "shell/core/EventArg.h"
#include "shell/core/Singleton.h"
#include "shell/save/GameData.h"

#include <memory>
#include <vector>

namespace game {

class BattleController : public Singleton<BattleController> {
public:
    /// Listens for the turn's end and the hand's changes; once at start-up.
    void Initialize();

    /// A battle is on, nothing resolves and no window pauses it.
    bool InputOpen() const;

    /// The end-turn button: only in the player's open turn, between "OnEndTurnStateChange" true
    /// and false.
    bool CanEndTurn() const;
    bool EndTurn();

    /// Why the draw button would not draw now. A full hand and empty piles are refused before
    /// the link energy is looked at, so a refused draw never costs any.
    enum class DrawRefusal { None, Closed, HandFull, NothingToDraw, LinkEnergy };
    DrawRefusal WhyNoDraw() const;
    /// The draw button: costs the board's PickPoint in link energy and draws one card.
    bool CanDrawCard() const { return WhyNoDraw() == DrawRefusal::None; }
    bool DrawCard();

    /// Cards the hand holds now.
    int HandCount() const;
    /// The destroyed blocks a hand card costs at its level; −1 for no card there.
    int CardCost(int handIndex) const;
    /// A hand card may be played: it costs at least 1 and no more than the destroyed blocks.
    bool CanPlayCard(int handIndex) const;
    /// Plays a hand card: it becomes the pending card, the cost is paid and its play starts. A
    /// card the blocks do not pay for reports "OnCardCostNotEnough" with the shortfall.
    bool PlayCard(int handIndex);
    /// Every card the hand showed when the turn ended starts its drop step.
    void DropHand();
    /// A card that left the hand by a play (from the hand or from the card choice) takes no drop
    /// step when the turn ends.
    void ForgetShown(const std::shared_ptr<CardData>& card);
    /// A battle's screen opens: it shows the hand as it is now, and nothing of an earlier
    /// battle's hand is left to drop.
    void OnBattleScreenShown();

    /// The relive window is open over a stopped battle whose relive is still to be settled.
    bool ReliveOffered() const;
    /// Declines: the window closes and the battle is lost.
    void DeclineRelive();
    /// Pays the relive's diamonds; with too few the diamond offer opens instead (false). Nothing
    /// is paid once the relive has been settled.
    bool ReliveWithDiamonds();
    /// A rewarded ad granted its reward.
    void ReliveAfterAd();

    void OnStartWindowShown();
    bool StartWindowShowsDescription() const;
    void OnStartWindowClosed(bool battleStart);

    /// The cards the hand showed last, in hand order.
    const std::vector<std::shared_ptr<CardData>>& ShownHand() const { return mShownHand; }

private:
    friend class Singleton<BattleController>;
    BattleController() = default;
    ~BattleController();

    void OnEndTurnStateChange(const EventArg& arg);
    void OnChooseCardChange(const EventArg& arg);
    void Relive();

    std::vector<std::shared_ptr<CardData>> mShownHand;
    bool mBound = false;
};

}  // namespace game
