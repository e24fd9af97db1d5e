// The card model: one live object per copy, pooled across runs; unique ids; shop prices.

#include "cards/CardFixture.h"
#include "cards/CardRowRules.h"

namespace game::testing {
namespace {

// The table and the probe class come from the fixture's set-up, so each test here starts with the
// same rows and can refer to them by `TestCard` id.
class CardModelTest : public CardTest {};

TEST_F(CardModelTest, EachCopyHasOneLiveObjectAndANewRunReusesThem) {
    CardModel& model = Model_();
    ICardBase* first = model.CollectCard(TestCard::Normal, 7, 1);
    ASSERT_TRUE(first);
    // The copy is found by id and uid, and the asked level is written to the object that is
    // already there. A pointer kept from an earlier lookup therefore changes level with it.
    EXPECT_EQ(model.CollectCard(TestCard::Normal, 7, 2), first);
    EXPECT_EQ(first->Level(), 2) << "looking a copy up leaves it at the asked level";
    ICardBase* second = model.CollectCard(TestCard::Normal, 8, 1);
    EXPECT_NE(second, first);

    // This hands out a uid before the reset, so the 0 expected below shows that the numbering
    // starts again rather than that it was never used.
    model.CollectCardData(TestCard::Normal, 1);
    model.ResetCard();
    EXPECT_EQ(model.CollectCardData(TestCard::Normal, 1).UID, 0);
    // The data record made just above does not fill the dictionary: a live object appears there
    // when `CollectCard` asks for one.
    EXPECT_TRUE(model.CardDict().empty());
    ICardBase* reused = model.CollectCard(TestCard::Normal, 3, 2);
    // Which of the two pooled objects comes back is left open. What counts is that it takes on the
    // new uid and level, with nothing kept from its last use.
    EXPECT_TRUE(reused == first || reused == second) << "taken from the id's pool";
    EXPECT_EQ(reused->UID(), 3);
    EXPECT_EQ(reused->Level(), 2);

    model.UpgradeCard(TestCard::Normal, 3);
    EXPECT_EQ(reused->Level(), 3);
    // Empties the error list so that the exact comparison below sees the failed upgrade alone.
    TakeErrors();
    // No copy with uid 99 was collected. The upgrade reports this by the card's id, 11, and
    // creates nothing.
    model.UpgradeCard(TestCard::Normal, 99);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"no upgradable card 11"});

    EXPECT_EQ(model.CollectCard(404, 1, 1), nullptr);
    ASSERT_TRUE(ConfigManager::Instance().StoreTable("Card", R"({"Value":[{"ID":405,"ClassName":"Nonesuch"}]})"));
    EXPECT_EQ(model.CollectCard(405, 1, 1), nullptr);
    EXPECT_EQ(TakeErrors().size(), 2u) << "a missing row and a missing class are both reported";
}

TEST_F(CardModelTest, ShopPricesRiseWithTheDifficultyAndTheLastCardIsHalved) {
    struct Case {
        int price, hard, shown;
    };
    // The raised prices fit a tenth more, rounded up: 49.5 becomes 50, 55 stays, and 180.4 becomes
    // 181, where rounding to the nearest would give 180. At difficulty 2 the price is unchanged.
    for (const Case& test : {Case{45, 3, 50}, Case{45, 2, 45}, Case{50, 3, 55}, Case{164, 11, 181}})
        EXPECT_EQ(CardModel::HardPrice(test.price, test.hard), test.shown) << test.price << " at " << test.hard;

    eng::Random& run = eng::RandomStreams::Get(eng::RandomStream::Run);
    uint32_t seed = 1;
    // Looks for a seed whose first draw is 51, because an odd price is needed to show which way
    // halving rounds. The loop has no upper limit and ends when such a seed turns up.
    for (;; ++seed) {
        run.Seed(seed);
        if (CardModel::DrawCardCost(1, 1) == 51) break;
    }
    CardModel& model = Model_();
    Cards().RewardCardList = {Copy(TestCard::Normal)};
    // Seeding again replays that same draw inside the shop. If the shop took another number from
    // the `Run` stream first, the price would no longer be 51.
    run.Seed(seed);
    model.GenerateShopCardCost();
    ASSERT_EQ(model.ShopCardCost.size(), 1u);
    EXPECT_EQ(model.ShopCardCost[0].GoldCost, 25) << "51 halved, rounded down";
    EXPECT_TRUE(model.ShopCardCost[0].Discount);

    // The stream is not seeded again here, so the ability's price is checked as a range. The curse
    // stands last and takes the discount's place, with a price of 0.
    Cards().RewardCardList = {Copy(TestCard::Ability), Copy(TestCard::Attack), Copy(TestCard::Curse)};
    model.GenerateShopCardCost();
    ASSERT_EQ(model.ShopCardCost.size(), 3u);
    EXPECT_GE(model.ShopCardCost[0].GoldCost, 68);
    EXPECT_LT(model.ShopCardCost[0].GoldCost, 82);
    EXPECT_FALSE(model.ShopCardCost[0].Discount);
    EXPECT_EQ(model.ShopCardCost[1].GoldCost, 0) << "rarity 0";
    EXPECT_EQ(model.ShopCardCost[2].GoldCost, 0) << "a curse";

    model.ShopDeleteCost = 100;
    model.SaveCardCost();
    // Both values are wiped between saving and loading, so what is found afterwards must come from
    // the save.
    model.ShopCardCost.clear();
    model.ShopDeleteCost = 0;
    model.LoadCardData();
    EXPECT_EQ(model.ShopCardCost.size(), 3u);
    EXPECT_EQ(model.ShopDeleteCost, 100);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

class CardRowCheckTest : public CardTest {};

TEST_F(CardRowCheckTest, ARowThatDoesNotFitItsClassIsRefusedAndNamedAtLoad) {
    ConfigManager& config = ConfigManager::Instance();
    // The fixture's rows use some of the same ids, such as 1 and 2, and would mix with the ones
    // under test.
    config.Card.Clear();
    // Card 3 has one buff but no stack count after its hit, while card 9 has two buffs and three
    // values, so it fits. Card 5's class has no hit, so two values are enough for two buffs. Card
    // 7 has a value without its upgrade.
    ASSERT_TRUE(config.StoreTable("Card", R"({"Value":[
{"ID":1,"ClassName":"Nope","Value":[1],"UpgradeValue":[0]},
{"ID":2,"ClassName":"Attack","Value":[6,1],"UpgradeValue":[3,0]},
{"ID":3,"ClassName":"AttackAddBuff","Buffs":["Poison"],"Value":[5],"UpgradeValue":[1]},
{"ID":4,"ClassName":"AttackConditionHarm","Value":[5],"UpgradeValue":[1]},
{"ID":5,"ClassName":"AddBuff","Buffs":["Poison","Weak"],"Value":[1,2],"UpgradeValue":[0,0]},
{"ID":6,"ClassName":"Attack","Value":[6],"UpgradeValue":[3]},
{"ID":7,"ClassName":"Attack","Value":[6],"UpgradeValue":[]},
{"ID":8,"ClassName":"Slime"},
{"ID":9,"ClassName":"AttackAddBuff","Buffs":["Poison","Weak"],"Value":[5,2,1],"UpgradeValue":[1,0,0]}]})"));
    TakeErrors();
    CardModel::RefuseUnfitRows(config);
    std::vector<int> kept;
    for (const CardConfig& row : config.Card) kept.push_back(row.ID);
    EXPECT_EQ(kept, (std::vector<int>{5, 6, 8, 9})) << "the others keep their order";
    // Lookup by id is checked apart from the walk over the rows, since removing rows moves the
    // later ones: card 9 goes from ninth place to fourth.
    EXPECT_TRUE(config.Card.Contains(9) && !config.Card.Contains(3));
    const std::vector<std::string> errors = TakeErrors();
    const std::vector<std::string> named = {"card 1 (Nope)", "card 2 (Attack)", "card 3 (AttackAddBuff)",
                                            "card 4 (AttackConditionHarm)", "card 7 (Attack)"};
    // Must stop the test on a mismatch, because the loop below indexes `errors` by the size of
    // `named`.
    ASSERT_EQ(errors.size(), named.size()) << ::testing::PrintToString(errors);
    for (size_t i = 0; i < named.size(); ++i) {
        EXPECT_NE(errors[i].find(named[i]), std::string::npos) << errors[i];
        EXPECT_NE(errors[i].find("refused"), std::string::npos) << errors[i];
    }
}

TEST_F(CardRowCheckTest, EveryCardClassSaysWhatItReads) {
    // Walks the registry itself, so a newly registered class without declared needs fails here.
    // The probe is a test class and is left out.
    CardModel::Registry().ForEachName([](const std::string& stem) {
        if (stem != "Probe") EXPECT_TRUE(CardRowRules::Find(stem)) << stem << " declares no row needs";
    });
}

}  // namespace
}  // namespace game::testing
