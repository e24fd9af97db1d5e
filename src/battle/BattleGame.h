#pragma once
// The battle: the object of the scene that owns the two combatants and the battle's flags, starts
// every battle (from a room of the map, from a given enemy, or from the save), runs its turns and
// ends it. It is the board's battle and the effects' battle, and it stands behind the battle hooks
// the rules call.
//
// Every task a battle starts runs in the battle's own scope. Leaving the battle (`ExitBattle`)
// ends that scope first, so no link, card or enemy step of a battle resumes after it. A link's
// resolution is awaited by the board's own task: when the battle is left under it, its record goes
// back to the pool and the resolution stops at its next wait, and the link finds its battle gone
// and touches nothing.
//
// The battle also stands behind the board's run seam (the saved spawn list and the hero's extra
// block type) and its achievements.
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

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Image;
}

namespace game {

struct GameData;

class BattleGame final : public SingletonMono<BattleGame>,
                         public IBoardBattle,
                         public IEffectBattle,
                         public IBoardRun,
                         public IBoardAchievements {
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

    /// Where the combatants stand and how large their portraits are, in world units.
    static constexpr eng::Vec3 PlayerStand{-2.6f, 6.0f, 0};
    static constexpr eng::Vec3 EnemyStand{2.6f, 6.0f, 0};
    static constexpr float PortraitSize = 2.4f;
    /// The world the backdrop covers: the canvas's width and its least height.
    static constexpr float BackdropWidth = 10.8f;
    static constexpr float BackdropHeight = 19.2f;
    /// Backdrops are the sprites "Map1" to "Map3" of this atlas.
    static constexpr std::string_view BackdropAtlas = "Backdrop";
    /// The wait after the win, while the enemy speaks its parting line, and after a loss.
    static constexpr double WinWait = 2.5;
    static constexpr double FailWait = 0.5;
    /// The enemy's pause before it acts, and after its turn.
    static constexpr double EnemyThinkWait = 0.3;
    static constexpr double EnemyTurnEndWait = 0.5;
    /// The first map's tutorial guide of the battle, and the difficulties that ease the first map.
    static constexpr int BattleGuide = 3;
    static constexpr int EasyHardLevel = 4;
    static constexpr int FirstStairSortIndex = 1;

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
    /// Whether the player's end-turn, draw, point and block buttons are offered: between
    /// "OnEndTurnStateChange" true and false.
    bool PlayerTurnOpen() const { return mPlayerTurnOpen; }
    /// Whether this battle's first turn waits for the battle-start window's description to
    /// close; taken from the save's setting when the battle screen opens, so a toggle flipped
    /// while the battle waits changes nothing for this battle.
    bool WaitsForEnemyDesc() const { return mWaitsForEnemyDesc; }
    bool AILoaded() const { return mAILoad; }
    bool EnemyDescEnded() const { return mEnemyDescEnd; }
    /// The first turn's set-up has begun in this battle.
    bool Started() const { return mStarted; }
    /// The player's death is offered a relive and nothing has settled it yet.
    bool ReliveWaiting() const { return mReliveWaiting; }
    /// Counts battle starts and exits; a callback or task of an older battle compares it.
    uint64_t BattleSerial() const { return mBattleSerial; }

    /// One resolution begins (true) or ends (false); the first opens the mask on the fixed layer,
    /// the last closes it.
    void SetResolving(bool value);
    /// Told each time the mask opens (true) or closes; for tests and tools that watch the cycle.
    static inline std::function<void(bool shown)> MaskObserver;
    /// Called at every battle's start where the edit mode gives its buffs, before the start's own
    /// record: tools give the combatants buffs of their own there.
    static inline std::function<void(BattleGame&)> StartObserver;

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

    // ---- the board's run seam and achievements ----
    std::vector<EBlockType> CellTypeList() const override;
    void SetCellTypeList(std::vector<EBlockType> types) override;
    EBlockType PlayerExtraBlock() const override;
    void TriggerAchievement(AchievementId id) override;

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
    void OnAwake() override;
    void OnDestroyed() override;

private:
    /// The hero of the save record's run, made afresh; none (logged) without a record or a row.
    const GameData* MakeHero(std::string_view reader, std::string_view forWhat);
    /// One resolution's hold on the mask: begun when made, ended once (at `End`, or when it goes
    /// with the task that held it). A span begun before the count was forgotten (a death, a
    /// relive, leaving the battle) ends nothing, so it never closes a later resolution's mask.
    class ResolvingSpan {
    public:
        explicit ResolvingSpan(BattleGame& battle);
        ~ResolvingSpan() { End(); }
        ResolvingSpan(const ResolvingSpan&) = delete;
        ResolvingSpan& operator=(const ResolvingSpan&) = delete;
        void End();

    private:
        BattleGame* mBattle;
        uint64_t mEpoch;
        bool mOpen = true;
    };

    void SetTurnCount(int value) { mTurnCount = value; }
    /// Makes the backdrop and the two combatants' scene objects and binds the combatants to them.
    void BuildScene();
    /// The start's common steps after the enemy is made: the screen, the AI load, the piles.
    void BeginBattle(int enemyId);
    /// The hand-shake: starts the first turn's set-up once the AI has arrived and, when this
    /// battle waits for it, the description has closed.
    void TryBeginFirstTurn();
    void SetPlayerTurnOpen(bool open);
    /// The player's buffs of this battle leave once per battle, at the win or at the exit.
    void ClearPlayerBattleBuffs();
    void UninstallHooks();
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
    /// Bumped whenever the count is forgotten; spans of an older epoch end nothing.
    uint64_t mResolvingEpoch = 0;
    uint64_t mBattleSerial = 0;
    bool mPlayerTurnOpen = false;
    bool mWaitsForEnemyDesc = true;
    bool mBattleBuffsCleared = false;
    /// A death has been confirmed in the battle still open: later deaths change nothing.
    bool mBattleOver = false;
    /// Set by the relive offer; the relive, a confirmed death, leaving and the next start settle
    /// it. A relive that arrives after it was settled (a loss confirmed under the open offer, an
    /// ad's reward after the run was left) brings nothing back.
    bool mReliveWaiting = false;
    bool mHooksInstalled = false;
    bool mAILoad = false;
    bool mEnemyDescEnd = false;
    /// Set by the first turn's set-up, cleared by every start: the set-up runs once per battle.
    bool mStarted = false;
    EBattleState mBattleState = EBattleState::None;
    ETurnType mTurnType = ETurnType::None;
};

}  // namespace game
