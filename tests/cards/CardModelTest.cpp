// The card model: one live object per copy, pooled across runs; unique ids; shop prices.

#include "cards/CardFixture.h"

namespace game::testing {
namespace {

class CardModelTest : public CardTest {};

TEST_F(CardModelTest, EachCopyHasOneLiveObjectAndANewRunReusesThem) {
    CardModel& model = Model_();
    ICardBase* first = model.CollectCard(TestCard::Normal, 7, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(model.CollectCard(TestCard::Normal, 7, 2), first);
    EXPECT_EQ(first->Level(), 2) << "looking a copy up leaves it at the asked level";
    ICardBase* second = model.CollectCard(TestCard::Normal, 8, 1);
    EXPECT_NE(second, first);

    model.CollectCardData(TestCard::Normal, 1);
    model.ResetCard();
    EXPECT_EQ(model.CollectCardData(TestCard::Normal, 1).UID, 0);
    EXPECT_TRUE(model.CardDict().empty());
    ICardBase* reused = model.CollectCard(TestCard::Normal, 3, 2);
    EXPECT_TRUE(reused == first || reused == second) << "taken from the id's pool";
    EXPECT_EQ(reused->UID(), 3);
    EXPECT_EQ(reused->Level(), 2);

    model.UpgradeCard(TestCard::Normal, 3);
    EXPECT_EQ(reused->Level(), 3);
    TakeErrors();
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
    for (const Case& test : {Case{45, 3, 50}, Case{45, 2, 45}, Case{50, 3, 55}, Case{164, 11, 181}})
        EXPECT_EQ(CardModel::HardPrice(test.price, test.hard), test.shown) << test.price << " at " << test.hard;

    eng::Random& run = eng::RandomStreams::Get(eng::RandomStream::Run);
    uint32_t seed = 1;
    for (;; ++seed) {
        run.Seed(seed);
        if (CardModel::DrawCardCost(1, 1) == 51) break;
    }
    CardModel& model = Model_();
    Cards().RewardCardList = {Copy(TestCard::Normal)};
    run.Seed(seed);
    model.GenerateShopCardCost();
    ASSERT_EQ(model.ShopCardCost.size(), 1u);
    EXPECT_EQ(model.ShopCardCost[0].GoldCost, 25) << "51 halved, rounded down";
    EXPECT_TRUE(model.ShopCardCost[0].Discount);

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
    model.ShopCardCost.clear();
    model.ShopDeleteCost = 0;
    model.LoadCardData();
    EXPECT_EQ(model.ShopCardCost.size(), 3u);
    EXPECT_EQ(model.ShopDeleteCost, 100);
}

}  // namespace
}  // namespace game::testing
