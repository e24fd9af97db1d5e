// The battle's end: a death and the relive offer, the relive, the confirmed death, the win and the
// loss with their waits, and the tear-down with the run state that follows it.

#include "battle/BattleGame.h"

#include "battle/board/LinkGame.h"
#include "battle/combatant/CharactorBag.h"
#include "battle/combatant/CharactorData.h"
#include "battle/deck/CardPickManager.h"
#include "battle/resolution/BattleHooks.h"
#include "battle/resolution/DamageInfo.h"
#include "battle/resolution/DamageSystem.h"
#include "buffs/BuffGroup.h"
#include "engine/tasks/Wait.h"
#include "engine/widgets/Image.h"
#include "run/AchievementManager.h"
#include "run/MapEventManager.h"
#include "run/PlayerModel.h"
#include "run/map/MapModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/WinName.h"
#include "shell/core/Model.h"
#include "shell/save/GameDataManager.h"
#include "shell/windows/UIManager.h"

namespace game {

namespace {

constexpr std::string_view VictorySound = "Victory";
constexpr std::string_view FailSound = "Fail";
constexpr int LastMap = 3;

EGameMode Mode() { return Model::Instance().Player().GameMode; }

EUnitType UnitTypeOf(const Charactor& fighter) {
    const CharactorData* data = fighter.Data();
    if (!data) return EUnitType::Player;
    const EnemyConfig* row = ConfigManager::Instance().Enemy.Find(data->CharactorID);
    return row ? row->UnitType() : EUnitType::Player;
}

}  // namespace

void BattleGame::OnCharactorDie(const EventArg& arg) {
    const ECharactorType type = arg.Get<ECharactorType>(0);
    // A second death in the resolution that already ended the battle changes nothing: a confirmed
    // win stays a win, a confirmed loss a loss.
    if (mBattleOver) return;
    if (type == ECharactorType::Enemy || (Mode() == EGameMode::Normal && !ReliveEnable)) {
        OnCharactorConfirmDie(type);
        return;
    }
    ClearResolving();
    mBattleEnable = false;
    mBattlePause = true;
    mReliveWaiting = true;
    UIManager::Instance().OpenPop(WinName::Relive);
}

void BattleGame::OnCharactorConfirmDie(ECharactorType type) {
    if (mBattleOver) return;
    mBattleOver = true;
    mReliveWaiting = false;
    if (!mBattleEnable) {
        // The battle was stopped by the relive offer: whoever is named, it is lost.
        mBattleState = EBattleState::Fail;
        StartTask(OnBattleFail(), "battle lost");
        return;
    }
    ClearResolving();
    mBattleEnable = false;
    mBattlePause = true;
    mBattleState = type == ECharactorType::Enemy ? EBattleState::Win : EBattleState::Fail;
    if (Mode() == EGameMode::Normal && mBattleState == EBattleState::Win && UnitTypeOf(Enemy) == EUnitType::Boss)
        AchievementManager::Instance().OnBossDie(Enemy.Data()->CharactorID);
    CardPickManager::Instance().ClearUseCount();
    if (mBattleState == EBattleState::Win) StartTask(OnBattleWin(), "battle won");
    else StartTask(OnBattleFail(), "battle lost");
}

void BattleGame::OnRelive() {
    if (!mReliveWaiting) return;
    mReliveWaiting = false;
    ReliveEnable = false;
    // The relive begins a new player turn whoever's turn it was: what the turn of the death still
    // had to do (the rest of the enemy's turn, a card's last steps) is dropped, so no second turn
    // starts behind this one.
    EndBattleTasks();
    ClearResolving();
    mBattleEnable = true;
    mBattlePause = false;
    if (CharactorData* hero = Player.Data()) {
        hero->IsDeath = false;
        // A relive always restores the hit points, also while healing is barred.
        const bool cureEnable = hero->CureEnable;
        hero->CureEnable = true;
        hero->SetHp(hero->MaxHp());
        hero->CureEnable = cureEnable;
    }
    StartTask(StartPlayerTurn(), "player turn after a relive");
}

void BattleGame::ClearPlayerBattleBuffs() {
    if (mBattleBuffsCleared) return;
    mBattleBuffsCleared = true;
    if (BuffGroup* buffs = Player.Buff()) buffs->ClearCurBattleBuff();
}

eng::Task<> BattleGame::OnBattleWin() {
    const EGameMode mode = Mode();
    if (mode == EGameMode::Normal) {
        BattleHooks::Instance().Sound(std::string(VictorySound));
        DamageInfo& end = DamageSystem::CollectDamageInfo(&Player, &Player, EBuffTriggerType::OnBattleEnd);
        co_await end.ResolveDamage();
    }
    SetTurnCount(0);
    mTurnType = ETurnType::None;
    ClearPlayerBattleBuffs();
    const int enemyId = Enemy.Data() ? Enemy.Data()->CharactorID : 0;
    UIManager::Instance().OpenPop(WinName::Talk, {}, ECharactorType::Enemy, enemyId);
    co_await eng::Seconds(WinWait);
    ExitBattle();
    UIManager& windows = UIManager::Instance();
    if (mode != EGameMode::Normal) {
        windows.Open(WinName::Lobby);
        co_return;
    }
    const EGameState state = MapEventManager::Instance().GameState();
    if (state == EGameState::Reward) {
        windows.OpenPop(WinName::BattleWin);
    } else if (state == EGameState::Finish) {
        windows.CloseAll();
        windows.Open(WinName::Finish);
    }
}

eng::Task<> BattleGame::OnBattleFail() {
    BattleHooks::Instance().Sound(std::string(FailSound));
    if (CharactorBag* bag = Player.Bag()) bag->Clear();
    if (BuffGroup* buffs = Player.Buff()) buffs->ClearAllBuff();
    co_await eng::Seconds(FailWait);
    ExitBattle();
    UIManager::Instance().CloseAll();
    UIManager::Instance().OpenPop(WinName::BattleFail);
}

void BattleGame::ExitBattle() {
    // Whatever still resolves is ended first: no link, card or enemy step of this battle goes on
    // under the lobby or the next screen.
    EndBattleTasks();
    ClearResolving();
    ++mBattleSerial;
    mBattleEnable = false;
    mPlayerTurnOpen = false;
    mReliveWaiting = false;
    CardPickManager::Instance().OnBattleEnd();
    SetTurnCount(0);
    mTurnType = ETurnType::None;
    if (CharactorData* hero = Player.Data()) hero->ClearBattle();
    ClearPlayerBattleBuffs();
    Player.Hide();
    if (Enemy.Data()) {
        if (BuffGroup* buffs = Enemy.Buff()) buffs->ClearAllBuff();
        Enemy.Hide();
    }

    PlayerModel& run = Model::Instance().Player();
    if (run.GameMode != EGameMode::Normal) {
        run.ResetData();
        if (CharactorBag* bag = Player.Bag()) bag->Clear();
        if (BuffGroup* buffs = Player.Buff()) buffs->ClearAllBuff();
    } else {
        switch (mBattleState) {
            case EBattleState::Fail: MapEventManager::Instance().SetGameState(EGameState::None); break;
            case EBattleState::Win: {
                EGameState next = EGameState::Reward;
                switch (UnitTypeOf(Enemy)) {
                    case EUnitType::Boss:
                        ++run.BossCount;
                        if (Model::Instance().Map().mapID == LastMap) next = EGameState::Finish;
                        break;
                    case EUnitType::Elite: ++run.EliteCount; break;
                    default: break;
                }
                ++run.EnemyCount;
                MapEventManager::Instance().SetGameState(next);
                break;
            }
            case EBattleState::Battle: {
                const GameData* record = GameDataManager::Instance().Record("BattleGame.ExitBattle");
                if (CharactorData* hero = Player.Data(); hero && record) {
                    hero->SetHp(record->playerHP);
                    hero->SetGold(record->playerGold);
                    hero->SetEnergy(record->playerEnergy);
                }
                MapEventManager::Instance().SetGameState(EGameState::Battle);
                break;
            }
            case EBattleState::None: break;
        }
    }
    // A death after this (outside a battle) is handled afresh.
    mBattleOver = false;
    DamageSystem::ReleaseAllDamage();
    if (LinkGame* board = LinkGame::Instance()) board->ExitGame();
    UIManager::Instance().Close(WinName::Game);
    if (Background) Background->GetNode().SetActive(false);
}

}  // namespace game
