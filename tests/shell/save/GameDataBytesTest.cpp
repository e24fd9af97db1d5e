// The save record's bytes: the 211-byte fresh record, the cleared record, the worked examples of
// The fresh record's bytes and a populated 338-byte record.

#include "../../serializer/Bytes.h"
#include "serializer/Serializer.h"
#include "shell/save/GameData.h"

#include <gtest/gtest.h>

namespace {

using namespace game;
using serialization::Serializer;
using testbytes::Hex;
using testbytes::ToHex;

// Pins the save format byte for byte, first with a default record and single values, then with a
// populated record whose segments are checked at computed offsets. Objects, lists, maps and
// strings open with a presence byte, counts and integers take four bytes with the lowest first,
// and members follow one another in declaration order without names or padding. The later tests
// read such bytes back, whole, cut short or with extra bytes behind, and compare the result with
// the source record or the constructor's defaults.
const std::vector<uint8_t> kFresh = Hex(R"(
01 00 01 01 00 00 00 00 00 00 00 01 00 00 00 00
00 00 00 01 00 00 00 00 00 00 00 01 00 00 00 00
01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
00 00 00 00 01 00 00 00 00 01 00 00 00 00 01 00
00 00 00 00 00 00 00 01 00 00 00 00 01 00 00 00
00 01 00 00 00 00 01 00 00 00 00 01 00 00 00 00
01 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00
00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00
00 00 01 00 00 00 00 01 00 00 00 00 01 00 00 00
00 4B 00 00 00 01 00 00 00 00 00 00 00 00 00 00
00 00 00 00 00 00 00 00 00 00 00 00 00 00 05 00
00 00 00 00 01 00 00 00 00 01 00 00 00 00 01 00
00 00 00
)");

TEST(GameDataBytes, FreshRecordIsThe211BytesOfTheFormat) {
    ASSERT_EQ(kFresh.size(), 211u);
    const auto bytes = Serializer::Serialize(GameData{});
    // Compared as text, so that a failure prints readable bytes.
    EXPECT_EQ(ToHex(bytes), ToHex(kFresh));
    // GetSize works out the length on its own and has to agree with what Serialize writes.
    EXPECT_EQ(Serializer::GetSize(GameData{}), 211);
}

}  // namespace

namespace {

using serialization::Deserializer;
using serialization::ReadStatus;

template <class T> std::string HexOf(const T& value) { return ToHex(Serializer::Serialize(value)); }

TEST(GameDataBytes, WorkedExamplesOfPart6101) {
    // The presence byte and three integers make 13 bytes; 1001 is 0x03E9 and is written E9 03 00
    // 00.
    EXPECT_EQ(HexOf(CardData(1001, 5, 2)), ToHex(Hex("01 E9 03 00 00 05 00 00 00 02 00 00 00")));
    ShopCardCost cost;
    cost.GoldCost = 120;
    cost.Discount = true;
    EXPECT_EQ(HexOf(cost), ToHex(Hex("01 78 00 00 00 00 00 00 00 01")));
    StairData stair;
    stair.cellTypeList = {EMapCellType::NormalEnemy, EMapCellType::BossEnemy};
    stair.selectIndex = 2;
    // The outer 01 belongs to the stair and the second 01 to its list. The count 2 is followed by
    // the enumeration values 3 and 5 as four-byte integers, then by selectIndex.
    EXPECT_EQ(HexOf(stair), ToHex(Hex("01 01 02 00 00 00 03 00 00 00 05 00 00 00 02 00 00 00")));
    IntListMap map;
    map[7] = {1, 2};
    EXPECT_EQ(HexOf(map), ToHex(Hex("01 01 00 00 00 07 00 00 00 01 02 00 00 00 01 00 00 00 02 00 00 00")));
    // A string's count is in bytes and not in characters: two UTF-16 units give 4.
    EXPECT_EQ(HexOf(std::u16string(u"ab")), ToHex(Hex("01 04 00 00 00 61 00 62 00")));
    EXPECT_EQ(HexOf(std::u16string()), ToHex(Hex("01 00 00 00 00")));
    // An absent string is the single byte 00, while an empty one is 01 with a count of zero, five
    // bytes in all.
    EXPECT_EQ(HexOf(std::optional<std::u16string>()), ToHex(Hex("00")));
    EXPECT_EQ(HexOf(BattleReward(EBattleRewardType::Diamond, 10)), ToHex(Hex("01 03 00 00 00 0A 00 00 00")));
}

TEST(GameDataBytes, TheFirst36BytesAndTheEndAreThoseOfPart6101) {
    const auto bytes = Serializer::Serialize(GameData{});
    const auto head = Hex("01 00 01 01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 01 00 00 00 00 01 00 00 00");
    EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
    // The last five bytes are the empty buffCollect: present, with a count of zero.
    EXPECT_EQ(ToHex({bytes.end() - 5, bytes.end()}), "01 00 00 00 00");
}

TEST(GameDataBytes, ClearedRecordDiffersOnlyAtPlayerHpLevelAndEnemy) {
    GameData cleared;
    cleared.ClearRecord();
    const auto a = Serializer::Serialize(GameData{});
    const auto b = Serializer::Serialize(cleared);
    // Guards the loop below, which indexes b by the length of a.
    ASSERT_EQ(b.size(), 211u);
    std::vector<size_t> differing;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) differing.push_back(i);
    // Going from 0 to 1 changes only the lowest byte of an integer, hence 36 and 52 alone. Going
    // from 0 to -1 changes all four, hence 64 to 67.
    EXPECT_EQ(differing, (std::vector<size_t>{36, 52, 64, 65, 66, 67}));
    EXPECT_EQ(ToHex({b.begin() + 36, b.begin() + 40}), "01 00 00 00");
    EXPECT_EQ(ToHex({b.begin() + 52, b.begin() + 56}), "01 00 00 00");
    EXPECT_EQ(ToHex({b.begin() + 64, b.begin() + 68}), "FF FF FF FF");
}

TEST(GameDataBytes, ClearRecordKeepsProgressAndEmptiesTheRun) {
    GameData data;
    data.unlockCardList = {1};
    data.unlockEquipList = {2};
    data.unlockCharactor = {3};
    data.guideComplete = {4};
    data.maxHardLevel = 5;
    data.hardlevel = 4;
    data.fightBoss = true;
    data.showStartEnemyDesc = false;
    data.pickCardList = {CardData(1, 2, 3)};
    data.buffCollect[1] = 2;
    data.shopDeleteCost = 100;
    // Copied before the clearing, so the kept lists have something to be compared with.
    GameData expected = data;
    data.ClearRecord();
    EXPECT_EQ(data.unlockCardList, expected.unlockCardList);
    EXPECT_EQ(data.unlockEquipList, expected.unlockEquipList);
    EXPECT_EQ(data.unlockCharactor, expected.unlockCharactor);
    EXPECT_EQ(data.guideComplete, expected.guideComplete);
    EXPECT_EQ(data.maxHardLevel, 5);
    EXPECT_EQ(data.hardlevel, 4);
    EXPECT_TRUE(data.fightBoss);
    EXPECT_FALSE(data.showStartEnemyDesc);
    EXPECT_TRUE(data.pickCardList.empty());
    EXPECT_TRUE(data.buffCollect.empty());
    // The cost goes back to its starting value of 75, not to zero.
    EXPECT_EQ(data.shopDeleteCost, 75);
    EXPECT_EQ(data.playerLevel, 1);
    EXPECT_EQ(data.enemyID, -1);
    // The constructor and ClearRecord do not agree on these two members: a new record has level 0
    // and enemy 0, a cleared one level 1 and enemy -1. Replacing ClearRecord with a fresh GameData
    // would therefore change saved bytes.
    EXPECT_EQ(GameData{}.playerLevel, 0);
    EXPECT_EQ(GameData{}.enemyID, 0);
}

// The fixed offsets and the 338 bytes in the tests below depend on these contents. The lists, maps
// and the string add 127 bytes to the fresh 211: 32 for the stairs, 17, 9 and 22 for the three
// conf maps, 13 for the card, 12 for the block types, 10 for the shop cost, 4 for the string and 8
// for the buff.
GameData Populated() {
    GameData d;
    d.hasGame = true;
    d.showStartEnemyDesc = false;
    d.maxHardLevel = 3;
    d.hardlevel = 2;
    d.gameState = EGameState::Map;
    d.mapID = 2;
    d.stairIndex = 4;
    StairData first;
    first.cellTypeList = {EMapCellType(3), EMapCellType(5)};
    first.selectIndex = 2;
    StairData second;
    second.cellTypeList = {EMapCellType(0)};
    d.mapDataList = {first, second};
    d.playerHP = -7;
    d.enemyID = -1;
    d.eliteConfDict[7] = {1, 2};
    // A key with an empty list is still an entry: it takes 4 bytes for the key and 5 for the list,
    // and has to survive the round trip.
    d.bossConfDict[1] = {};
    d.normalConfDict[1][2] = {9};
    d.pickCardList = {CardData(1001, 5, 2)};
    d.cellTypeList = {EBlockType(1), EBlockType(2), EBlockType(7)};
    ShopCardCost cost;
    cost.GoldCost = 120;
    cost.Discount = true;
    d.shopCardCost = {cost};
    d.lastPlayTicks = u"17";
    d.buffCollect[20001] = 3;
    return d;
}

TEST(GameDataBytes, PopulatedRecordIs338BytesWithTheNotedSegments) {
    const auto bytes = Serializer::Serialize(Populated());
    // Stops here on a wrong size, as the segments below are cut out without a bounds check.
    ASSERT_EQ(bytes.size(), 338u);
    const auto segment = [&](size_t offset, size_t length) {
        return ToHex({bytes.begin() + long(offset), bytes.begin() + long(offset + length)});
    };
    EXPECT_EQ(segment(27, 5), "01 02 00 00 00");                    // mapDataList head
    // The stair list takes 37 bytes: 5 for its head, 18 for the stair with two cells and 14 for
    // the one with a single cell. So playerID moves from 32 to 64.
    EXPECT_EQ(segment(64, 4), "01 00 00 00");                       // playerID after 37 bytes
    // A map entry is its key followed by its value: 5 + 4 + 13 = 22 bytes here, which puts the
    // next map at 122.
    EXPECT_EQ(segment(100, 5), "01 01 00 00 00");                   // eliteConfDict
    EXPECT_EQ(segment(122, 5), "01 01 00 00 00");                   // bossConfDict
    EXPECT_EQ(segment(136, 5), "01 01 00 00 00");                   // normalConfDict
    EXPECT_EQ(segment(167, 18), ToHex(Hex("01 01 00 00 00 01 E9 03 00 00 05 00 00 00 02 00 00 00")));
    EXPECT_EQ(segment(195, 17), ToHex(Hex("01 03 00 00 00 01 00 00 00 02 00 00 00 07 00 00 00")));
    EXPECT_EQ(segment(256, 15), ToHex(Hex("01 01 00 00 00 01 78 00 00 00 00 00 00 00 01")));
    EXPECT_EQ(segment(316, 9), ToHex(Hex("01 04 00 00 00 31 00 37 00")));
    // Key 20001 is 0x4E21 and is written 21 4E 00 00, followed by the value 3.
    EXPECT_EQ(segment(325, 13), ToHex(Hex("01 01 00 00 00 21 4E 00 00 03 00 00 00")));
}

TEST(GameDataBytes, PopulatedRecordRoundTripsFieldByField) {
    const GameData original = Populated();
    const auto bytes = Serializer::Serialize(original);
    auto result = Deserializer::Deserialize<GameData>(bytes);
    ASSERT_EQ(result.status, ReadStatus::Ok) << result.reason;
    EXPECT_EQ(result.value, original);
    // The reader must stop exactly at the end, neither short of it nor beyond.
    EXPECT_EQ(result.consumed, int32_t(bytes.size()));
    // Maps come back in insertion order, not sorted.
    GameData d;
    d.buffCollect[9] = 1;
    d.buffCollect[3] = 2;
    d.buffCollect[5] = 3;
    d.buffCollect[9] = 4;  // an overwrite keeps its place
    auto back = Deserializer::Deserialize<GameData>(Serializer::Serialize(d)).value;
    std::vector<int32_t> keys;
    for (const auto& [k, v] : back.buffCollect) keys.push_back(k);
    // A sorted map would give 3, 5, 9, and a load followed by a save would then change the file.
    EXPECT_EQ(keys, (std::vector<int32_t>{9, 3, 5}));
    EXPECT_EQ(back.buffCollect.at(9), 4);
}

TEST(GameDataBytes, SizeGrowsByOneStairAndTwoCards) {
    GameData d;
    StairData stair;
    stair.cellTypeList = {EMapCellType::Shop};
    d.mapDataList = {stair};
    d.pickCardList = {CardData(1, 1, 1), CardData(2, 2, 2)};
    // The stair takes 1 + 5 + 4 + 4 = 14 bytes and the two cards 13 each. The heads of both lists
    // are already among the 211.
    EXPECT_EQ(Serializer::GetSize(d), 211 + 14 + 26);
    EXPECT_EQ(Serializer::Serialize(d).size(), 251u);
}

TEST(GameDataBytes, CutAfterEveryMemberLoadsTheLaterMembersAtTheirDefaults) {
    const GameData full = Populated();
    const auto bytes = Serializer::Serialize(full);
    // Member boundaries: serialize a record member by member.
    std::vector<size_t> ends{1};
    serialization::ForEachMember<GameData>([&](const auto& m) {
        ends.push_back(ends.back() + size_t(serialization::SizeOf(m.Get(full))));
    });
    // The 53 members and the starting entry. A new member changes this number and the one in the
    // model test below.
    ASSERT_EQ(ends.size(), 54u);
    ASSERT_EQ(ends.back(), bytes.size());
    // k = 0 leaves only the presence byte, and the last k leaves the whole record.
    for (size_t k = 0; k < ends.size(); ++k) {
        auto result = Deserializer::Deserialize<GameData>(std::span(bytes.data(), ends[k]));
        ASSERT_EQ(result.status, ReadStatus::Ok) << "cut after member " << k << ": " << result.reason;
        // Members 1..k hold the full record's values, the rest the constructor's.
        size_t index = 0;
        const GameData fresh;
        serialization::ForEachMember<GameData>([&](const auto& m) {
            ++index;
            // index counts from 1, so after a cut at k the members 1 to k were read and the others
            // were not touched.
            if (index <= k) EXPECT_TRUE(m.Get(result.value) == m.Get(full)) << m.name << " after cut " << k;
            else EXPECT_TRUE(m.Get(result.value) == m.Get(fresh)) << m.name << " after cut " << k;
        });
    }
}

TEST(GameDataBytes, FileEndingAfterShopEquipCostKeepsTheDefaultsBehind) {
    const auto bytes = Serializer::Serialize(GameData{});
    auto result = Deserializer::Deserialize<GameData>(std::span(bytes.data(), 161));  // shopDeleteCost starts at 161
    ASSERT_EQ(result.status, ReadStatus::Ok);
    // 75 and 5 come from the constructor; a reader that zeroed missing members would fail here.
    EXPECT_EQ(result.value.shopDeleteCost, 75);
    EXPECT_EQ(result.value.freeSL, 5);
    EXPECT_EQ(result.value.lastPlayTicks, u"");
    EXPECT_TRUE(result.value.buffCollect.empty());
}

// The first byte alone decides whether there is a record. After 01 the file may stop at once,
// which is the shortest case of a cut at a member boundary.
TEST(GameDataBytes, SingleByte01IsADefaultRecordAnd00OrNothingIsNoRecord) {
    const uint8_t one[] = {1};
    EXPECT_EQ(Deserializer::Deserialize<GameData>(one).status, ReadStatus::Ok);
    EXPECT_EQ(Deserializer::Deserialize<GameData>(one).value, GameData{});
    const uint8_t zero[] = {0};
    EXPECT_EQ(Deserializer::Deserialize<GameData>(zero).status, ReadStatus::NoRecord);
    EXPECT_EQ(Deserializer::Deserialize<GameData>(std::span<const uint8_t>()).status, ReadStatus::NoRecord);
}

// The reader stops after buffCollect and does not ask for the end of the input. A limit on the
// file's size is SaveFile's business, not the deserializer's.
TEST(GameDataBytes, TrailingBytesAreIgnored) {
    auto bytes = Serializer::Serialize(Populated());
    bytes.push_back(0xAB);
    bytes.push_back(0xCD);
    auto result = Deserializer::Deserialize<GameData>(bytes);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.value, Populated());
}

// Names are not stored in the file, so this order is the format itself: swapping two members would
// make old saves load into the wrong ones. The static_asserts stop the build when it changes.
TEST(GameDataBytes, ModelOfGameDataIsTheDeclarationOrder) {
    constexpr auto names = serialization::MemberNames<GameData>();
    static_assert(names.size() == 53);
    static_assert(names[0] == "hasGame" && names[52] == "buffCollect" && names[25] == "cellTypeList");
    // The presence byte plus three integers is 13; for ShopCardCost it is 1 + 4 + 4 + 1 = 10.
    static_assert(serialization::fixed_size_v<CardData> == 13);
    static_assert(serialization::fixed_size_v<ShopCardCost> == 10);
    // Zero means that there is no fixed size: the list inside makes the length vary.
    static_assert(serialization::fixed_size_v<StairData> == 0);
    static_assert(serialization::fixed_size_v<BattleReward> == 0);  // an enumeration member
    EXPECT_EQ(names[40], "shopDeleteCost");
}

}  // namespace
