// The battle's set-up and start: its scene objects, its seams, the hero at a run's start and on
// continue, the three ways a battle starts, the enemy's hit points, the battle screen, the
// hand-shake between the AI load and the battle-start window, and the first turn's set-up.

#include "battle/BattleGame.h"

#include "battle/BattleController.h"
#include "battle/ai/AIManager.h"
#include "battle/board/LinkGame.h"
#include "battle/combatant/CharactorBag.h"
#include "battle/combatant/CharactorData.h"
#include "battle/deck/CardPickManager.h"
#include "battle/effects/CharactorEntity.h"
#include "battle/resolution/BattleHooks.h"
#include "battle/resolution/DamageInfo.h"
#include "battle/resolution/DamageSystem.h"
#include "buffs/BuffBase.h"
#include "buffs/BuffGroup.h"
#include "buffs/BuffModel.h"
#include "engine/core/Random.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "run/AchievementManager.h"
#include "run/EnemyModel.h"
#include "run/EquipBase.h"
#include "run/EquipModel.h"
#include "run/MapEventManager.h"
#include "run/PlayerModel.h"
#include "run/map/MapModel.h"
#include "shell/assets/SpriteManager.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameConst.h"
#include "shell/config/WinName.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/LogUtil.h"
#include "shell/core/Model.h"
#include "shell/save/GameDataManager.h"
#include "shell/windows/UIManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace game {

namespace {

constexpr std::string_view StartSound = "BattleStart";
/// Above these difficulties the hero starts hurt, then also with less maximum, and the enemies
/// have more hit points.
constexpr int HardStartHarmAbove = 6;
// Both limits are exclusive: at difficulty 7 the hero starts hurt with its full maximum, and from
// 8 the maximum is cut too.
constexpr int HardStartMaxHpAbove = 7;
constexpr int HardEnemyAbove = 8;
/// Above this difficulty the enemy gets a random trait, from the second map or the first map's
/// stair past `TraitFromStairAbove`.
constexpr int HardTraitAbove = 10;
// On the first map the trait therefore appears from stair 11; later maps have no stair condition.
constexpr int TraitFromStairAbove = 10;

/// The buff a hero holds from the start of each of its battles, for the heroes whose blocks would
/// not hurt the enemy without it: the Cure hero's heals strike the enemy as hard.
std::string_view HeroTrait(int heroId) {
    constexpr int CureHero = 4;
    return heroId == CureHero ? "Baptism" : "";
}

/// The four traits of the hardest difficulty and their stacks, [min, max) before the map's share.
struct Trait {
    std::string_view Stem;
    int MinStacks;
    int MaxStacks;
};
// The draw takes its range from the array's size, so a row added here joins it with the same
// chance as the others.
constexpr Trait Traits[] = {
    {"Iron", 2, 4},
    {"ShieldBonus", 1, 3},
    {"SelfCure", 1, 3},
    {"Thorns", 1, 3},
};

// Each draw advances the run's stream, so adding or reordering draws changes what the later ones
// give.
eng::Random& RunRandom() { return eng::RandomStreams::Get(eng::RandomStream::Run); }

// The result may be null; each caller in this file tests it before use.
GameData* Record(std::string_view reader) { return GameDataManager::Instance().Record(reader); }

int HardLevel() {
    const GameData* record = Record("BattleGame.HardLevel");
    // Without a record the difficulty counts as 1, which is below every hard threshold above.
    return record ? record->hardlevel : 1;
}

EGameMode Mode() { return Model::Instance().Player().GameMode; }

}  // namespace

BattleGame::BattleGame() = default;
BattleGame::~BattleGame() = default;

// ---- the scene ----

void BattleGame::OnAwake() { BuildScene(); }

void BattleGame::BuildScene() {
    eng::Node& node = GetNode();
    eng::Node& backdrop = node.AddChild("Background");
    backdrop.AddComponent<eng::RectTransform>().SetSizeDelta({BackdropWidth, BackdropHeight});
    Background = &backdrop.AddComponent<eng::Image>();
    // The picture takes no taps, so it does not block what lies under it.
    Background->SetRaycastTarget(false);
    // Hidden until `SetBackdrop` has given it the map's sprite and turns it on.
    backdrop.SetActive(false);

    // Builds one combatant's body at its stand with the portrait as a child, then ties the
    // combatant's entity to it. The same steps serve both sides, so the two differ just in name,
    // place and fighter.
    auto stand = [&node](const char* name, eng::Vec3 at, Charactor& fighter) {
        eng::Node& body = node.AddChild(name);
        body.SetLocalPosition(at);
        eng::Node& picture = body.AddChild("Portrait");
        picture.AddComponent<eng::RectTransform>().SetSizeDelta({PortraitSize, PortraitSize});
        auto& portrait = picture.AddComponent<eng::Image>();
        portrait.SetRaycastTarget(false);
        // Woken while active, so that its destruction reaches it; the binding then hides it.
        auto& entity = body.AddComponent<CharactorEntity>();
        entity.Portrait = &portrait;
        entity.Bind(fighter.Entity());
    };
    stand("Player", PlayerStand, Player);
    stand("Enemy", EnemyStand, Enemy);
}

void BattleGame::OnDestroyed() {
    // The handler is taken off first, so that a death reported during the teardown no longer
    // arrives here.
    if (EventManager::Exists()) EventManager::Instance().Unbinding(EventName::OnDie, this, &BattleGame::OnCharactorDie);
    // The tasks end while the board, the effects and the hooks are still connected; none of them
    // can then resume against a half-detached battle.
    mScope.End();
    if (LinkGame* board = LinkGame::Instance()) {
        // The board holds plain pointers to this object in three roles, and each would dangle if
        // it were left set.
        board->SetBattle(nullptr);
        board->SetRun(nullptr);
        board->SetAchievements(nullptr);
    }
    if (EntityManager* effects = EntityManager::Instance()) effects->SetBattle(nullptr);
    UninstallHooks();
    Player.Entity().Bind(nullptr);
    Enemy.Entity().Bind(nullptr);
}

// ---- start-up and seams ----

void BattleGame::Initialize() {
    LogUtil::Log("battle initialising");
    EventManager::Instance().Binding(EventName::OnDie, this, &BattleGame::OnCharactorDie);
    // A missing board is passed over without an error, so the board must exist before this call to
    // be connected.
    if (LinkGame* board = LinkGame::Instance()) {
        board->SetBattle(this);
        board->SetRun(this);
        board->SetAchievements(this);
    }
    if (EntityManager* effects = EntityManager::Instance()) effects->SetBattle(this);
    InstallHooks();
    BattleController::Instance().Initialize();
}

void BattleGame::InstallHooks() {
    BattleHooks& hooks = BattleHooks::Instance();
    // The hooks sit in a singleton that can outlive this object. They capture a handle instead of
    // `this`, and once the battle is destroyed they answer false, None or null.
    const eng::Handle<BattleGame> self = HandleAs<BattleGame>();
    hooks.BattleEnable = [self] {
        const BattleGame* battle = self.Get();
        return battle && battle->BattleEnable();
    };
    hooks.TurnType = [self] {
        const BattleGame* battle = self.Get();
        return battle ? battle->TurnType() : ETurnType::None;
    };
    hooks.BattlePlayer = [self]() -> Charactor* {
        BattleGame* battle = self.Get();
        return battle ? &battle->Player : nullptr;
    };
    hooks.BattleEnemy = [self]() -> Charactor* {
        BattleGame* battle = self.Get();
        // The enemy has no data until a battle first makes one, and until then callers get null.
        // The hero's hook has no such test.
        return battle && battle->Enemy.Data() ? &battle->Enemy : nullptr;
    };
    hooks.TriggerAchievement = [](AchievementId id) { AchievementManager::Instance().TriggerAchievement(id); };
    hooks.SaveBuffCollect = [](int buffId, int value) {
        if (GameData* record = Record("BattleHooks.SaveBuffCollect")) record->buffCollect[buffId] = value;
    };
    hooks.LoadBuffCollect = [](int buffId) -> std::optional<int> {
        const GameData* record = Record("BattleHooks.LoadBuffCollect");
        // No value means that nothing was stored for this buff, which callers can tell apart from
        // a stored 0.
        if (!record) return std::nullopt;
        auto found = record->buffCollect.find(buffId);
        if (found == record->buffCollect.end()) return std::nullopt;
        return found->second;
    };
    mHooksInstalled = true;
}

void BattleGame::UninstallHooks() {
    // The flag keeps a battle that never installed its hooks from clearing those of another.
    if (!mHooksInstalled || !BattleHooks::Exists()) return;
    BattleHooks& hooks = BattleHooks::Instance();
    hooks.BattleEnable = nullptr;
    hooks.TurnType = nullptr;
    hooks.BattlePlayer = nullptr;
    hooks.BattleEnemy = nullptr;
    hooks.TriggerAchievement = nullptr;
    hooks.SaveBuffCollect = nullptr;
    hooks.LoadBuffCollect = nullptr;
    mHooksInstalled = false;
}

std::vector<EBlockType> BattleGame::CellTypeList() const {
    const GameData* record = Record("BattleGame.CellTypeList");
    // The caller gets a copy, or an empty list when there is no record; changes go back through
    // `SetCellTypeList`.
    return record ? record->cellTypeList : std::vector<EBlockType>{};
}

void BattleGame::SetCellTypeList(std::vector<EBlockType> types) {
    if (GameData* record = Record("BattleGame.SetCellTypeList")) record->cellTypeList = std::move(types);
}

EBlockType BattleGame::PlayerExtraBlock() const {
    const GameData* record = Record("BattleGame.PlayerExtraBlock");
    if (!record) return EBlockType::None;
    const CharactorConfig* hero = ConfigManager::Instance().Charactor.Find(record->playerID);
    return hero ? EBlockType(hero->ExtraBlock) : EBlockType::None;
}

void BattleGame::TriggerAchievement(AchievementId id) { AchievementManager::Instance().TriggerAchievement(id); }

// ---- the hero ----

const GameData* BattleGame::MakeHero(std::string_view reader, std::string_view forWhat) {
    const GameData* record = Record(reader);
    if (!record) return nullptr;
    // Checked before the hero is made, so an unknown ID leaves the present hero as it was. A
    // non-null result tells the callers that `Player.Data()` can be used.
    if (!ConfigManager::Instance().Charactor.Contains(record->playerID)) {
        LogUtil::LogError(fmt::format("Charactor table: no hero {} for {}", record->playerID, forWhat));
        return nullptr;
    }
    Player.Initialize(record->playerID, ECharactorType::Player);
    return record;
}

void BattleGame::InitPlayer() {
    const GameData* record = MakeHero("BattleGame.InitPlayer", "the run");
    if (!record) return;
    CharactorData& hero = *Player.Data();
    const PlayerModel& run = Model::Instance().Player();
    // The run's energy cut and the difficulty's start apply in the normal mode; the start item
    // below is given in every mode.
    if (run.GameMode == EGameMode::Normal) {
        hero.SetMaxEnergy(hero.MaxEnergy() - run.SubMaxEnergy);
        if (record->hardlevel > HardStartMaxHpAbove) {
            // The maximum is cut and refilled before the harm is taken. If the cut were 10 and the
            // harm 5, a hero of 80 would start with 65 of 70; in the other order the refill would
            // wipe out the harm.
            hero.SetMaxHp(hero.MaxHp() - GameConst::HardStartMaxHp);
            hero.SetHp(hero.MaxHp());
        }
        if (record->hardlevel > HardStartHarmAbove) hero.SetHp(hero.Hp() - GameConst::HardStartHarm);
    }
    // An ID of 0 stands for no start item.
    if (run.PlayerEquip != 0) Model::Instance().Equip().AddEquip(run.PlayerEquip);
}

void BattleGame::LoadPlayer() {
    const GameData* record = MakeHero("BattleGame.LoadPlayer", "the saved run");
    if (!record) return;
    // The items go in before the saved values, so the hit points, gold and energy written below
    // have the last word.
    for (int equipId : record->equipList) Player.Bag()->PutEquip(equipId);
    CharactorData& hero = *Player.Data();
    const PlayerModel& run = Model::Instance().Player();
    hero.SetMaxEnergy(hero.MaxEnergy() - run.SubMaxEnergy);
    // Raised before the hit points are set, because the saved value can lie above the table's
    // maximum: with 80 in the table and a gain of 12, a saved 90 fits only under the raised 92.
    hero.SetMaxHp(hero.MaxHp() + run.GainMaxHp);
    hero.SetHp(record->playerHP);
    hero.SetGold(record->playerGold);
    hero.SetEnergy(record->playerEnergy);
}

// ---- the three starts ----

void BattleGame::StartBattle(EMapCellType cellType) {
    switch (cellType) {
        case EMapCellType::BossEnemy:
            // The boss fight is noted in the record before the enemy is chosen.
            if (GameData* record = Record("BattleGame.StartBattle")) record->fightBoss = true;
            InitEnemy(EUnitType::Boss);
            break;
        case EMapCellType::EliteEnemy: InitEnemy(EUnitType::Elite); break;
        case EMapCellType::NormalEnemy: InitEnemy(EUnitType::Normal); break;
        default:
            LogUtil::LogError(fmt::format("a battle room of kind {} meets no enemy", int(cellType)));
            return;
    }
    // `InitEnemy` returns nothing; it reports failure through an ID of 0, which is caught here
    // before a battle is opened or the map closed.
    if (!Enemy.Data() || Enemy.Data()->CharactorID == 0 || Enemy.Type() != ECharactorType::Enemy) return;
    BeginBattle(Enemy.Data()->CharactorID);
    MapEventManager::Instance().SetGameState(EGameState::Battle);
    UIManager::Instance().Close(WinName::Map);
    UIManager::Instance().Open(WinName::Game);
    TryBeginFirstTurn();
}

void BattleGame::InitEnemy(EUnitType unitType) {
    const int enemyId = Model::Instance().Enemy().CollectEnemy(unitType);
    if (!ConfigManager::Instance().Enemy.Contains(enemyId)) {
        LogUtil::LogError(fmt::format("Enemy table: no enemy {} to meet as unit type {}", enemyId, int(unitType)));
        // The data may still be that of the last battle's enemy. Clearing its ID stops
        // `StartBattle` from fighting that enemy again.
        if (Enemy.Data()) Enemy.Data()->CharactorID = 0;
        return;
    }
    Enemy.Initialize(enemyId, ECharactorType::Enemy);
    SetHardEnemy();
}

void BattleGame::StartBattle(int enemyId) {
    if (!ConfigManager::Instance().Enemy.Contains(enemyId)) {
        LogUtil::LogError(fmt::format("Enemy table: no enemy {} to fight", enemyId));
        return;
    }
    Enemy.Initialize(enemyId, ECharactorType::Enemy);
    // The normal mode scales the enemy by stair and difficulty, the edit mode sets its chosen hit
    // points, and another mode keeps what the table gave.
    const EGameMode mode = Mode();
    if (mode == EGameMode::Normal) {
        SetHardEnemy();
    } else if (mode == EGameMode::Edit) {
        // An enemy set up with no hit points would die before its battle began.
        const int editHp = Model::Instance().Enemy().EditEnemyHp;
        if (editHp < 1) LogUtil::LogWarning(fmt::format("the edit mode's enemy hit points {} are raised to 1", editHp));
        Enemy.Data()->SetMaxHp(std::max(1, editHp));
        Enemy.Data()->SetHp(Enemy.Data()->MaxHp());
    }
    BeginBattle(enemyId);
    // The map's state changes in the normal mode alone; the other modes leave it untouched.
    if (mode == EGameMode::Normal) MapEventManager::Instance().SetGameState(EGameState::Battle);
    UIManager::Instance().Open(WinName::Game);
    TryBeginFirstTurn();
}

void BattleGame::LoadBattle() {
    const GameData* record = Record("BattleGame.LoadBattle");
    if (!record) return;
    if (!ConfigManager::Instance().Enemy.Contains(record->enemyID)) {
        LogUtil::LogError(fmt::format("Enemy table: no enemy {} for the saved battle", record->enemyID));
        return;
    }
    // The enemy is made anew from its table row and scaled again, so it has full hit points
    // whatever was left of it when the game was saved.
    Enemy.Initialize(record->enemyID, ECharactorType::Enemy);
    SetHardEnemy();
    BeginBattle(record->enemyID);
    UIManager::Instance().Open(WinName::Game);
    TryBeginFirstTurn();
}

void BattleGame::BeginBattle(int enemyId) {
    // A battle still open is left first, so nothing of it runs on under the new one.
    EndBattleTasks();
    ClearResolving();
    // Callbacks still out for the previous battle carry the old number and no longer match.
    ++mBattleSerial;
    mStarted = false;
    mBattleOver = false;
    mReliveWaiting = false;
    mBattleBuffsCleared = false;
    // Links and buttons wait for the first turn's set-up.
    mBattleEnable = false;
    mPlayerTurnOpen = false;
    mBattleState = EBattleState::Battle;
    // Runs after the flags are reset and before the AI load, since it also sets up the description
    // half of the hand-shake.
    ShowGameUI();
    // Cleared before the load is asked for. If the loader answers at once, clearing it afterwards
    // would erase the answer and the first turn would never start.
    mAILoad = false;
    // Copied into the callback: one that carries 7 is ignored once the battle's number is 8. The
    // handle covers the other case, where the battle object itself is gone.
    const uint64_t serial = mBattleSerial;
    const eng::Handle<BattleGame> self = HandleAs<BattleGame>();
    AIManager::Instance().LoadAI(enemyId, [self, serial] {
        BattleGame* battle = self.Get();
        // An AI table asked for by a battle that has since been left starts nothing.
        if (battle && battle->mBattleSerial == serial) battle->OnAILoad();
    });
    // The piles are set up before the controller copies the hand on the next line; the other way
    // round it could keep cards of the previous battle.
    CardPickManager::Instance().OnBattleStart();
    BattleController::Instance().OnBattleScreenShown();
}

void BattleGame::SetHardEnemy() {
    CharactorData* enemy = Enemy.Data();
    if (!enemy) return;
    const EnemyConfig* row = ConfigManager::Instance().Enemy.Find(enemy->CharactorID);
    const int stair = Model::Instance().Map().stairIndex;
    // Starts from the enemy's present maximum and writes the result back, so each call must follow
    // a fresh `Initialize` or `Change`; a second call on the same enemy would add the bonus again.
    int maxHp = enemy->MaxHp();
    // A missing row is treated as a kind without a stair bonus, and a boss gets none either.
    switch (row ? row->UnitType() : EUnitType::Player) {
        case EUnitType::Elite: maxHp += GameConst::EliteStairHp * stair; break;
        case EUnitType::Normal: maxHp += GameConst::NormalStairHp * stair; break;
        default: break;
    }
    // The product is taken in single precision: 1.3f × 100 is 130 there, 129.99… in double.
    if (HardLevel() > HardEnemyAbove) {
        // The difficulty multiplies the sum, stair bonus included: 70 from the table plus 30 from
        // the stairs is scaled as 100.
        const float scaled = GameConst::HardEnemyMaxHp * float(maxHp);
        maxHp = int(std::floor(scaled));
    }
    enemy->SetMaxHp(maxHp);
    // Reads the maximum back from the enemy instead of reusing the local value, so the two agree
    // whatever the setter stored.
    enemy->SetHp(enemy->MaxHp());
}

void BattleGame::ShowGameUI() {
    BattleHooks::Instance().Sound(std::string(StartSound));
    Player.Show();
    Enemy.Show();
    SetBackdrop();
    if (LinkGame* board = LinkGame::Instance()) board->EnterGame();
    // This flag and the waiting flag are set before the window opens, because the window asks
    // `WaitsForEnemyDesc` to decide whether to pause the battle.
    mEnemyDescEnd = false;
    const GameData* record = Record("BattleGame.ShowGameUI");
    // Without a record the battle waits for the description.
    mWaitsForEnemyDesc = record ? record->showStartEnemyDesc : true;
    const int enemyId = Enemy.Data() ? Enemy.Data()->CharactorID : 0;
    UIManager::Instance().OpenPop(WinName::BattleStart, {}, enemyId, true);
}

void BattleGame::SetBackdrop() {
    if (!Background) return;
    const std::string name = fmt::format("Map{}", Model::Instance().Map().mapID);
    // The sprite is set again only when the map has changed, but the node is turned on each time.
    if (Background->Sprite().Name != name) SpriteManager::Instance().SetSprite(*Background, BackdropAtlas, name);
    Background->GetNode().SetActive(true);
}

// ---- the hand-shake ----

void BattleGame::OnAILoad() {
    // Notes its half of the hand-shake and tries to start, as `OnEnemyDescEnd` does for the other
    // half, so the two may arrive in either order.
    mAILoad = true;
    TryBeginFirstTurn();
}

void BattleGame::OnEnemyDescEnd() {
    mEnemyDescEnd = true;
    TryBeginFirstTurn();
}

void BattleGame::TryBeginFirstTurn() {
    // Callers may try at any time. If the AI arrives first and the description is awaited, the
    // first try stops at the next line and the closing window's try starts the turn; when nothing
    // is awaited, the AI's arrival is enough.
    if (mStarted || mBattleState != EBattleState::Battle || !mAILoad) return;
    if (mWaitsForEnemyDesc && !mEnemyDescEnd) return;
    StartTask(OnBattleStart(), "battle start");
}

eng::Task<> BattleGame::OnBattleStart() {
    // The flag is tested and set before the first wait, so a second set-up task ends here without
    // touching the battle.
    if (mStarted) co_return;
    mStarted = true;
    SetTurnCount(0);
    ReliveEnable = true;
    mBattleEnable = true;
    mBattlePause = false;
    // Keeps input refused while the start resolves. If the battle is left during a wait, the span
    // goes with the task and releases its hold.
    ResolvingSpan resolving(*this);

    const GameData* record = Record("BattleGame.OnBattleStart");
    const MapModel& map = Model::Instance().Map();
    const EGameMode mode = Mode();
    if (mode == EGameMode::Edit) {
        // The editor's chosen buffs pass to the enemy, which owns them from here on.
        Model::Instance().Buff().GiveEditBuffs(Enemy);
        for (const auto& [id, equip] : Model::Instance().Equip().EditEquipDict) Player.Bag()->PutEquip(id);
    }
    // Given at each battle's start and not once per run. When no buff can be made for the stem,
    // the hero goes without it.
    if (const CharactorData* hero = Player.Data(); hero && Player.Buff())
        if (const std::string_view stem = HeroTrait(hero->CharactorID); !stem.empty())
            if (BuffBase* trait = Model::Instance().Buff().CollectBuff(stem, 1, 1)) Player.Buff()->AddBuff(trait, &Player, &Player);
    // Comes before the start record, so buffs that tools add here take part in its resolution.
    if (StartObserver) StartObserver(*this);
    const int hard = record ? record->hardlevel : 1;
    // At difficulty 11 in the normal mode, stair 10 of the first map gives no trait, stair 11
    // does, and the second map does from its first stair.
    if (mode == EGameMode::Normal && hard > HardTraitAbove &&
        (map.mapID > 1 || (map.mapID == 1 && map.stairIndex > TraitFromStairAbove))) {
        // The upper bound is exclusive: four traits give Range(1, 5), so k is 1 to 4 and the index
        // below is 0 to 3.
        const int k = RunRandom().Range(1, int(std::size(Traits)) + 1);
        const Trait& trait = Traits[size_t(k - 1)];
        // Each map after the first adds one stack: Iron draws 2 or 3, which makes 4 or 5 on the
        // third map.
        const int stacks = RunRandom().Range(trait.MinStacks, trait.MaxStacks) + map.mapID - 1;
        if (BuffBase* buff = Model::Instance().Buff().CollectBuff(trait.Stem, 1, stacks))
            Enemy.Buff()->AddBuff(buff, &Enemy, &Enemy);
    }

    // Made after the item, trait and observer steps, so that the buffs they gave are already on
    // the combatants when the start trigger resolves.
    DamageInfo& start = DamageSystem::CollectDamageInfo(&Player, &Enemy, EBuffTriggerType::OnBattleStart);
    co_await start.ResolveDamage();
    // Ended by hand, because the span would otherwise last to the end of this task and keep input
    // refused after the player's turn has opened.
    resolving.End();

    // On the first map, difficulties 1 to 4 give one extra card before the turn begins. A missing
    // record counts as difficulty 1 and gets it too.
    if (map.mapID == 1 && hard <= EasyHardLevel) CardPickManager::Instance().AddChooseCard(1);
    co_await StartPlayerTurn();
    // The battle tutorial (guide 3) opens here once the tutorial guide exists.
    if (map.mapID == 1 && map.stairIndex == FirstStairSortIndex)
        if (LinkGame* board = LinkGame::Instance()) board->SortGrid();
}

void BattleGame::ChangeEnemy(int enemyId) {
    // Checked before the change, so an unknown ID leaves the present enemy in the fight.
    if (!ConfigManager::Instance().Enemy.Contains(enemyId)) {
        LogUtil::LogError(fmt::format("Enemy table: no enemy {} to change to", enemyId));
        return;
    }
    Enemy.Change(enemyId);
    // The new enemy brings its own table maximum, which needs the stair and difficulty scaling
    // again.
    SetHardEnemy();
    ShowGameUI();
    mAILoad = false;
    // The number is read but not raised, because this is still the same battle. `mStarted` also
    // stays as it is, so in a battle already begun the AI's arrival does not run the first turn's
    // set-up again.
    const uint64_t serial = mBattleSerial;
    const eng::Handle<BattleGame> self = HandleAs<BattleGame>();
    AIManager::Instance().LoadAI(enemyId, [self, serial] {
        BattleGame* battle = self.Get();
        if (battle && battle->mBattleSerial == serial) battle->OnAILoad();
    });
}

}  // namespace game
