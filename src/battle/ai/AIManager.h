#pragma once
// The enemy's mind in a battle: loads the enemy's AI table, chooses the current intention group,
// previews it for the battle screen ("OnIntentChange"), carries it out in the enemy's turn and
// chooses the next. The executors are cached by type and name for the life of the process.

#include "battle/ai/AIData.h"
#include "battle/ai/Intention.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Task.h"
#include "shell/core/Singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

class Charactor;

/// What the enemy's mind reads of its battle: the two sides, the turn count and whether the battle
/// runs. The battle in the scene unless another is given (headless tests give their own).
class IAIBattle {
public:
    virtual ~IAIBattle() = default;
    virtual Charactor* Enemy() = 0;
    virtual Charactor* Player() = 0;
    virtual int TurnCount() const = 0;
    virtual bool BattleEnable() const = 0;
};

class AIManager : public Singleton<AIManager> {
public:
    /// Where the tables live among the assets.
    static constexpr std::string_view AIFolder = "Assets/GameData/AIData/";
    /// The difficulty that plays the harder tables.
    static constexpr int HardTableLevel = 10;

    /// The table of the current enemy; none before the first load.
    std::optional<AIData> EnemyAI;
    /// The group the enemy carries out in its next turn; points into `EnemyAI`.
    AIIntentionGroup* CurIntention = nullptr;
    /// The preview number of `CurIntention`.
    int CurValue = 0;
    /// Whether the battle screen shows the intention; a buff hides it.
    bool ShowAI = true;

    /// The asset address of an enemy's table at a difficulty.
    static std::string AIAddress(int enemyId, int hardLevel);
    /// The file under the asset root that holds the table of an address ("….asset" → "….json").
    static std::string AIFile(std::string_view address);

    /// Releases the loaded table, then loads the enemy's; `callBack` runs once the table has
    /// arrived and its first group is chosen and previewed. A table that fails to load or to
    /// parse is logged and never calls back.
    void LoadAI(int enemyId, std::function<void()> callBack);
    void OnAILoad(AIData data);
    void ResetAI();
    /// Recomputes `CurValue` and dispatches "OnIntentChange". With no current group the number
    /// is 0 and the event still comes.
    void PreExcuteIntention();
    eng::Task<> ExcuteAI();
    /// Carries out the current group's intentions in order, while the battle runs and both sides
    /// live.
    eng::Task<> ExcuteIntention();
    /// The next group, without carrying out the current one.
    void NextAI();
    IIntention* CollectIntention(EIntentionType type, const std::string& name);
    /// Releases the loaded table; the current group goes with it.
    void ReleaseAI();

    /// The battle the intentions act in; none puts back the battle in the scene.
    void SetBattle(IAIBattle* battle) { mBattle = battle; }
    IAIBattle& Battle();
    /// The address of the table loaded or being loaded; empty when none.
    const std::string& LoadedAddress() const { return mAddress; }

    static IntentionRegistry& Registry();

private:
    friend class Singleton<AIManager>;
    AIManager();
    ~AIManager();

    void OnTableText(int serial, const std::string& address, const std::string& text);

    std::function<void()> mCallBack;
    /// Counts loads, so a load that arrives after a newer one was asked for is dropped.
    int mLoadSerial = 0;
    eng::Pending mLoad;
    std::string mAddress;
    IAIBattle* mBattle = nullptr;
    std::map<EIntentionType, std::unordered_map<std::string, std::unique_ptr<IIntention>>> IntentionDict;
};

}  // namespace game
