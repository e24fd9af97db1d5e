/*
 * Decides whether a player's action is allowed and carries it out on the battle, the board and the
 * card piles. The checks build on each other: drawing and playing ask for what ending the turn
 * asks for, which in turn asks that input is open. The state they test lives in those other
 * objects; what is kept here is the list of cards the hand last showed. `Initialize` has to run
 * first, because the hand-change event refreshes that list and the end-turn event empties it
 * through `DropHand`. Relive and start-window calls pass their outcome on to the battle.
 */
#include "battle/BattleController.h"

#include "battle/BattleGame.h"
#include "battle/board/LinkGame.h"
#include "battle/deck/CardPickManager.h"
#include "cards/CardBase.h"
#include "cards/CardModel.h"
#include "run/PlayerModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameConst.h"
#include "shell/config/WinName.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "shell/windows/UIManager.h"

namespace game {

namespace {

BattleGame* Battle() { return BattleGame::Instance(); }

}  // namespace

BattleController::~BattleController() {
    // At process exit the event manager may already be gone, so its existence is tested before the
    // handlers are taken off.
    if (!mBound || !EventManager::Exists()) return;
    EventManager::Instance().Unbinding(EventName::OnEndTurnStateChange, this, &BattleController::OnEndTurnStateChange);
    EventManager::Instance().Unbinding(EventName::OnChooseCardChange, this, &BattleController::OnChooseCardChange);
}

void BattleController::Initialize() {
    // A second call does nothing; otherwise both handlers would be bound again.
    if (mBound) return;
    mBound = true;
    EventManager::Instance().Binding(EventName::OnEndTurnStateChange, this, &BattleController::OnEndTurnStateChange);
    EventManager::Instance().Binding(EventName::OnChooseCardChange, this, &BattleController::OnChooseCardChange);
}

bool BattleController::InputOpen() const {
    const BattleGame* battle = Battle();
    return battle && battle->BattleEnable() && !battle->Resolving() && !battle->BattlePause();
}

// ---- the turn ----

bool BattleController::CanEndTurn() const {
    const BattleGame* battle = Battle();
    // `InputOpen` comes first because it also proves that `battle` is not null for the two calls
    // after it.
    return InputOpen() && battle->PlayerTurnOpen() && battle->TurnType() == ETurnType::Player;
}

bool BattleController::EndTurn() {
    if (!CanEndTurn()) return false;
    BattleGame* battle = Battle();
    // The task belongs to the battle's scope, so it stops if the battle is left. True tells the
    // caller that the turn's end was started, not that it is over.
    battle->StartTask(battle->EndPlayerTurn(), "end of the player's turn");
    return true;
}

BattleController::DrawRefusal BattleController::WhyNoDraw() const {
    const LinkGame* board = LinkGame::Instance();
    if (!CanEndTurn() || !board) return DrawRefusal::Closed;
    const CardPickManager& cards = CardPickManager::Instance();
    if (int(cards.ChooseCardList.size()) >= GameConst::BattlePickCount) return DrawRefusal::HandFull;
    // An empty draw pile alone is no refusal; both piles must be empty.
    if (cards.PrepareCardList.empty() && cards.DropCardList.empty()) return DrawRefusal::NothingToDraw;
    // Energy equal to the price is enough: with a price of 5, 5 draws and 4 is refused.
    if (board->LinkEnergy() < board->PickPoint()) return DrawRefusal::LinkEnergy;
    return DrawRefusal::None;
}

bool BattleController::DrawCard() {
    if (!CanDrawCard()) return false;
    // `CanDrawCard` has already refused a missing board, so the pointer can be dereferenced here.
    LinkGame& board = *LinkGame::Instance();
    board.SetLinkEnergy(board.LinkEnergy() - board.PickPoint());
    CardPickManager::Instance().AddChooseCard(1);
    return true;
}

// ---- the hand ----

int BattleController::HandCount() const { return int(CardPickManager::Instance().ChooseCardList.size()); }

int BattleController::CardCost(int handIndex) const {
    const CardList& hand = CardPickManager::Instance().ChooseCardList;
    // A negative index, one past the end and an empty slot all give -1, which callers read as "not
    // playable".
    if (handIndex < 0 || size_t(handIndex) >= hand.size() || !hand[size_t(handIndex)]) return -1;
    const CardData& card = *hand[size_t(handIndex)];
    const CardConfig* row = ConfigManager::Instance().Card.Find(card.ID);
    if (!row) return -1;
    // Any level other than 1 takes the upgraded price.
    return card.Level == 1 ? row->Point : row->UpgradePoint;
}

bool BattleController::CanPlayCard(int handIndex) const {
    const LinkGame* board = LinkGame::Instance();
    const int cost = CardCost(handIndex);
    // The lower bound turns away the -1 of a missing card, and a price of 0 as well.
    return CanEndTurn() && board && cost >= 1 && cost <= board->DestroyCount();
}

bool BattleController::PlayCard(int handIndex) {
    const int cost = CardCost(handIndex);
    LinkGame* board = LinkGame::Instance();
    if (!CanEndTurn() || !board || cost < 1) return false;
    if (cost > board->DestroyCount()) {
        // `CanPlayCard` is not used above because this case has its own report: a cost of 5 with 3
        // blocks destroyed sends 2.
        EventManager::Instance().Dispatch(EventName::OnCardCostNotEnough, cost - board->DestroyCount());
        return false;
    }
    CardPickManager& cards = CardPickManager::Instance();
    // The reference is copied, not bound to the list's slot, because confirming the card changes
    // the hand. The index holds, since a cost of at least 1 was found for it.
    const CardRef card = cards.ChooseCardList[size_t(handIndex)];
    ICardBase* live = Model::Instance().Card().CollectCard(card->ID, card->UID, card->Level);
    // Tested before anything is taken, so a failure leaves the hand and the destroyed blocks as
    // they were.
    if (!live) return false;
    cards.ConfirmChooseCard(card);
    ForgetShown(card);
    // Paid before the card runs, so its effect meets the reduced count.
    board->SetDestroyCount(board->DestroyCount() - cost);
    live->Excute({});
    return true;
}

// Compares the card objects themselves, so another card with the same ID stays in the list.
void BattleController::ForgetShown(const std::shared_ptr<CardData>& card) { std::erase(mShownHand, card); }

void BattleController::DropHand() {
    // The list is emptied before the first drop step runs: a step that changes the hand cannot
    // disturb this loop, and a second call finds nothing to drop.
    const std::vector<CardRef> shown = std::exchange(mShownHand, {});
    for (const CardRef& card : shown)
        if (card)
            if (ICardBase* live = Model::Instance().Card().CollectCard(card->ID, card->UID, card->Level)) live->OnDrop();
}

void BattleController::OnEndTurnStateChange(const EventArg& arg) {
    if (!arg.Get<bool>(0)) DropHand();
}

void BattleController::OnChooseCardChange(const EventArg&) {
    // The hand shows every change, whoever's turn it is (the draw before the first turn, a draw
    // during the enemy's). The end of the turn files the hand without showing it, so the cards
    // shown then are the ones that drop.
    mShownHand = CardPickManager::Instance().ChooseCardList;
}

void BattleController::OnBattleScreenShown() { mShownHand = CardPickManager::Instance().ChooseCardList; }

// ---- the relive ----

bool BattleController::ReliveOffered() const {
    const BattleGame* battle = Battle();
    return battle && battle->ReliveWaiting() && UIManager::Instance().IsOpen(WinName::Relive);
}

void BattleController::DeclineRelive() {
    UIManager::Instance().Close(WinName::Relive);
    if (BattleGame* battle = Battle()) battle->OnCharactorConfirmDie(ECharactorType::Player);
}

bool BattleController::ReliveWithDiamonds() {
    const BattleGame* battle = Battle();
    // Tested before the diamonds are touched, so a repeated press after the relive does not pay
    // twice.
    if (!battle || !battle->ReliveWaiting()) return false;
    PlayerModel& player = Model::Instance().Player();
    // Too few diamonds leave the relive waiting, so the player can come back to it after the
    // offer.
    if (player.Diamond() < GameConst::ReliveDiamondCost) {
        UIManager::Instance().OpenPop(WinName::Ads);
        return false;
    }
    player.SetDiamond(player.Diamond() - GameConst::ReliveDiamondCost);
    player.SavePlayerDiamond();
    Relive();
    return true;
}

void BattleController::ReliveAfterAd() { Relive(); }

void BattleController::Relive() {
    if (BattleGame* battle = Battle()) battle->OnRelive();
    UIManager::Instance().Close(WinName::Relive);
}

// ---- the battle-start window ----

void BattleController::OnStartWindowShown() {
    BattleGame* battle = Battle();
    if (battle && battle->WaitsForEnemyDesc()) battle->PauseGame();
}

bool BattleController::StartWindowShowsDescription() const {
    const BattleGame* battle = Battle();
    return battle && battle->WaitsForEnemyDesc();
}

void BattleController::OnStartWindowClosed(bool battleStart) {
    BattleGame* battle = Battle();
    if (!battle) return;
    // Resumed before the report, because the report may start the first turn's set-up.
    battle->ResumeGame();
    if (battleStart) battle->OnEnemyDescEnd();
}

}  // namespace game
