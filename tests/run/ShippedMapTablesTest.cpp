// The shipped event and map-action tables pass the load check, and each kind of broken row is
// refused with the row named.

#include "run/actions/MapTableCheck.h"

#include "battle/combatant/Charactor.h"
#include "battle/combatant/CharactorData.h"
#include "battle/resolution/BattleHooks.h"
#include "run/RuleModels.h"
#include "run/actions/MapActionBase.h"
#include "run/actions/MapActionModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/Model.h"
#include "shell/save/GameDataManager.h"

#include "support/HeadlessEngine.h"
#include "support/ShippedTables.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace game {
namespace {

using ::testing::HasSubstr;

// Reads a table as text from the source tree so that a test can alter it before storing it. A file
// that cannot be opened gives an empty string, which the search for the text to replace then
// catches.
std::string ReadShipped(std::string_view table) {
    std::ifstream file(std::filesystem::path(RUNESTAIR_SOURCE_DIR) / ConfigManager::TableAddress(table));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class ShippedMapTablesTest : public testing_support::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        // The loader returns its error as text, so an empty string means that every table was
        // read.
        ASSERT_EQ(testing_support::LoadShippedTables(*engine), "");
    }
    void TearDown() override {
        // The hook set by the option test hands out a pointer to a hero local to that test. It is
        // cleared before the engine is torn down, so nothing there can call it and reach the dead
        // hero.
        BattleHooks::Instance().BattlePlayer = nullptr;
        HeadlessEngineTest::TearDown();
        Model::SetMaker(nullptr);
    }
};

TEST_F(ShippedMapTablesTest, TheShippedTablesPass) {
    const ConfigManager& config = ConfigManager::Instance();
    EXPECT_EQ(CheckMapTables(config), std::vector<std::string>{});
    EXPECT_EQ(config.MapEvent.size(), 36u);
    // Starts at the smallest int because follow-up rows have negative ids. The strict comparison
    // also rules out the same id twice.
    int previous = std::numeric_limits<int>::min();
    for (const MapActionConfig& row : config.MapAction) {
        EXPECT_LT(previous, row.ID) << "rows keep id order";
        previous = row.ID;
    }
}

// Each case alters one spot in one shipped table and expects the check to name the row and the
// reason. The text to replace must match the shipped file to the letter, so a case has to be
// updated when its row changes.
TEST_F(ShippedMapTablesTest, BrokenRowsAreRefusedByName) {
    struct Case {
        std::string_view table;
        std::string from, to;
        std::string expected;
    };
    // Some cases break a row itself and others a link between rows. Pointing the Gold row's
    // follow-up from -5 to -9 leaves it without a target, giving action -3 the follow-up -3 makes
    // a loop, and renaming row -7 to -8 leaves the random follow-up -7 missing.
    const Case cases[] = {
        {"MapAction", R"("ClassName":"RandomGoldEquip","Params":[75])", R"("ClassName":"Nonesuch","Params":[75])",
         "MapAction.json: action 1 (Nonesuch): no such action class"},
        {"MapAction", R"("Params":[30,50,70])", R"("Params":[30])", "action 2 (Gamble): needs 3 parameters, has 1"},
        {"MapAction", R"("ClassName":"GetCard","Params":[207])", R"("ClassName":"GetCard","Params":[999])", "(GetCard): no card 999"},
        {"MapAction", R"("ClassName":"TriggerBattle","Params":[18])", R"("ClassName":"TriggerBattle","Params":[23])",
         "(TriggerBattle): enemy 23 is not a normal or elite enemy"},
        {"MapAction", R"("ClassName":"TriggerBattle","Params":[18])", R"("ClassName":"TriggerBattle","Params":[77])",
         "(TriggerBattle): no enemy 77"},
        {"MapAction", R"("Condition":0,"ConditionValue":0,"ClassName":"DeleteAllCurse")",
         R"("Condition":2,"ConditionValue":9999,"ClassName":"DeleteAllCurse")", "(DeleteAllCurse): its condition names buff 9999"},
        {"MapAction", R"("Condition":0,"ConditionValue":0,"ClassName":"DeleteAllCurse")",
         R"("Condition":8,"ConditionValue":5,"ClassName":"DeleteAllCurse")", "its condition names equipment 5"},
        {"MapAction", R"("ClassName":"Gold","Params":[80],"Negative":-5)", R"("ClassName":"Gold","Params":[80],"Negative":-9)",
         "(Gold): its follow-up -9 has no row"},
        {"MapAction", R"("ID":-3,"Condition":0,"ConditionValue":0,"ClassName":"Hp","Params":[-8],"Negative":0)",
         R"("ID":-3,"Condition":0,"ConditionValue":0,"ClassName":"Hp","Params":[-8],"Negative":-3)",
         "action -3 (Hp): its follow-ups come back to it"},
        {"MapAction", R"("ID":-7,)", R"("ID":-8,)", "its random follow-up -7 has no row"},
        {"MapAction", R"("ID":1002,"Condition":0,"ConditionValue":0)", R"("ID":1002,"Condition":1,"ConditionValue":100)",
         "action 1002 (Gold): a start option"},
        {"MapAction", R"("ID":1014,)", R"("ID":1015,)", "no start option 1014"},
        {"MapEvent", R"("ID":1,"MapID":0,"Leave":1)", R"("ID":1,"MapID":0,"Leave":0)", "MapEvent.json: event 1: no way out"},
        {"MapEvent", R"("Options":[1]})", R"("Options":[899]})", "event 1: option 899 has no row"},
        {"MapEvent", R"("ID":36,"MapID":2)", R"("ID":37,"MapID":2)", "event 37: no text 13037 for its name"},
        {"MapEvent", R"("ID":36,"MapID":2)", R"("ID":36,"MapID":4)", "event 36: map 4 is not 0 to 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::string text = ReadShipped(c.table);
        // Only the first match is replaced. The assertion stops the test when the shipped text has
        // changed; otherwise the case would run on an unbroken table.
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        ConfigManager& config = ConfigManager::Instance();
        // The tables still hold the rows from set-up or from the previous case, so both are
        // emptied before the altered text is stored.
        ConfigManager::Instance().MapAction.Clear();
        ConfigManager::Instance().MapEvent.Clear();
        // Both tables are stored again even though only one is altered, because the check follows
        // links between them: an event's options are ids of action rows.
        ASSERT_TRUE(config.StoreTable("MapAction", c.table == "MapAction" ? text : ReadShipped("MapAction")));
        ASSERT_TRUE(config.StoreTable("MapEvent", c.table == "MapEvent" ? text : ReadShipped("MapEvent")));
        // Searches the whole printed list instead of comparing it, since one broken row may lead
        // to more than one message.
        EXPECT_THAT(::testing::PrintToString(CheckMapTables(config)), HasSubstr(c.expected));
    }
}

TEST_F(ShippedMapTablesTest, EveryOptionTellsWhatItDoesWithItsNumbersFilledIn) {
    GameDataManager::Instance().LoadData();
    RegisterRuleModels();
    Model::Instance().Initialize();
    Charactor hero;
    hero.Initialize(1, ECharactorType::Player);
    // The lambda returns the address of the local hero, so it must not be called once this test
    // has ended; TearDown removes it.
    BattleHooks::Instance().BattlePlayer = [&] { return &hero; };
    hero.Data()->SetGold(150);
    MapActionModel& actions = Model::Instance().MapAction();
    for (const MapActionConfig& row : ConfigManager::Instance().MapAction) {
        // Rows with negative ids serve as follow-ups of other rows, so they are not asked for as
        // options of their own.
        if (row.ID <= 0) continue;
        // A random drawback differs from one showing to the next.
        const int showings = row.Negative == MapActionBase::RandomNegative ? 40 : 1;
        for (int i = 0; i < showings; ++i) {
            // Collected anew for each showing, so that a random drawback can be drawn again. Forty
            // showings give the different drawbacks a good chance to appear.
            std::unique_ptr<IMapAction> action = actions.CollectMapAction(row.ID);
            ASSERT_TRUE(action) << row.ID;
            const std::string text = action->GetDesc();
            EXPECT_FALSE(text.empty()) << row.ID;
            // A brace left in the text means that a placeholder was not replaced by its number.
            EXPECT_EQ(text.find('{'), std::string::npos) << row.ID << ": " << text;
        }
    }
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace game
