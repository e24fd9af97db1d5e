#pragma once
// The battle: the object of the scene that owns the two combatants and the battle's flags, starts
// every battle (from a room of the map, from a given enemy, or from the save), runs its turns and
// ends it. It is the board's battle and the effects' battle, and it stands behind the battle hooks
// the rules call.
//
// Every task a battle starts runs in the battle's own scope. Leaving the battle (`ExitBattle`)
// ends that scope first, so no link, card or enemy step of a battle resumes after it.
//
// The class is one idea told in several files: set-up and start (BattleGame.cpp), the turn cycle
// (BattleGameTurns.cpp) and the end (BattleGameEnd.cpp).

#include "battle/board/BoardSeams.h"
#include "battle/combatant/Charactor.h"
#include "battle/effects/EntityManager.h"
#include "engine/tasks/Scope.h"
#include "engine/tasks/Task.h"
#include "shell/core/Enums.h"
#include "shell/core/EventArg.h"
#include "shell/core/Singleton.h"

#include <string>

namespace eng {
class Image;
}

namespace game {

class BattleGame final : public SingletonMono<BattleGame>, public IBoardBattle, public IEffectBattle {
public:
    BattleGame();
    ~BattleGame() override;

    /// The hero; lives for the process.
    Charactor Player;
    /// The enemy; made again for each battle.
    Charactor Enemy;
    /// The battle's backdrop, shown while a battle is open; none until the scene gives one.
    eng::Image* Background = nullptr;

    /// Whether the relive may still be offered in this battle.
    bool ReliveEnable = true;

    // ---- flags (the turn cycle) ----
    int TurnCount() const { return mTurnCount; }
    bool BattleEnable() const override { return mBattleEnable; }
    bool BattlePause() const override { return mBattlePause; }
    /// True while any resolution runs. Resolutions may overlap (a card's destruction during a
    /// link), so this is a count: the input mask is open while it is above 0.
    bool Resolving() const override { return mResolving > 0; }
    ETurnType TurnType() const override { return mTurnType; }
    EBattleState BattleState() const { return mBattleState; }
    eng::Vec3 PlayerPosition() const override { return Player.Position(); }

    /// One resolution begins (true) or ends (false); the first opens the mask on the fixed layer,
    /// the last closes it.
    void SetResolving(bool value);

    // ---- set-up and start ----
    /// Start-up, once: listens for the combatants' deaths and sets itself on the board, the
    /// effects and the battle hooks.
    void Initialize();
    /// A new run: the hero from the save record, with the difficulty's start and the start item.
    void InitPlayer();
    /// Continue: the hero from the save record as it was saved.
    void LoadPlayer();
    /// A battle room of the map: NormalEnemy, EliteEnemy or BossEnemy.
    void StartBattle(EMapCellType cellType);
    /// A battle against a given enemy (a map action, the edit mode).
    void StartBattle(int enemyId);
    /// Continue in the Battle state: the saved battle again, its enemy at full hit points.
    void LoadBattle();
    void InitEnemy(EUnitType unitType);
    /// The enemy's hit points by stair and difficulty.
    void SetHardEnemy();
    void ShowGameUI();
    /// The enemy's AI table has arrived.
    void OnAILoad();
    /// The battle-start window has closed its enemy description.
    void OnEnemyDescEnd();
    /// The first turn's set-up; runs once per battle.
    eng::Task<> OnBattleStart();
    void ChangeEnemy(int enemyId);

    // ---- the turn cycle ----
    void PauseGame();
    void ResumeGame();
    eng::Task<> StartPlayerTurn();
    eng::Task<> Link(EBlockType type, int count, BlockCountDict destroyBlocks) override;
    eng::Task<> EndPlayerTurn();
    void StartEnemyTurn();
    eng::Task<> EnemyThink();
    eng::Task<> EndEnemyTurn();
    eng::Task<> ExcuteTurn(EBuffTriggerType triggerType, ETurnType turnType);
    /// A card's play or drop is over: the card goes to its pile and the next automatic play
    /// starts, or the pause ends.
    void OnCardExcuteEnd();

    // ---- the end ----
    void OnCharactorDie(const EventArg& arg);
    void OnCharactorConfirmDie(ECharactorType type);
    void OnRelive();
    eng::Task<> OnBattleWin();
    eng::Task<> OnBattleFail();
    /// Tears the battle down. A resolution still running is ended first (its tasks stop), so the
    /// battle is always torn down.
    void ExitBattle();

    /// Starts a task of this battle without a waiter; it ends with the battle.
    template <class T>
    void StartTask(eng::Task<T> task, std::string what) {
        mScope.Start(std::move(task), std::move(what));
    }
    /// The battle's tasks still running.
    size_t RunningTasks() const { return mScope.Count(); }

protected:
    void OnDestroyed() override;

private:
    void SetTurnCount(int value) { mTurnCount = value; }
    /// Ends every task of the battle and starts a new scope for the next one.
    void EndBattleTasks();
    void InstallHooks();
    void SetBackdrop();
    /// The number of resolutions that were open is forgotten: the mask closes.
    void ClearResolving();

    eng::Scope mScope{"battle"};
    int mTurnCount = 0;
    bool mBattleEnable = false;
    bool mBattlePause = false;
    int mResolving = 0;
    bool mAILoad = false;
    bool mEnemyDescEnd = false;
    /// Set by the first turn's set-up, cleared by every start: the set-up runs once per battle.
    bool mStarted = false;
    EBattleState mBattleState = EBattleState::None;
    ETurnType mTurnType = ETurnType::None;
};

}  // namespace game
