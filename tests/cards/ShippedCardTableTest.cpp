// The shipped card table, loaded from disk as start-up does: every row fits its class, costs at
// least one block, has its two texts and a picture of its own, and the rows keep the file's form.

#include "cards/CardBase.h"
#include "cards/CardModel.h"
#include "engine/assets/SpriteAtlas.h"
#include "run/RuleModels.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/TextIds.h"
#include "shell/core/Model.h"
#include "shell/save/GameDataManager.h"

#include "support/HeadlessEngine.h"
#include "support/ShippedTables.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace game {
namespace {

// Both tests register rule models and initialise the shared Model, so the fixture has to undo that
// before the next test runs.
class ShippedCardTableTest : public testing_support::HeadlessEngineTest {
protected:
    void TearDown() override {
        // The maker is cleared after the base teardown. SetMaker is a static call, so what it
        // holds would otherwise outlive this test.
        HeadlessEngineTest::TearDown();
        Model::SetMaker(nullptr);
    }
};

TEST_F(ShippedCardTableTest, EveryRowIsPlayableAndShown) {
    // The loader returns an error text, and empty means success. ASSERT stops here because
    // everything below reads these tables.
    ASSERT_EQ(testing_support::LoadShippedTables(*engine), "");
    GameDataManager::Instance().LoadData();
    RegisterRuleModels();
    Model::Instance().Initialize();

    const ConfigManager& config = ConfigManager::Instance();
    // Comparing with an empty list, rather than testing empty(), makes a failure print the
    // complaints themselves.
    EXPECT_EQ(CardModel::CheckRows(config), std::vector<std::string>{});
    auto atlas = eng::SpriteAtlas::Load(eng::SpriteAtlas::AddressOf("CardIcon"));
    ASSERT_TRUE(atlas);
    ASSERT_TRUE(config.Language.Contains(159));
    std::set<std::string> icons;
    for (const CardConfig& row : config.Card) {
        EXPECT_GE(row.Point, 1) << row.ID;
        EXPECT_GE(row.UpgradePoint, 1) << row.ID;
        EXPECT_TRUE(atlas->Find(row.Icon)) << row.ID << " shows the missing picture " << row.Icon;
        // insert().second is false for a picture already in the set, so of two rows sharing one,
        // the later row is reported.
        EXPECT_TRUE(icons.insert(row.Icon).second) << row.ID << " shares its picture " << row.Icon;
        // Text ids are not stored in the row: they are the card's ID plus an offset for each kind
        // of text.
        for (int text : {row.ID + TextOffset::CardName, row.ID + TextOffset::CardDesc}) {
            ASSERT_TRUE(config.Language.Contains(text)) << row.ID;
            EXPECT_FALSE(config.Language[text].ZH.empty()) << text;
            EXPECT_FALSE(config.Language[text].EN.empty()) << text;
        }
        if (row.CardType() == ECardType::Ability) EXPECT_EQ(row.Once, 1) << row.ID << ": an ability is used once";
        if (row.CardType() == ECardType::Curse) EXPECT_LT(row.Rare, 0) << row.ID << ": a curse is never offered";
    }
    // The list is written out here, not read from the decks, so a changed starting deck needs a
    // change here too.
    for (int id : {1, 101, 201, 204, 109, 337, 203, 230, 314, 218, 207})
        EXPECT_TRUE(config.Card.Contains(id)) << "the starting decks need card " << id;
    EXPECT_EQ(config.Card[101].Rare, 0);
    EXPECT_EQ(config.Card[201].Rare, 0);
    EXPECT_EQ(config.Card[1].Rare, -1);

    std::ifstream file(std::string(RUNESTAIR_SOURCE_DIR) + "/Assets/Configs/Card.json");
    std::string line;
    // Starting from 0 with a strict comparison, the first id must be at least 1, and a repeated id
    // fails like one out of order.
    int previous = 0;
    while (std::getline(file, line)) {
        // A row is recognised by its line starting with {"ID"; brackets and other lines are
        // skipped.
        if (line.rfind("{\"ID\"", 0) != 0) continue;
        // Cutting after the last brace drops the comma that separates rows, so {"ID":1},  is
        // parsed as {"ID":1}.
        const int id = nlohmann::json::parse(line.substr(0, line.find_last_of('}') + 1))["ID"];
        EXPECT_GT(id, previous) << "one row a line, in id order";
        previous = id;
    }
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(ShippedCardTableTest, EveryRowsTextsComposeAtEveryLevel) {
    ASSERT_EQ(testing_support::LoadShippedTables(*engine), "");
    GameDataManager::Instance().LoadData();
    RegisterRuleModels();
    Model::Instance().Initialize();
    CardModel& model = Model::Instance().Card();
    for (const CardConfig& row : ConfigManager::Instance().Card)
        for (int level = 1; level <= 3; ++level) {
            // The card data is made first, because the card is collected by that data's UID; both
            // calls get the same level.
            ICardBase* card = model.CollectCard(row.ID, model.CollectCardData(row.ID, level).UID, level);
            ASSERT_TRUE(card) << row.ID;
            for (ECardDescType type : {ECardDescType::Normal, ECardDescType::Battle}) {
                const std::string text = card->GetDesc(type);
                EXPECT_FALSE(text.empty()) << row.ID;
                // An opening brace left in the composed text counts as a placeholder that was not
                // filled in.
                EXPECT_EQ(text.find('{'), std::string::npos) << row.ID << " at level " << level << ": " << text;
            }
        }
    EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace game
