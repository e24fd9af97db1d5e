#pragma once
// A headless battle scene for the battle's own tests: the board, the battle object and the models
// of a small test world (a hero, enemies of every kind on maps 1 and 3, the core buffs, two cards,
// a plain AI table per enemy served as assets), stand-in windows for every window, and a recorder
// of the mask, the turn events and the battle's windows. Nothing is shown; time passes a frame a
// step.

#include "battle/BattleController.h"
#include "battle/BattleFixture.h"
#include "engine/core/Random.h"
#include "battle/BattleGame.h"
#include "battle/ai/AIManager.h"
#include "battle/board/LinkGame.h"
#include "battle/deck/CardPickManager.h"
#include "engine/widgets/UICanvas.h"
#include "run/AchievementManager.h"
#include "run/EnemyModel.h"
#include "run/MapEventManager.h"
#include "run/map/MapModel.h"
#include "shell/assets/SpriteManager.h"
#include "shell/flow/FlowFixture.h"

#include <string>
#include <vector>

namespace game::testing {

/// Enemies of the test world.
struct TestEnemy {
    static constexpr int Normal = 1;  // map 1, pool level 1, 100 HP, hits for 5
    static constexpr int Elite = 2;   // map 1, 100 HP
    static constexpr int Boss = 3;    // map 1, 100 HP
    static constexpr int LastBoss = 4;  // map 3
    static constexpr int Sturdy = 5;  // map 1, level 1, 1000 HP, hits for 1: a battle that lasts
};

class BattleGameTest : public FlowTest {
public:
    static constexpr int HeroHp = 80;
    static constexpr int FramesPerSecond = 60;

    void SetUp() override {
        FlowTest::SetUp();
        seen.clear();
        maskOpens = maskCloses = turnOpens = turnCloses = 0;
        LogUtil::LogErrorEnable = true;
        ConfigManager& config = ConfigManager::Instance();
        std::vector<Row> buffs = TestBuffRows();
        buffs.push_back({80, "SelfCure", 2, EBuffTriggerType::OnTurnEnd, EBuffStackType::Enable, 0, {1}});
        for (Row& row : FamilyRows()) buffs.push_back(std::move(row));
        ASSERT_TRUE(config.StoreTable("Buff", BuffTable(buffs)));
        ASSERT_TRUE(config.StoreTable("Charactor", R"({"Value":[{"ID":1,"Hp":80,"Attack":3,"ExtraBlock":0,"Finish":1}]})"));
        ASSERT_TRUE(config.StoreTable("Enemy", R"({"Value":[
            {"ID":1,"Map":1,"UnitTypeInt":1,"PoolLevel":1,"Hp":[100,100],"Attack":5,"Talk":["..."]},
            {"ID":2,"Map":1,"UnitTypeInt":2,"Hp":[100,100],"Attack":5,"Talk":["..."]},
            {"ID":3,"Map":1,"UnitTypeInt":3,"Hp":[100,100],"Attack":5,"Talk":["..."]},
            {"ID":4,"Map":3,"UnitTypeInt":3,"Hp":[100,100],"Attack":5,"Talk":["..."]},
            {"ID":5,"Map":1,"UnitTypeInt":1,"PoolLevel":1,"Hp":[1000,1000],"Attack":1,"Talk":["..."]}]})"));
        ASSERT_TRUE(config.StoreTable("Equip", R"({"Value":[{"ID":501,"Rare":1,"BuffType":"ProbeNew","BuffStack":2}]})"));
        ASSERT_TRUE(config.StoreTable("Achievement", R"({"Value":[{"ID":3,"Reward":10},{"ID":4,"Reward":10}]})"));
        for (int enemy = TestEnemy::Normal; enemy <= TestEnemy::Sturdy; ++enemy) ServeAI(enemy, AttackTable(enemy == TestEnemy::Sturdy ? 1 : 5));
        memory->Put(SpriteManager::AtlasAddress("Charactor"), R"({"sprites":{}})");
        memory->Put(SpriteManager::AtlasAddress(BattleGame::BackdropAtlas), R"({"sprites":{}})");
        memory->SetLatencyFrames(1);

        GameDataManager::Instance().LoadData();
        RecordOf().showStartEnemyDesc = false;
        RegisterRuleModels();
        Model::Instance().Initialize();
        CardPickManager::Instance().Initialize();
        UIManager::Instance().Initialize();
        canvas = &eng::UICanvas::Install();
        board = &LinkGame::Create(canvas->Layer(eng::UILayer::Main));
        battle = &eng::Scene::Instance().CreateRoot("BattleGame").AddComponent<BattleGame>();
        board->Initialize();
        battle->Initialize();
        AchievementManager::Instance().Initialize();
        BattleGame::MaskObserver = [this](bool shown) { seen.push_back(shown ? "mask+" : "mask-"); ++(shown ? maskOpens : maskCloses); };
        EventManager::Instance().Binding(EventName::OnEndTurnStateChange, this, &BattleGameTest::OnTurnState);
        TakeErrors();
    }

    void TearDown() override {
        BattleGame::MaskObserver = nullptr;
        LogUtil::LogErrorEnable = false;
        FlowTest::TearDown();
        Model::SetMaker(nullptr);
    }

    /// Rows a family's battle tests add to the shared ones.
    virtual std::vector<Row> FamilyRows() const { return {}; }

    /// A Line table of one group: an attack of `damage`.
    static std::string AttackTable(int damage) {
        return R"({"AIType":"Line","StepList":[{"IntentionName":"hit","IntentionGroupList":[
            {"Probility":1,"IntentionName":"Hit","GroupType":"Attack","IntentionList":[
            {"IntentionType":"Action","Name":"Attack","IntParam":[)" + std::to_string(damage) + "]}]}]}]}";
    }
    void ServeAI(int enemyId, const std::string& table) {
        for (int hard : {1, 10}) memory->Put(AIManager::AIFile(AIManager::AIAddress(enemyId, hard)), table);
    }

    GameData& RecordOf() { return *GameDataManager::Instance().Record("test"); }
    CharactorData& Hero() { return *battle->Player.Data(); }
    CharactorData& Foe() { return *battle->Enemy.Data(); }
    BattleController& Controller() { return BattleController::Instance(); }
    double Now() const { return eng::Scheduler::Instance().Time(); }

    /// A normal run's hero at a difficulty, on a map and stair, with the record as a run's start
    /// leaves it.
    void NewRun(int hard = 1, int map = 1, int stair = 1, EGameMode mode = EGameMode::Normal) {
        GameData& record = RecordOf();
        record.hasGame = true;
        record.hardlevel = hard;
        record.playerID = 1;
        record.mapID = map;
        record.stairIndex = stair;
        Model::Instance().Player().GameMode = mode;
        Model::Instance().Map().mapID = map;
        Model::Instance().Map().stairIndex = stair;
        battle->InitPlayer();
        board->ResetBlockType();
        record.playerHP = Hero().Hp();
        record.playerGold = Hero().Gold();
    }

    /// Steps until the condition holds; false after `seconds` of game time.
    bool StepUntil(const std::function<bool()>& done, double seconds = 20) {
        return engine->RunUntil(done, int(seconds * FramesPerSecond));
    }
    void Seconds(double seconds) { engine->RunFrames(int(seconds * FramesPerSecond + 0.5)); }

    /// Starts a battle against the enemy and steps until the player's first turn is open.
    void StartAndOpen(int enemyId) {
        battle->StartBattle(enemyId);
        ASSERT_TRUE(StepUntil([this] { return Controller().CanEndTurn(); })) << "the first turn never opened";
    }

    void OnTurnState(const EventArg& arg) {
        seen.push_back(arg.Get<bool>(0) ? "turn+" : "turn-");
        ++(arg.Get<bool>(0) ? turnOpens : turnCloses);
    }

    eng::UICanvas* canvas = nullptr;
    LinkGame* board = nullptr;
    BattleGame* battle = nullptr;
    std::vector<std::string> seen;
    int maskOpens = 0;
    int maskCloses = 0;
    int turnOpens = 0;
    int turnCloses = 0;
};

}  // namespace game::testing
