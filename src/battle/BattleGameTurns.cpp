// The turn cycle: the flags and the mask, pause and resume, the player's turn with its links, the
// enemy's turn, and the end of a card's play. One cycle, in order: the player's turn start under
// the mask (link energy, the turn-start record, automatic cards), any number of links (each under
// the mask) and card plays (not), the end of the turn (hand discarded, the turn-end record under
// the mask), the enemy's turn-start record, 0.3 s, the enemy's intention under the mask, its
// turn-end record, 0.5 s, and the next player turn with the enemy's next intention shown.

#include "battle/BattleGame.h"

#include "battle/ai/AIManager.h"
#include "battle/board/LinkGame.h"
#include "battle/combatant/CharactorData.h"
#include "battle/deck/CardPickManager.h"
#include "battle/resolution/DamageInfo.h"
#include "battle/resolution/DamageSystem.h"
#include "buffs/BuffGroup.h"
#include "engine/tasks/Wait.h"
#include "shell/config/WinName.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/windows/UIManager.h"

namespace game {

// ---- the resolving count and the mask ----

BattleGame::ResolvingSpan::ResolvingSpan(BattleGame& battle) : mBattle(&battle), mEpoch(battle.mResolvingEpoch) {
    battle.SetResolving(true);
}

void BattleGame::ResolvingSpan::End() {
    if (!mOpen) return;
    mOpen = false;
    if (mBattle->mResolvingEpoch == mEpoch) mBattle->SetResolving(false);
}

namespace {

void ShowMask(bool shown) {
    if (shown) UIManager::Instance().OpenFix(WinName::Mask);
    else UIManager::Instance().Close(WinName::Mask);
    if (BattleGame::MaskObserver) BattleGame::MaskObserver(shown);
}

}  // namespace

void BattleGame::SetResolving(bool value) {
    if (value) {
        if (mResolving++ == 0) ShowMask(true);
        return;
    }
    if (mResolving == 0) return;
    if (--mResolving == 0) ShowMask(false);
}

void BattleGame::ClearResolving() {
    ++mResolvingEpoch;
    if (mResolving == 0) return;
    mResolving = 0;
    ShowMask(false);
}

void BattleGame::EndBattleTasks() { mScope.End(); }

void BattleGame::SetPlayerTurnOpen(bool open) {
    mPlayerTurnOpen = open;
    EventManager::Instance().Dispatch(EventName::OnEndTurnStateChange, open);
}

// ---- pause ----

void BattleGame::PauseGame() {
    if (Resolving()) return;
    mBattlePause = true;
}

void BattleGame::ResumeGame() { mBattlePause = false; }

// ---- the player's turn ----

eng::Task<> BattleGame::StartPlayerTurn() {
    if (!mBattleEnable) co_return;
    mTurnType = ETurnType::Player;
    SetTurnCount(mTurnCount + 1);
    SetPlayerTurnOpen(true);
    ResolvingSpan resolving(*this);
    if (LinkGame* board = LinkGame::Instance()) board->StartPlayerTurn();
    co_await ExcuteTurn(EBuffTriggerType::OnTurnStart, ETurnType::Player);
    resolving.End();
    if (BuffGroup* buffs = Player.Buff()) buffs->ClearDisableBuff();
    CardPickManager::Instance().CheckUseCard();
}

eng::Task<> BattleGame::Link(EBlockType type, int count, BlockCountDict destroyBlocks) {
    const uint64_t battle = mBattleSerial;
    DamageInfo& record = DamageSystem::CollectDamageInfo(&Player, &Enemy, EBuffTriggerType::OnLink);
    record.LinkBlockType = type;
    record.LinkCount = count;
    for (const auto& [blockType, blocks] : destroyBlocks) record.DestroyBlockDict[blockType] = blocks;
    ResolvingSpan resolving(*this);
    co_await record.ResolveDamage();
    // Left meanwhile: the record went back to the pool and stopped; the battle is gone.
    if (battle != mBattleSerial) co_return;
    resolving.End();
    CardPickManager::Instance().CheckUseCard();
}

eng::Task<> BattleGame::EndPlayerTurn() {
    if (Resolving() || !mBattleEnable) co_return;
    mTurnType = ETurnType::Enemy;
    CardPickManager::Instance().OnPlayerTurnEnd();
    SetPlayerTurnOpen(false);
    co_await ExcuteTurn(EBuffTriggerType::OnTurnEnd, ETurnType::Player);
    if (BuffGroup* buffs = Player.Buff()) buffs->ClearDisableBuff();
    if (LinkGame* board = LinkGame::Instance()) board->EndPlayerTurn();
    StartEnemyTurn();
}

// ---- the enemy's turn ----

void BattleGame::StartEnemyTurn() {
    if (mBattleEnable) StartTask(EnemyThink(), "enemy turn");
}

eng::Task<> BattleGame::EnemyThink() {
    co_await ExcuteTurn(EBuffTriggerType::OnTurnStart, ETurnType::Enemy);
    if (BuffGroup* buffs = Enemy.Buff()) buffs->ClearDisableBuff();
    co_await eng::Seconds(EnemyThinkWait);
    // An enemy that died at its own turn's start (or a battle stopped by the player's death)
    // carries out nothing: its intention would still act on the board and the piles.
    if (!mBattleEnable) co_return;
    {
        ResolvingSpan resolving(*this);
        co_await AIManager::Instance().ExcuteAI();
    }
    StartTask(EndEnemyTurn(), "enemy turn end");
}

eng::Task<> BattleGame::EndEnemyTurn() {
    if (!mBattleEnable) co_return;
    co_await ExcuteTurn(EBuffTriggerType::OnTurnEnd, ETurnType::Enemy);
    if (BuffGroup* buffs = Enemy.Buff()) buffs->ClearDisableBuff();
    co_await eng::Seconds(EnemyTurnEndWait);
    StartTask(StartPlayerTurn(), "player turn");
    AIManager::Instance().PreExcuteIntention();
}

eng::Task<> BattleGame::ExcuteTurn(EBuffTriggerType triggerType, ETurnType turnType) {
    ResolvingSpan resolving(*this);
    if (turnType == ETurnType::Player) {
        DamageInfo& record = DamageSystem::CollectDamageInfo(&Player, &Enemy, triggerType);
        co_await record.ResolveDamage();
    } else if (turnType == ETurnType::Enemy) {
        DamageInfo& record = DamageSystem::CollectDamageInfo(&Enemy, &Player, triggerType);
        co_await record.ResolveDamage();
    }
}

// ---- the end of a card ----

void BattleGame::OnCardExcuteEnd() {
    CardPickManager& cards = CardPickManager::Instance();
    cards.OnCardUseEnd();
    if (mBattleEnable && !Player.IsDeath() && !Enemy.IsDeath() && !cards.CheckUseCard()) mBattlePause = false;
}

}  // namespace game
