// The generated codecs of the five game records (written by serializer-codegen during the build)
// give the same bytes as the descriptor path, and stop at the end of the data the same way.

#include "game_BattleReward_Serialize.h"
#include "game_CardData_Serialize.h"
#include "game_GameData_Serialize.h"
#include "game_ShopCardCost_Serialize.h"
#include "game_StairData_Serialize.h"

#include <gtest/gtest.h>

namespace {

using namespace game;
using namespace serialization;

// A record with lists, nested dictionaries, enumerations and a string filled in. The tests call it
// repeatedly and compare the results, so it must return equal values each time.
GameData MidRun() {
    GameData d;
    d.hasGame = true;
    d.gameState = EGameState::Shop;
    d.mapID = 2;
    // s serves both as the middle cell's type and as the selected index, so the three stairs
    // differ: the second holds EMapCellType(1) and selectIndex 1.
    for (int s = 0; s < 3; ++s) {
        StairData stair;
        stair.cellTypeList = {EMapCellType::Event, EMapCellType(s), EMapCellType::BossEnemy};
        stair.selectIndex = s;
        d.mapDataList.push_back(stair);
    }
    d.eliteConfDict[1] = {201, 202};
    // Keys with an empty value, here and in normalConfDict[3][2], are kept on purpose in the data:
    // an entry with nothing in it must still be written and read back.
    d.bossConfDict[2] = {};
    d.normalConfDict[1][1] = {101, 102, 103};
    d.normalConfDict[3][2] = {};
    d.pickCardList = {CardData(1001, 1, 1), CardData(1002, 2, 2)};
    d.cellTypeList = {EBlockType::Attack, EBlockType::Shield};
    ShopCardCost cost;
    cost.GoldCost = 50;
    cost.Discount = true;
    d.shopCardCost = {cost, ShopCardCost{}};
    d.lastPlayTicks = u"16409952000000000";
    d.buffCollect[20001] = 3;
    d.unlockCharactor = {1, 2};
    return d;
}

// Size decides the buffer length before Write fills it. The position check then ties the two
// together: if Size counted more bytes than Write produces, the position would end short of the
// buffer.
template <class T, class H> std::vector<uint8_t> Generated(const T& value) {
    std::vector<uint8_t> bytes(size_t(H::Size(value)));
    Writer w(bytes);
    H::Write(value, w);
    EXPECT_EQ(w.Position, int32_t(bytes.size()));
    return bytes;
}

template <class T, class H> void ExpectSameBytes(const T& value) {
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((Generated<T, H>(value)), Serializer::Serialize(value));
    EXPECT_EQ(H::Size(value), Serializer::GetSize(value));
}

TEST(GeneratedCodec, SameBytesAsTheDescriptorPath) {
    ExpectSameBytes<GameData, generated::GameData::SerializationHelper>(GameData{});
    ExpectSameBytes<GameData, generated::GameData::SerializationHelper>(MidRun());
    ExpectSameBytes<CardData, generated::CardData::SerializationHelper>(CardData(1001, 5, 2));
    ExpectSameBytes<ShopCardCost, generated::ShopCardCost::SerializationHelper>(MidRun().shopCardCost[0]);
    ExpectSameBytes<StairData, generated::StairData::SerializationHelper>(MidRun().mapDataList[1]);
    ExpectSameBytes<BattleReward, generated::BattleReward::SerializationHelper>(BattleReward(EBattleRewardType::Equip, 7));
    // BattleReward has no parameterless constructor: it can be written but not read.
    Reader r(Serializer::Serialize(BattleReward(EBattleRewardType::Gold, 1)));
    EXPECT_THROW(generated::BattleReward::PeltoSerializationHelper.Deserialize(r), InvalidOperationError);
    // Comparing the two paths cannot notice a change that both make alike. The fixed length does:
    // a different encoded size for an empty record fails here.
    EXPECT_EQ((Generated<GameData, generated::GameData::SerializationHelper>(GameData{}).size()), 211u);
}

TEST(GeneratedCodec, StopsAtTheEndOfTheDataLikeTheDescriptorPath) {
    const auto bytes = Serializer::Serialize(MidRun());
    // The cut runs from no bytes up to and including the full length, so the last round reads the
    // whole record and the earlier ones stop at every possible byte.
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
        const std::span<const uint8_t> prefix(bytes.data(), cut);
        const auto expected = Deserializer::Deserialize<GameData>(prefix);
        Reader r(prefix);
        GameData got;
        const bool present = generated::GameData::SerializationHelper::Read(r, got);
        // The generated reader answers with a bool and the reader's Damaged flag, the descriptor
        // path with one status. False must match NoRecord, and the flag must match Damaged.
        EXPECT_EQ(present, expected.status != ReadStatus::NoRecord) << "cut " << cut;
        EXPECT_EQ(r.Damaged(), expected.status == ReadStatus::Damaged) << "cut " << cut;
        // Values are compared for complete reads only; what a damaged read leaves in the two
        // records is not compared.
        if (expected.status == ReadStatus::Ok) {
            EXPECT_EQ(got, expected.value) << "cut " << cut;
        }
    }
}

TEST(GeneratedCodec, ReadsBackWhatItWrites) {
    const GameData original = MidRun();
    const auto bytes = Generated<GameData, generated::GameData::SerializationHelper>(original);
    Reader r(bytes);
    const auto back = generated::GameData::PeltoSerializationHelper.Deserialize(r);
    // Deserialize returns an optional, so this must hold before the value is dereferenced below.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, original);
    EXPECT_FALSE(r.Damaged());
}

TEST(GeneratedCodec, HelpersAreRegisteredAndFoundByTheUntypedPath) {
    // This compares addresses: the lookup must return the generated helper object itself, not
    // merely one that behaves alike.
    EXPECT_EQ(TypeModel::TryGetWrapper(TypeOf<GameData>()), (&generated::GameData::PeltoSerializationHelper));
    // Inside std::any the static type is gone, so the serializer has to find the codec at run
    // time. The bytes must still equal those of the typed call.
    const auto untyped = Serializer::Serialize(std::any(MidRun()));
    EXPECT_EQ(untyped, Serializer::Serialize(MidRun()));
    const auto read = Deserializer::Deserialize(TypeOf<GameData>(), untyped);
    ASSERT_EQ(read.status, ReadStatus::Ok);
    // any_cast throws if the held type is not exactly GameData, so this checks the type as well as
    // the contents.
    EXPECT_EQ(std::any_cast<GameData>(read.value), MidRun());
}

}  // namespace
