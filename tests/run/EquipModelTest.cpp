/*
 * Exercises how equipment is rolled, priced, offered, granted, saved and loaded, against a small
 * table where the first digit of an id equals its rarity. An offer lands in RewardEquipList, shop
 * prices are worked out from that list into ShopEquipCost, and a granted piece leaves its pool in
 * DropEquipDict for PickEquipList and the player's bag. The cases share the singletons behind
 * Equips() and Saved(), so the fixture stores the table and initializes the model before each of
 * them. TakeErrors() drains the log, so a count covers what was logged since the previous call.
 */
#include "battle/BattleFixture.h"
#include "battle/combatant/CharactorBag.h"
#include "run/EquipBase.h"
#include "run/EquipModel.h"

#include <algorithm>
#include <set>

namespace game::testing {
namespace {

// Of these rows only 301 names a buff; 302 has the same rarity without one. Rarity 5 has a single
// piece, so one grant empties its pool, and rarity 6 has four, one more than a boss offers.
class EquipModelTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        ConfigManager::Instance().Equip.Clear();
        ASSERT_TRUE(ConfigManager::Instance().StoreTable("Equip", R"({"Value":[
            {"ID":101,"Rare":1},{"ID":102,"Rare":1},
            {"ID":201,"Rare":2},{"ID":202,"Rare":2},{"ID":203,"Rare":2},
            {"ID":301,"Rare":3,"BuffType":"ProbeNew","BuffStack":2},{"ID":302,"Rare":3},
            {"ID":401,"Rare":4},{"ID":402,"Rare":4},
            {"ID":501,"Rare":5},
            {"ID":601,"Rare":6},{"ID":602,"Rare":6},{"ID":603,"Rare":6},{"ID":604,"Rare":6}]})"));
        // Has to follow StoreTable, since the tests expect the pools to hold the ids of this
        // table.
        Equips().Initialize();
        ASSERT_TRUE(TakeErrors().empty());
    }

    static EquipModel& Equips() { return Model::Instance().Equip(); }
    static GameData& Saved() { return *GameDataManager::Instance().gameData; }
    // The id must have a row, because the result of Find is dereferenced at once.
    static int RareOf(int equipId) { return ConfigManager::Instance().Equip.Find(equipId)->Rare; }
    static bool InPool(int equipId) {
        // Looks the pool up by the rarity in the table; at() throws if that rarity has no pool, so
        // a missing pool does not pass for a missing piece.
        const std::vector<int>& pool = Equips().DropEquipDict.at(RareOf(equipId));
        return std::find(pool.begin(), pool.end(), equipId) != pool.end();
    }
    /// The rarities of the offer, in order.
    static std::vector<int> OfferRares() {
        std::vector<int> rares;
        for (int equipId : Equips().RewardEquipList) rares.push_back(RareOf(equipId));
        return rares;
    }
    // A set drops repeats: {201, 201} makes a set of one against a list of two.
    static bool Distinct(const std::vector<int>& ids) { return std::set<int>(ids.begin(), ids.end()).size() == ids.size(); }
};

TEST_F(EquipModelTest, RollsAndShopPricesFollowTheirBands) {
    // Both ends of each band: 0 to 49 give rarity 3, 50 to 82 give 4 and 83 to 99 give 5.
    const std::pair<int, int> rolls[] = {{0, 3}, {49, 3}, {50, 4}, {82, 4}, {83, 5}, {99, 5}};
    for (auto [roll, rare] : rolls) EXPECT_EQ(EquipModel::RollRare(roll), rare) << roll;

    struct Price {
        int Raw, HardLevel, Paid;
    };
    // Level 3 adds a tenth and rounds up: 143 becomes 157.3 and then 158. 50 must stay at exactly
    // 55, although 50 * 1.1 in double comes out just above 55 and would round up to 56. Levels 1
    // and 2 pay the raw price.
    const Price prices[] = {{238, 3, 262}, {261, 3, 288}, {50, 3, 55}, {143, 3, 158}, {238, 2, 238}, {315, 1, 315}};
    for (const Price& p : prices) EXPECT_EQ(EquipModel::ShopPrice(p.Raw, p.HardLevel), p.Paid) << p.Raw << " at " << p.HardLevel;

    // Each place of the shop is priced by its piece's rarity, within the band of the difficulty.
    struct Band {
        int HardLevel, EquipId, Min, Max;
    };
    // The level 3 bands are the level 2 bands with the tenth added to both ends: 143 to 156
    // becomes 158 to 172.
    const Band bands[] = {{2, 201, 143, 156}, {2, 301, 143, 156}, {2, 401, 238, 261}, {2, 501, 285, 314},
                          {3, 201, 158, 172}, {3, 401, 262, 288}, {3, 501, 314, 346}};
    for (const Band& band : bands) {
        Saved().hardlevel = band.HardLevel;
        std::set<int> seen;
        // Both ends of a band must turn up. The widest at level 2, 285 to 314, has 30 values, so
        // with equal chances 300 draws rarely miss one.
        for (int i = 0; i < 300; ++i) {
            Equips().RewardEquipList = {band.EquipId};
            Equips().GenerateShopEquipCost();
            // Holds on the later passes too, which shows that the prices are rebuilt and not
            // appended.
            ASSERT_EQ(Equips().ShopEquipCost.size(), 1u);
            seen.insert(Equips().ShopEquipCost[0]);
        }
        EXPECT_EQ(*seen.begin(), band.Min) << band.EquipId << " at " << band.HardLevel;
        EXPECT_EQ(*seen.rbegin(), band.Max) << band.EquipId << " at " << band.HardLevel;
    }

    // A piece the shop does not sell gets no price, and the later ones move up.
    Saved().hardlevel = 1;
    Equips().RewardEquipList = {601, 401};
    Equips().GenerateShopEquipCost();
    ASSERT_EQ(Equips().ShopEquipCost.size(), 1u);
    // 238 is the bottom of the band for rarity 4, so the one price left belongs to 401; the
    // refusal of 601 is the one error.
    EXPECT_GE(Equips().ShopEquipCost[0], 238);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(EquipModelTest, EachRoomOffersItsOwnKindOfEquipment) {
    std::set<int> rolled;
    for (int i = 0; i < 300; ++i) {
        for (EMapCellType cell : {EMapCellType::Spring, EMapCellType::EliteEnemy, EMapCellType::Box}) {
            Equips().GenerateRewardEquip(cell, 1);
            ASSERT_EQ(Equips().RewardEquipList.size(), 1u);
            rolled.insert(RareOf(Equips().RewardEquipList[0]));
        }
        Equips().GenerateRewardEquip(EMapCellType::Shop, 2);
        // The order counts: two rolled pieces of rarity 3 to 5 come first, then two of rarity 2.
        const std::vector<int> shop = OfferRares();
        ASSERT_EQ(shop.size(), 4u);
        EXPECT_TRUE(shop[0] >= 3 && shop[0] <= 5 && shop[1] >= 3 && shop[1] <= 5);
        EXPECT_EQ(shop[2], 2);
        EXPECT_EQ(shop[3], 2);
        EXPECT_TRUE(Distinct(Equips().RewardEquipList));

        Equips().GenerateRewardEquip(EMapCellType::BossEnemy, 1);
        EXPECT_EQ(OfferRares(), (std::vector<int>{6, 6, 6}));
        EXPECT_TRUE(Distinct(Equips().RewardEquipList));
    }
    // Gathered over all three rooms together, so this shows the range of the roll, not that each
    // room reaches every rarity.
    EXPECT_EQ(rolled, (std::set<int>{3, 4, 5}));
    Equips().GenerateRewardEquip(EMapCellType::Event, 1);
    EXPECT_EQ(OfferRares(), std::vector<int>{1});
    // The event just before left one piece in the list, so an empty list shows that a room without
    // equipment clears the old offer.
    Equips().GenerateRewardEquip(EMapCellType::NormalEnemy, 1);
    EXPECT_TRUE(Equips().RewardEquipList.empty());
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(EquipModelTest, AGainLeavesItsPoolForTheRunAndDrainedPoolsOfferWhatIsLeft) {
    ASSERT_TRUE(Equips().AddEquip(601));
    EXPECT_FALSE(InPool(601));
    EXPECT_TRUE(player->Bag()->HasEquip(601));
    EXPECT_EQ(Equips().PickEquipList, std::vector<int>{601});
    Equips().AddEquip(602);
    Equips().AddEquip(603);
    Equips().GenerateRewardEquip(EMapCellType::BossEnemy, 2);
    EXPECT_EQ(Equips().RewardEquipList, std::vector<int>{604}) << "three asked for, one left";
    Equips().AddEquip(604);
    Equips().GenerateRewardEquip(EMapCellType::BossEnemy, 3);
    EXPECT_TRUE(Equips().RewardEquipList.empty());

    Equips().AddEquip(201);
    Equips().AddEquip(202);
    for (int equipId : {301, 302, 401, 402}) Equips().AddEquip(equipId);
    Equips().GenerateRewardEquip(EMapCellType::Shop, 2);
    // Rarities 3 and 4 are drained, so the rolled places can only yield 501, and an offer does not
    // repeat a piece. 203 is the last of rarity 2.
    EXPECT_EQ(Equips().RewardEquipList, (std::vector<int>{501, 203}));
    Equips().AddEquip(501);
    for (EMapCellType cell : {EMapCellType::Box, EMapCellType::Shop, EMapCellType::Spring}) {
        Equips().GenerateRewardEquip(cell, 2);
        EXPECT_TRUE(Equips().RewardEquipList.size() <= 1u);
    }
    EXPECT_TRUE(TakeErrors().empty());

    Equips().ResetEquip();
    EXPECT_TRUE(InPool(601) && InPool(301));
    EXPECT_TRUE(Equips().PickEquipList.empty());
}

TEST_F(EquipModelTest, NoPieceAnUnknownPieceAndAPieceWornGiveNothing) {
    EXPECT_EQ(Equips().GetRandomEquip(7), 0) << "a rarity without a pool";
    EXPECT_EQ(TakeErrors().size(), 1u);
    // Takes the only piece of rarity 5. Its pool then exists but is empty, which gives 0 without
    // an error, unlike rarity 7 above.
    Equips().AddEquip(501);
    EXPECT_EQ(Equips().GetRandomEquip(5), 0) << "an empty pool";
    for (int i = 0; i < 50; ++i) {
        const int any = Equips().GetRandomEquip(EquipModel::AnyDropRare);
        EXPECT_TRUE(any == 0 || RareOf(any) == 3 || RareOf(any) == 4) << any;
    }

    // The draw returns 0 here, and AddEquip refuses 0 silently; the single error counted below
    // comes from 999.
    EXPECT_FALSE(Equips().AddEquip(Equips().GetRandomEquip(5)));
    EXPECT_FALSE(Equips().AddEquip(999));
    EXPECT_EQ(Equips().PickEquipList, std::vector<int>{501});
    EXPECT_EQ(TakeErrors().size(), 1u);

    Equips().SetRewardEquip(102);
    EXPECT_EQ(Equips().RewardEquipList, std::vector<int>{102});
    for (int nothing : {0, 999, 501}) {
        // Puts a valid piece back first, so that the empty list must come from the refused id and
        // not from the pass before.
        Equips().SetRewardEquip(102);
        Equips().SetRewardEquip(nothing);
        EXPECT_TRUE(Equips().RewardEquipList.empty()) << nothing;
    }
    EXPECT_EQ(TakeErrors().size(), 1u) << "only the id without a row is reported";

    // A prize granted twice is worn once, with one buff.
    EXPECT_TRUE(Equips().AddEquip(301));
    EXPECT_FALSE(Equips().AddEquip(301));
    EXPECT_EQ(Equips().PickEquipList, (std::vector<int>{501, 301}));
    EXPECT_EQ(player->Bag()->EquipList().size(), 2u);
    // 501 is worn as well but its row names no buff, so the one buff is that of 301.
    EXPECT_EQ(player->Buff()->FindAllBuff().size(), 1u);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(EquipModelTest, ADescribedPieceWearsTheBuffItDescribed) {
    EquipBase* piece = Equips().CollectEquip(301);
    // Describing a piece makes its buff before anyone wears it. AddEquip must then hand over that
    // same buff, or the player would carry a second one.
    piece->GetDesc();
    BuffBase* described = piece->Buff();
    ASSERT_NE(described, nullptr);
    piece->GetDesc();
    EXPECT_EQ(piece->Buff(), described) << "kept between descriptions";
    Equips().AddEquip(301);
    EXPECT_EQ(piece->Buff(), described);
    EXPECT_TRUE(player->Buff()->Contains(described));

    player->Bag()->UnloadEquip(301);
    EXPECT_EQ(piece->Buff(), nullptr);
    // The old pointer is only asked whether it is pooled. The new buff is not compared with it,
    // since a pool may hand the same object out again.
    EXPECT_TRUE(described->Pooled());
    EXPECT_TRUE(player->Buff()->FindAllBuff().empty());
    piece->GetDesc();
    ASSERT_NE(piece->Buff(), nullptr);
    EXPECT_FALSE(piece->Buff()->Pooled()) << "a new description makes a new buff";

    // A piece without a buff is worn and taken off without touching the buffs.
    EXPECT_TRUE(Equips().CollectEquip(302)->GetDesc().empty());
    Equips().AddEquip(302);
    player->Bag()->UnloadEquip(302);
    EXPECT_TRUE(player->Buff()->FindAllBuff().empty());
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(EquipModelTest, TheRecordHoldsCopiesOfTheListsBothWays) {
    Equips().AddEquip(301);
    Equips().RewardEquipList = {401, 201};
    Equips().ShopEquipCost = {250, 150};
    Equips().SaveRewardEquip();
    Equips().SavePickEquip();
    Equips().SaveEquipCost();
    // Changes the live lists after saving; a record that shared them would show 999 or the price
    // 1.
    Equips().RewardEquipList.push_back(999);
    Equips().PickEquipList.push_back(999);
    Equips().ShopEquipCost[0] = 1;
    EXPECT_EQ(Saved().rewardEquipList, (IntList{401, 201}));
    EXPECT_EQ(Saved().equipList, IntList{301});
    EXPECT_EQ(Saved().shopEquipCost, (IntList{250, 150}));

    // A continued run: what the player owns leaves the new run's pools again.
    Equips().ResetEquip();
    // Makes sure the reset put 301 back, so that its absence at the end is the work of
    // LoadEquipData.
    ASSERT_TRUE(InPool(301));
    Equips().LoadEquipData();
    // The same check in the other direction: changing the record after loading must not reach the
    // model.
    Saved().rewardEquipList.clear();
    Saved().shopEquipCost[1] = 2;
    EXPECT_EQ(Equips().RewardEquipList, (std::vector<int>{401, 201}));
    EXPECT_EQ(Equips().PickEquipList, std::vector<int>{301});
    EXPECT_EQ(Equips().ShopEquipCost, (std::vector<int>{250, 150}));
    EXPECT_FALSE(InPool(301));
}

}  // namespace
}  // namespace game::testing
