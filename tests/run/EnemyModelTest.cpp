/*
 * Checks which enemy a run meets next for its map and stair. ResetEnemyPool fills shuffled pools
 * in the save record from the Enemy table, and CollectEnemy takes from the pool chosen by unit
 * type, current map and, for normal enemies, the level that the stair stands for. At moves the run
 * to a place, and Record exposes the pools, so the tests can compare draws with their contents and
 * follow them through saving and loading.
 */
#include "run/EnemyModel.h"

#include "run/RuleModels.h"
#include "run/map/MapModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/Model.h"
#include "shell/save/GameDataManager.h"

#include "shell/core/CoreFixture.h"

#include <algorithm>
#include <set>

namespace game {
namespace {

class EnemyModelTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Map 1: normals 1, 2, 3 on level 1 and 4 on level 4; elite 10; bosses 20 and 21. Map 2:
        // normal 40 on level 2, elite 41, boss 42. Map 3: normal 30. Map 0: 50, met through events.
        ASSERT_TRUE(ConfigManager::Instance().StoreTable("Enemy", R"({"Value":[
            {"ID":1,"Map":1,"UnitTypeInt":1,"PoolLevel":1},{"ID":2,"Map":1,"UnitTypeInt":1,"PoolLevel":1},
            {"ID":3,"Map":1,"UnitTypeInt":1,"PoolLevel":1},{"ID":4,"Map":1,"UnitTypeInt":1,"PoolLevel":4},
            {"ID":10,"Map":1,"UnitTypeInt":2},{"ID":20,"Map":1,"UnitTypeInt":3},{"ID":21,"Map":1,"UnitTypeInt":3},
            {"ID":30,"Map":3,"UnitTypeInt":1,"PoolLevel":1},{"ID":40,"Map":2,"UnitTypeInt":1,"PoolLevel":2},
            {"ID":41,"Map":2,"UnitTypeInt":2},{"ID":42,"Map":2,"UnitTypeInt":3},{"ID":50,"Map":0,"UnitTypeInt":1,"PoolLevel":1}]})"));
        GameDataManager::Instance().LoadData();
        RegisterRuleModels();
        Model::Instance().Initialize();
        enemies = &Model::Instance().Enemy();
        // This needs the table stored and the save data loaded, since the pools are built from the
        // one and kept in the other.
        enemies->ResetEnemyPool();
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        Model::SetMaker(nullptr);
    }
    void At(int map, int stair) {
        Model::Instance().Map().mapID = map;
        Model::Instance().Map().stairIndex = stair;
    }
    GameData& Record() { return *GameDataManager::Instance().Record("test"); }

    EnemyModel* enemies = nullptr;
};

TEST_F(EnemyModelTest, NormalsComeFromTheBackOfTheShuffledPoolThenFromTheTableOrder) {
    At(1, 1);
    // A copy is taken because each draw removes an entry from the pool itself. The indexes are the
    // map, then the level.
    IntList shuffled = Record().normalConfDict[1][1];
    ASSERT_EQ(shuffled.size(), 3u);
    // This form of is_permutation reads as many values from the second list as the first one has,
    // hence the size assertion before it.
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), IntList{1, 2, 3}.begin()));
    IntList drawn;
    for (int i = 0; i < 6; ++i) drawn.push_back(enemies->CollectEnemy(EUnitType::Normal));
    // The shuffled pool is emptied from its back, then refilled as 1, 2, 3 without a shuffle and
    // emptied from the back again, which gives 3, 2, 1.
    EXPECT_EQ(drawn, (IntList{shuffled[2], shuffled[1], shuffled[0], 3, 2, 1}));
    At(1, 9);
    EXPECT_EQ(enemies->CollectEnemy(EUnitType::Normal), 4) << "stair 9 draws from level 4";
    At(3, 1);
    EXPECT_EQ(enemies->CollectEnemy(EUnitType::Normal), 30);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(EnemyModelTest, ElitesRefillButABossIsMetOncePerRun) {
    At(1, 5);
    // Map 1 has a single elite, so the second and third draws depend on a refill.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(enemies->CollectEnemy(EUnitType::Elite), 10);
    // The shuffle decides which boss comes first, so the two are compared as a pair.
    const int first = enemies->CollectEnemy(EUnitType::Boss);
    const int second = enemies->CollectEnemy(EUnitType::Boss);
    EXPECT_EQ(std::min(first, second), 20);
    EXPECT_EQ(std::max(first, second), 21);
    EXPECT_TRUE(TakeErrors().empty());
    EXPECT_EQ(enemies->CollectEnemy(EUnitType::Boss), 0) << "the boss list is never refilled";
    EXPECT_EQ(TakeErrors().size(), 1u);
    // Errors are not collected after this call, so the single one counted below also shows that
    // asking for Player logs nothing.
    EXPECT_EQ(enemies->CollectEnemy(EUnitType::Player), 0);
    At(3, 5);
    EXPECT_EQ(enemies->CollectEnemy(EUnitType::Elite), 0) << "a map without elites is logged, not indexed";
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(EnemyModelTest, AContinuedRunGoesOnWithThePoolsItSaved) {
    At(1, 1);
    const int first = enemies->CollectEnemy(EUnitType::Normal);
    At(2, 13);
    EXPECT_EQ(enemies->CollectEnemy(EUnitType::Boss), 42);
    const GameData saved = Record();
    ASSERT_TRUE(GameDataManager::Instance().SaveData());
    // The pools are emptied in memory so that only LoadData can bring them back to match the copy.
    Record().normalConfDict.clear();
    Record().bossConfDict.clear();
    GameDataManager::Instance().LoadData();
    EXPECT_EQ(Record().normalConfDict, saved.normalConfDict);
    EXPECT_EQ(Record().eliteConfDict, saved.eliteConfDict);
    EXPECT_EQ(Record().bossConfDict, saved.bossConfDict);

    // Stair 2 is still level 1, so both draws go on with the pool that the first one came from.
    At(1, 2);
    const int second = enemies->CollectEnemy(EUnitType::Normal);
    const int third = enemies->CollectEnemy(EUnitType::Normal);
    EXPECT_EQ((std::set<int>{first, second, third}), (std::set<int>{1, 2, 3})) << "none drawn twice before the refill";
    At(2, 4);
    EXPECT_EQ(enemies->CollectEnemy(EUnitType::Normal), 40) << "each map draws from its own pools";
    EXPECT_EQ(enemies->CollectEnemy(EUnitType::Elite), 41);
    EXPECT_TRUE(TakeErrors().empty());
    EXPECT_EQ(enemies->CollectEnemy(EUnitType::Boss), 0) << "the boss met before the save stays met";
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(EnemyModelTest, PoolLevelsFollowTheStair) {
    // The pairs sit at the edges of each band: stairs 0 to 2 give level 1, 3 to 5 level 2, 6 to 8
    // level 3 and 9 to 13 level 4, while 14 drops back to level 1.
    const std::pair<int, int> cases[] = {{0, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {8, 3}, {9, 4}, {13, 4}, {14, 1}};
    for (auto [stair, level] : cases) EXPECT_EQ(EnemyModel::GetEnemyPoolLevel(stair), level) << stair;
}

}  // namespace
}  // namespace game
