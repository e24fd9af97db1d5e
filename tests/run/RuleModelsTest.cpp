/*
 * Checks the lists the rule models build at start-up from small tables whose rows are deliberately
 * out of id order. The tables are stored first, then the save data is loaded, the models
 * registered and Initialize called, because the lists are filled from whatever the tables hold at
 * that moment.
 */
#include "run/RuleModels.h"

#include "buffs/BuffModel.h"
#include "run/EnemyModel.h"
#include "run/EquipModel.h"
#include "run/PlayerModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/Model.h"
#include "shell/save/GameDataManager.h"

#include "shell/core/CoreFixture.h"

namespace game {
namespace {

class RuleModelsTest : public testing::CoreTest {
protected:
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        Model::SetMaker(nullptr);
    }
};

TEST_F(RuleModelsTest, StartUpListsFollowTableOrder) {
    auto& config = ConfigManager::Instance();
    // Ids 5, 3, 9 on maps 2, 1, 2: map 2 is met first and keeps 5 before 9, so sorting by either
    // id or map would show up.
    ASSERT_TRUE(config.StoreTable("Enemy", R"({"Value":[{"ID":5,"Map":2},{"ID":3,"Map":1},{"ID":9,"Map":2}]})"));
    ASSERT_TRUE(config.StoreTable("Buff", R"({"Value":[
        {"ID":4,"BuffTypeName":"Poison","Edit":1},{"ID":2,"BuffTypeName":"Weak"},{"ID":8,"BuffTypeName":"Poison","Edit":1}]})"));
    ASSERT_TRUE(config.StoreTable("Charactor", R"({"Value":[{"ID":2},{"ID":1,"Lock":1},{"ID":4,"Lock":1}]})"));
    ASSERT_TRUE(config.StoreTable("Equip", R"({"Value":[{"ID":301,"Rare":3},{"ID":302,"Rare":3,"Lock":1},{"ID":7,"Rare":0,"Edit":1}]})"));

    GameDataManager::Instance().LoadData();
    RegisterRuleModels();
    Model& model = Model::Instance();
    // Registering the models must not log anything by itself; errors are taken here, before
    // Initialize.
    EXPECT_TRUE(TakeErrors().empty());
    model.Initialize();

    EXPECT_EQ(model.Enemy().MapEnemyDict.at(2), (std::vector<int>{5, 9}));
    EXPECT_EQ(model.Enemy().MapEnemyDict.begin()->first, 2) << "maps in the order first met";
    // Two rows share the name Poison, 4 and then 8, and the later row wins. The edit list still
    // keeps both.
    EXPECT_EQ(model.Buff().BuffNameDict.at("Poison"), 8);
    EXPECT_EQ(model.Buff().EditBuffList, (std::vector<int>{4, 8}));
    EXPECT_EQ(model.Player().HeroID, (std::vector<int>{2, 1, 4}));
    EXPECT_EQ(model.Player().LockCharactor, (std::vector<int>{1, 4}));
    EXPECT_EQ(model.Equip().LockEquip, (std::vector<int>{302}));
    EXPECT_EQ(model.Equip().EditEquipList, (std::vector<int>{7}));
    // Only 301 is listed under rarity 3, because 302 is locked and waits in LockEquip.
    EXPECT_EQ(model.Equip().RareEquipDict.at(3), (std::vector<int>{301}));
}

}  // namespace
}  // namespace game
