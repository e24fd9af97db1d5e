/*
 * Drives the loading of the configuration tables with the arrival of each text under the test's
 * control. The fixture replaces the manager's text source with one that merely records requests;
 * Start issues them, and Deliver answers one with the text stored for its address. Tests change an
 * entry in texts before delivery, then look at the finish count, the failure messages and the
 * stored rows. The manager is a singleton, so a test that loads more than once must reset the
 * fixture's records itself.
 */
#include "shell/config/ConfigManager.h"

#include "shell/core/CoreFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <numeric>
#include <map>
#include <random>

namespace game {
namespace {

using ::testing::HasSubstr;

/// Holds every table request until the test delivers it, in whatever order the test chooses.
class ConfigLoadTest : public testing::CoreTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        pending.clear();
        // Each table starts as valid and empty, so a test replaces only the texts it is about and
        // the others still load.
        for (std::string_view name : ConfigManager::TableNames) texts[ConfigManager::TableAddress(name)] = R"({"Value":[]})";
        // Keeps the callback instead of calling it, which leaves the load pending until Deliver.
        // The lambda captures this, so it must not be called once the fixture is gone.
        ConfigManager::Instance().SetTextSource([this](const std::string& address, ConfigManager::TextArrived arrived) {
            pending.emplace_back(address, std::move(arrived));
        });
    }

    void Start() {
        ConfigManager::Instance().Initialize([this] { ++finished; }, [this](const std::string& message) { failures.push_back(message); });
    }

    // Answers one request; an address without a text arrives as nullopt, which stands for a file
    // that cannot be read. The callback is called through a reference into pending, so it must not
    // cause a new request: growing the vector could move the element while it runs.
    void Deliver(size_t index) {
        auto& [address, arrived] = pending.at(index);
        auto found = texts.find(address);
        arrived(found == texts.end() ? std::nullopt : std::optional<std::string>(found->second));
    }

    // Does not stop at a failure, so tables that arrive after a refused one are exercised as well.
    void DeliverAll() {
        for (size_t i = 0; i < pending.size(); ++i) Deliver(i);
    }

    std::map<std::string, std::string> texts;
    std::vector<std::pair<std::string, ConfigManager::TextArrived>> pending;
    int finished = 0;
    std::vector<std::string> failures;
};

TEST_F(ConfigLoadTest, FinishesOnceAfterTheTenthTableInAnyOrder) {
    std::vector<size_t> forward(10);
    std::iota(forward.begin(), forward.end(), 0);
    std::vector<size_t> reverse(forward.rbegin(), forward.rend());
    std::vector<size_t> shuffled = forward;
    // The fixed seed gives the same order on each run with a given standard library.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));

    // Loads three times on the same manager, which also shows that Initialize begins a new count
    // each time.
    for (const auto& order : {forward, reverse, shuffled}) {
        pending.clear();
        finished = 0;
        Start();
        ASSERT_EQ(pending.size(), 10u);
        // Counted before the first request, so an arrival during the requests could not finish early.
        EXPECT_EQ(ConfigManager::Instance().LoadCount(), 10);
        for (size_t k = 0; k < order.size(); ++k) {
            // Checked before each delivery, the tenth included, so finishing after nine tables
            // would be caught.
            EXPECT_EQ(finished, 0) << "finished before the tenth table";
            Deliver(order[k]);
        }
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(failures.empty());
    }
}

// The first row has a member called "Value", the same name as the table's outer list, and the ids
// are deliberately unsorted: file order must survive as 301, 7, 120.
TEST_F(ConfigLoadTest, RowsKeepFileOrderAndDefaultsAndIgnoreUnknownMembers) {
    texts["Assets/Configs/Card.json"] = R"({"Value":[
        {"ID":301,"Rare":2,"BanCard":[5,6],"Value":[4],"Colour":"red"},
        {"ID":7,"Unknown":{"deep":[1,2]}},
        {"ID":120,"Lock":1,"Buffs":["Poison",""]}
    ]})";
    Start();
    DeliverAll();
    ASSERT_EQ(finished, 1);

    const auto& card = ConfigManager::Instance().Card;
    std::vector<int> ids;
    for (const CardConfig& row : card) ids.push_back(row.ID);
    EXPECT_EQ(ids, (std::vector<int>{301, 7, 120}));

    // The index is a row's ID, not its position: card[7] is the second row.
    EXPECT_EQ(card[301].BanCard, (std::vector<int>{5, 6}));
    const CardConfig& bare = card[7];
    EXPECT_EQ(bare.Rare, 0);
    EXPECT_TRUE(bare.BanCard.empty());
    EXPECT_TRUE(bare.Icon.empty());
    EXPECT_EQ(card[120].Buffs, (std::vector<std::string>{"Poison", ""}));
    // Find answers an unknown ID with a null pointer, so the caller has to check it.
    EXPECT_EQ(card.Find(8), nullptr);
}

TEST_F(ConfigLoadTest, BrokenTablesStopTheLoadWithAMessageNamingTheFile) {
    struct Case {
        std::string table;
        // No value means the table's text is removed, so its request is answered with nullopt.
        std::optional<std::string> text;
        std::string reason;
    };
    // Each case fails at a different stage: reading, JSON syntax, the outer object, its "Value"
    // list, a member's type, and the uniqueness of IDs. Rows in messages count from 1, so the text
    // ID "two" is reported as row 2.
    const std::vector<Case> cases = {
        {"Enemy", std::nullopt, "cannot be read"},
        {"Buff", R"({"Value":[{"ID":1},)", "JSON"},
        {"Level", R"([{"ID":1}])", "top level"},
        {"MapEvent", R"({"Rows":[]})", "Value"},
        {"Charactor", R"({"Value":[{"ID":1},{"ID":"two"}]})", "row 2"},
        {"Achievement", R"({"Value":[{"ID":11},{"ID":12},{"ID":11}]})", "ID 11 repeated"},
    };
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.table);
        // GoogleTest calls these once per test, so the loop does it by hand to give each case a
        // fresh engine and valid texts. The framework's own TearDown then pairs with the last
        // SetUp.
        TearDown();
        SetUp();
        const std::string address = ConfigManager::TableAddress(broken.table);
        if (broken.text) texts[address] = *broken.text;
        else texts.erase(address);
        // SetUp leaves these two alone, so the previous case's result has to be cleared here.
        finished = 0;
        failures.clear();
        Start();
        DeliverAll();

        EXPECT_EQ(finished, 0);
        // The other nine tables are delivered too, yet neither a second message nor a finish may
        // follow.
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_THAT(failures[0], HasSubstr(address));
        EXPECT_THAT(failures[0], HasSubstr(broken.reason));
        EXPECT_EQ(ConfigManager::Instance().LoadError(), failures[0]);
        EXPECT_FALSE(TakeErrors().empty());
    }
}

// Rows 1 and 2 are valid by themselves and the repeated ID appears only in row 3, so rows must not
// become visible until the whole table has been accepted.
TEST_F(ConfigLoadTest, ARefusedTableAddsNoneOfItsRows) {
    texts["Assets/Configs/Level.json"] = R"({"Value":[{"ID":1,"Exp":20},{"ID":2,"Exp":25},{"ID":1,"Exp":30}]})";
    Start();
    DeliverAll();
    EXPECT_TRUE(ConfigManager::Instance().Level.empty());
    EXPECT_THAT(failures.at(0), HasSubstr("rows 1 and 3"));
}

}  // namespace
}  // namespace game
