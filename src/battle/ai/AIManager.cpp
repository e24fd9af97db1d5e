/*
 * Loads an enemy's table, keeps one current intention group from it, sums that group into a
 * preview number and carries it out as a coroutine. A load runs from LoadAI through OnTableText to
 * OnAILoad, which chooses and previews the first group before calling back. Previewing and
 * carrying out both get their executors from CollectIntention and their two sides from Battle().
 * The load serial ties it together: each release or load raises it, and callbacks or coroutines
 * holding an older value stop.
 */
#include "battle/ai/AIManager.h"

#include "battle/BattleGame.h"
#include "battle/combatant/Charactor.h"
#include "battle/resolution/BattleHooks.h"
#include "battle/resolution/DamageInfo.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/save/GameDataManager.h"

#include <fmt/format.h>

namespace game {

namespace {

constexpr std::string_view AssetSuffix = ".asset";
constexpr std::string_view FileSuffix = ".json";
/// The cache key of an intention that gives no name.
const std::string UnnamedKey = "1";

eng::Random& AIRandom() { return eng::RandomStreams::Get(eng::RandomStream::AI); }

/// The battle in the scene, as the enemy's mind sees it.
class SceneBattle final : public IAIBattle {
public:
    // Null while no battle exists, so Preview and ExcuteIntention test both sides before using
    // them.
    Charactor* Enemy() override {
        BattleGame* battle = BattleGame::Instance();
        return battle ? &battle->Enemy : nullptr;
    }
    Charactor* Player() override {
        BattleGame* battle = BattleGame::Instance();
        return battle ? &battle->Player : nullptr;
    }
    int TurnCount() const override {
        const BattleGame* battle = BattleGame::Instance();
        return battle ? battle->TurnCount() : 0;
    }
    bool BattleEnable() const override {
        const BattleGame* battle = BattleGame::Instance();
        return battle && battle->BattleEnable();
    }
};

// Holds no state and looks the battle up on each call, so one static object can serve successive
// battles.
SceneBattle& TheSceneBattle() {
    static SceneBattle battle;
    return battle;
}

/// The table's name in messages: its file name without folder and suffix ("AIData_3").
std::string AssetName(std::string_view address) {
    std::string_view name = address;
    // The folder goes first, so a dot in a folder name is never taken for the suffix:
    // "Assets/GameData/AIData/AIData_3.asset" becomes "AIData_3.asset", then "AIData_3".
    if (const size_t slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string_view::npos) name.remove_suffix(name.size() - dot);
    return std::string(name);
}

bool Previewed(EIntentionType type) { return type == EIntentionType::Action || type == EIntentionType::Grid; }

}  // namespace

AIManager::AIManager() {
    BattleHooks::Instance().PreExcuteIntention = [] { AIManager::Instance().PreExcuteIntention(); };
    BattleHooks::Instance().NextIntention = [] { AIManager::Instance().NextAI(); };
}

// The load's callback captures this object, so the load is cancelled before the members go. The
// hooks are cleared only if their singleton still exists.
AIManager::~AIManager() {
    mLoad.Cancel();
    if (BattleHooks::Exists()) {
        BattleHooks::Instance().PreExcuteIntention = nullptr;
        BattleHooks::Instance().NextIntention = nullptr;
    }
}

IntentionRegistry& AIManager::Registry() {
    static IntentionRegistry registry;
    // The static initialiser runs the registration once, on the first call; the comma expression
    // only supplies a value to store.
    static const bool filled = (RegisterIntentionClasses(registry), true);
    (void)filled;
    return registry;
}

IAIBattle& AIManager::Battle() { return mBattle ? *mBattle : TheSceneBattle(); }

std::string AIManager::AIAddress(int enemyId, int hardLevel) {
    // Only the exact hard level picks the other table: enemy 3 at level 10 gives
    // "AIData_3_1.asset", at any other level "AIData_3.asset".
    return fmt::format("{}AIData_{}{}{}", AIFolder, enemyId, hardLevel == HardTableLevel ? "_1" : "", AssetSuffix);
}

std::string AIManager::AIFile(std::string_view address) {
    if (address.ends_with(AssetSuffix)) address.remove_suffix(AssetSuffix.size());
    return fmt::format("{}{}", address, FileSuffix);
}

void AIManager::LoadAI(int enemyId, std::function<void()> callBack) {
    // Must come before the new address is stored, because it releases whatever mAddress still
    // names.
    ReleaseAI();
    mCallBack = std::move(callBack);
    const int serial = ++mLoadSerial;
    // Without a save record the level stays 0, which selects the ordinary table.
    int hardLevel = 0;
    if (const GameData* record = GameDataManager::Instance().Record("AIManager.LoadAI")) hardLevel = record->hardlevel;
    mAddress = AIAddress(enemyId, hardLevel);
    const std::string address = mAddress;
    mLoad = eng::AssetLoader::Instance().LoadOrNull<std::string>(
        AIFile(address), [this, serial, enemyId, address](std::shared_ptr<const std::string> text) {
            if (serial != mLoadSerial) return;
            if (!text) {
                eng::Log::Error("{}: the enemy's table did not load; the battle does not begin", AssetName(address));
                return;
            }
            OnTableText(serial, enemyId, address, *text);
        });
}

void AIManager::OnTableText(int serial, int enemyId, const std::string& address, const std::string& text) {
    const std::string asset = AssetName(address);
    std::optional<AIData> data = AIData::Parse(text, asset);
    if (!data) {
        eng::Log::Error("{}: the enemy's table was refused; the battle does not begin", asset);
        return;
    }
    if (serial != mLoadSerial) return;
    data->CheckHolderBuffs(enemyId, asset);
    OnAILoad(std::move(*data));
}

// The table is stored before a group is chosen, since CurIntention points into it. The empty name
// stands for "no group before this one". The callback is moved out of the member before it runs,
// so it runs once and may itself start another load without losing the new callback.
void AIManager::OnAILoad(AIData data) {
    EnemyAI = std::move(data);
    ResetAI();
    CurIntention = EnemyAI->GetNextIntention("", AIRandom());
    PreExcuteIntention();
    if (std::function<void()> callBack = std::exchange(mCallBack, {})) callBack();
}

void AIManager::ReleaseAI() {
    // A load still on its way is no longer wanted.
    mLoad.Cancel();
    // Raising the serial also ends an ExcuteIntention that is suspended in an executor, once it
    // resumes.
    ++mLoadSerial;
    if (!mAddress.empty()) eng::AssetLoader::Instance().Release(AIFile(mAddress));
    mAddress.clear();
    EnemyAI.reset();
    CurIntention = nullptr;
    CurValue = 0;
}

void AIManager::ResetAI() {
    if (!EnemyAI) return;
    EnemyAI->AIStepIndex = 0;
    EnemyAI->AIRound = 0;
}

void AIManager::PreExcuteIntention() {
    // A buff met by a preview may ask for another; it is made once this one is done, so the
    // number is never counted twice over.
    if (mPreviewing) {
        mPreviewAgain = true;
        return;
    }
    mPreviewing = true;
    // The limit keeps buffs that ask for each other's preview from looping forever. Each pass
    // replaces CurValue instead of adding to it.
    for (int pass = 0; pass < MaxPreviewPasses; ++pass) {
        mPreviewAgain = false;
        CurValue = Preview();
        if (!mPreviewAgain) break;
    }
    // Cleared before the event goes out, so a listener that asks for a preview gets a full one
    // instead of just setting the flag.
    mPreviewing = false;
    EventManager::Instance().Dispatch(EventName::OnIntentChange);
}

int AIManager::Preview() {
    int value = 0;
    Charactor* enemy = Battle().Enemy();
    Charactor* player = Battle().Player();
    const bool ready = enemy && player && enemy->Data() && player->Data();
    // The group is read again at every step: a buff met by a preview may change it.
    for (size_t i = 0; ready && CurIntention && i < CurIntention->IntentionList.size(); ++i) {
        const AIIntention& intention = CurIntention->IntentionList[i];
        if (!Previewed(intention.IntentionType)) continue;
        IIntention* executor = CollectIntention(intention.IntentionType, intention.Name);
        if (!executor) continue;
        DamageInfo* record = executor->PreExcute(*enemy, *player, intention);
        if (!record) continue;
        // The group's type, not the intention's, decides which field counts. In an Attack group,
        // two records with EndDamage 6 and HpDamage 2 give 16, and any Shield they hold is left
        // out. PreExcute may have cleared the group, so it is tested again; the number is then 0.
        switch (CurIntention ? CurIntention->GroupType : EIntentionGroupType::Buff) {
            case EIntentionGroupType::Attack:
            case EIntentionGroupType::AttackShield:
            case EIntentionGroupType::AttackBuff:
            case EIntentionGroupType::AttackDebuff: value += record->EndDamage + record->HpDamage; break;
            case EIntentionGroupType::Shield: value += record->Shield; break;
            case EIntentionGroupType::Power: value += record->Power; break;
            case EIntentionGroupType::Cure: value += record->Cure; break;
            case EIntentionGroupType::Poison: value += record->Poison; break;
            case EIntentionGroupType::Sacrifice: value += record->Sacrifice; break;
            case EIntentionGroupType::ShieldBuff:
            case EIntentionGroupType::Buff:
            case EIntentionGroupType::Debuff: value = 0; break;
        }
        // Every record obtained is handed back here, after its fields have been read.
        record->Release();
    }
    return value;
}

eng::Task<> AIManager::ExcuteAI() {
    if (!CurIntention) {
        eng::Log::Error("no AI");
        co_return;
    }
    // Taken before the suspension, to be compared with the member afterwards.
    const int serial = mLoadSerial;
    co_await ExcuteIntention();
    // A table loaded meanwhile has chosen its own first group.
    if (serial != mLoadSerial || !CurIntention || !EnemyAI) co_return;
    const std::string name = CurIntention->IntentionName;
    // Choosing does not refresh CurValue; that waits for the next PreExcuteIntention. The same
    // holds for NextAI.
    CurIntention = EnemyAI->GetNextIntention(name, AIRandom());
}

eng::Task<> AIManager::ExcuteIntention() {
    const int serial = mLoadSerial;
    // The serial, the group and its size are tested again after each executor, as the table may be
    // released during the wait.
    for (size_t i = 0; serial == mLoadSerial && CurIntention && i < CurIntention->IntentionList.size(); ++i) {
        Charactor* enemy = Battle().Enemy();
        Charactor* player = Battle().Player();
        if (!enemy || !player || !enemy->Data() || !player->Data()) co_return;
        // Once a side has died the battle is over: the rest of the group would still drain,
        // exchange or pollute, and a dead side would die again.
        if (!Battle().BattleEnable() || enemy->IsDeath() || player->IsDeath()) co_return;
        // A copy: the executor may still read it after the table has gone.
        const AIIntention intention = CurIntention->IntentionList[i];
        IIntention* executor = CollectIntention(intention.IntentionType, intention.Name);
        // An intention without an executor is skipped and the rest of the group still runs.
        if (!executor) continue;
        co_await executor->Excute(*enemy, *player, intention);
    }
}

void AIManager::NextAI() {
    if (!EnemyAI) return;
    const std::string name = CurIntention ? CurIntention->IntentionName : std::string();
    CurIntention = EnemyAI->GetNextIntention(name, AIRandom());
}

// Returns a pointer that IntentionDict owns. For Action the key names the class to create; for the
// other types it only separates cache entries, so AddBuff under two names makes two AddBuff
// executors.
IIntention* AIManager::CollectIntention(EIntentionType type, const std::string& name) {
    const std::string& key = name.empty() ? UnnamedKey : name;
    auto& byName = IntentionDict[type];
    if (auto found = byName.find(key); found != byName.end()) return found->second.get();
    std::unique_ptr<IntentionBase> made;
    switch (type) {
        case EIntentionType::Grid: made = Registry().Create("Grid"); break;
        case EIntentionType::AddBuff: made = Registry().Create("AddBuff"); break;
        case EIntentionType::Pollute: made = Registry().Create("Pollute"); break;
        case EIntentionType::Action: made = Registry().Create(key); break;
        default: break;
    }
    // A failure is not cached, so each later request tries and logs again.
    if (!made) {
        eng::Log::Error("no intention {} (type {})", key, int(type));
        return nullptr;
    }
    // Taken before ownership moves into the map; the object itself stays put, so the pointer
    // remains valid when the map grows.
    IIntention* executor = made.get();
    byName.emplace(key, std::move(made));
    return executor;
}

}  // namespace game
