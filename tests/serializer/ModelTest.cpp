// the type model's selection and order rules, at compile time and at run
// time with the fixed messages, the fixed-size cache and the size pass.

#include "Bytes.h"
#include "serializer/Serialization.h"
#include "shell/save/GameData.h"

#include <gtest/gtest.h>

namespace test_records {

// The field values 1, 2 and 3 used by the test make the written order visible: c comes out before
// a, and b does not come out at all.
struct Indexed {
    int32_t a = 0, b = 0, c = 0;
};
struct Duplicate {
    int32_t a = 0, b = 0;
};
struct GetterOnly {
    int32_t a = 0;
};
struct Mixed {
    int32_t first = 1;
    int32_t skipped = 2;
    int32_t last = 3;
    int32_t hidden = 4;
};
struct Empty {};
// Has no Record description in this file, so the model lookup ends in NotMarked at compile time
// and in an exception on the first run-time attempt.
struct Unmarked {
    int32_t a = 0;
};
struct Inherited {
    int32_t a = 0;
};
struct Point {
    int32_t x = 0, y = 0;
};

}  // namespace test_records

namespace serialization {
using namespace test_records;
template <> struct Record<Indexed> {
    static constexpr SerializeMark mark{.includeAll = false};
    static constexpr std::string_view ns = "test_records", name = "Indexed";
    // With includeAll off, a field needs a Member index to be selected, and the index sets the
    // order. c has 2 and a has 5, so the model is c, a; b has no index and drops out.
    static constexpr auto members = std::tuple{Field{"a", &Indexed::a}.Member(5), Field{"b", &Indexed::b},
                                               Field{"c", &Indexed::c}.Member(2)};
};
template <> struct Record<Duplicate> {
    static constexpr SerializeMark mark{.includeAll = false};
    static constexpr std::string_view ns = "test_records", name = "Duplicate";
    // Both fields claim index 1. The same clash shows up as DuplicateIndex at compile time and as
    // an ArgumentError naming key 1 when the model is built at run time.
    static constexpr auto members = std::tuple{Field{"a", &Duplicate::a}.Member(1), Field{"b", &Duplicate::b}.Member(1)};
};
template <> struct Record<GetterOnly> {
    static constexpr SerializeMark mark{.includeAll = false};
    static constexpr std::string_view ns = "test_records", name = "GetterOnly";
    // Twice has a getter and no setter, and that refuses the whole record although the property
    // carries no Member index. Compare ReadOnly in Mixed, which is merely left out because
    // includeAll is on there.
    static constexpr auto members = std::tuple{Field{"a", &GetterOnly::a}.Member(1),
                                               Prop<GetterOnly, int32_t>{"Twice", [](const GetterOnly& g) { return 2 * g.a; }}};
};
// Covers the selection rules under the default mark: an ignored field, a property without a
// setter, and a full property listed ahead of the fields. The setter of Sum stores into hidden, a
// field that the description does not list itself.
template <> struct Record<Mixed> {
    static constexpr SerializeMark mark{};
    static constexpr std::string_view ns = "test_records", name = "Mixed";
    // Properties come after the fields, however they interleave in the description.
    static constexpr auto members = std::tuple{
        Prop<Mixed, int32_t>{"Sum", [](const Mixed& m) { return m.first + m.last; },
                             [](Mixed& m, int32_t v) { m.hidden = v; }},
        Field{"first", &Mixed::first}.Member(9),
        Field{"skipped", &Mixed::skipped}.Ignore(),
        Prop<Mixed, int32_t>{"ReadOnly", [](const Mixed& m) { return m.first; }},
        Field{"last", &Mixed::last}};
};
// Marked, yet with nothing to write. Its model counts as invalid, but the record can still be
// serialized, as one presence byte.
template <> struct Record<Empty> {
    static constexpr SerializeMark mark{};
    static constexpr std::string_view ns = "test_records", name = "Empty";
    static constexpr auto members = std::tuple{};
};
template <> struct Record<Inherited> {
    // own = false stands for a mark that comes from a base type. Both the compile-time check and
    // TryGetModel then treat the type as not marked, even though a member is described.
    static constexpr SerializeMark mark{.own = false};
    static constexpr std::string_view ns = "test_records", name = "Inherited";
    static constexpr auto members = std::tuple{Field{"a", &Inherited::a}};
};
template <> struct Record<Point> {
    // The value type mark matters for IsUnmanaged, which is expected to be true for Point and
    // false for the class CardData.
    static constexpr SerializeMark mark{.isValueType = true};
    static constexpr std::string_view ns = "test_records", name = "Point";
    static constexpr auto members = std::tuple{Field{"x", &Point::x}, Field{"y", &Point::y}};
};
}  // namespace serialization

namespace {

using namespace serialization;
using namespace test_records;
using testbytes::ToHex;

// Compile time: order, selection and the model errors that refuse a record.
static_assert(MemberNames<Indexed>()[0] == "c" && MemberNames<Indexed>()[1] == "a" && model_size_v<Indexed> == 2);
static_assert(model_error_v<Duplicate> == ModelError::DuplicateIndex);
static_assert(model_error_v<GetterOnly> == ModelError::GetterOnlyProperty);
static_assert(model_error_v<Unmarked> == ModelError::NotMarked);
static_assert(model_error_v<Inherited> == ModelError::NotMarked);
// Five entries shrink to three: skipped is ignored and ReadOnly cannot be set. Sum is described
// first but ends last, because fields go before properties.
static_assert(MemberNames<Mixed>().size() == 3 && MemberNames<Mixed>()[0] == "first" && MemberNames<Mixed>()[1] == "last" &&
              MemberNames<Mixed>()[2] == "Sum");
static_assert(!model_valid_v<Empty>);
// Point takes 1 presence byte plus two 4-byte fields, so 9. A bare int64_t has no presence byte
// and takes 8. The result 0 means that the size depends on the value, as with a string.
static_assert(fixed_size_v<Point> == 9 && fixed_size_v<int64_t> == 8 && fixed_size_v<std::u16string> == 0);

TEST(TypeModel, IncludeAllFalseOrdersByIndexAndLeavesUnmarkedOut) {
    Indexed value{1, 2, 3};
    // One presence byte, then c = 3, then a = 1, each as a little-endian int32. The value 2 of b
    // appears nowhere.
    EXPECT_EQ(ToHex(Serializer::Serialize(value)), "01 03 00 00 00 01 00 00 00");
    const TypeModelData& model = TypeModel::GetModel(TypeOf<Indexed>());
    ASSERT_EQ(model.Members.size(), 2u);
    EXPECT_EQ(model.Members[0].name, "c");
    // With includeAll off, the key is the declared index and not the position: c stands first but
    // has key 2.
    EXPECT_EQ(model.Members[0].key, 2);
    EXPECT_EQ(model.Members[1].key, 5);
    EXPECT_FALSE(model.IncludeAll);
}

TEST(TypeModel, IncludeAllTrueTakesFieldsThenReadWriteProperties) {
    Mixed value;
    const auto bytes = Serializer::Serialize(value);
    // After the presence byte come first = 1, last = 3 and the computed Sum = 1 + 3 = 4. Changing
    // the member order changes these bytes, and data already written would no longer be read
    // correctly.
    EXPECT_EQ(ToHex(bytes), "01 01 00 00 00 03 00 00 00 04 00 00 00");
    auto back = Deserializer::Deserialize<Mixed>(bytes).value;
    EXPECT_EQ(back.hidden, 4);  // set through the property's setter
    const TypeModelData& model = TypeModel::GetModel(TypeOf<Mixed>());
    ASSERT_EQ(model.Members.size(), 3u);
    EXPECT_EQ(model.Members[2].name, "Sum");
    EXPECT_TRUE(model.Members[2].isProperty);
    // Here the key follows the position: Sum is third and gets 3, although first was declared with
    // index 9.
    EXPECT_EQ(model.Members[2].key, 3);
}

TEST(TypeModel, RunTimeFailuresCarryTheFixedMessages) {
    // Models are stored between calls, and an unmarked type throws on its first lookup only.
    // Without the reset, an earlier lookup in the same process could make the TryGetModel call
    // below return instead of throw.
    TypeModel::ResetForTests();
    try {
        TypeModel::CreateModel(TypeOf<Duplicate>());
        // Reached only when nothing was thrown, so a model that is wrongly accepted cannot pass
        // unnoticed.
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: 1");
    }
    try {
        TypeModel::CreateModel(TypeOf<GetterOnly>());
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Cannot read or write property Twice in test_records::GetterOnly, cannot Serialize or Deserialize this property");
    }
    // Not stored: the next attempt fails the same way.
    EXPECT_THROW(TypeModel::CreateModel(TypeOf<GetterOnly>()), InvalidOperationError);
    // An unmarked type fails once, then has an invalid model.
    try {
        TypeModel::TryGetModel(TypeOf<Unmarked>());
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("does not have PeltoSerialize attribute or custom importer/exporter"), std::string::npos);
    }
    // Depends on the failed attempt just above. The second lookup no longer throws but returns a
    // model whose Valid is false, so callers have to check the flag as well as the pointer.
    const TypeModelData* again = TypeModel::TryGetModel(TypeOf<Unmarked>());
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->Valid);
    // The untyped size pass then reports the invalid model.
    try {
        // By now the invalid model is stored, so this call fails with a different message than the
        // first lookup did.
        Serializer::GetSize(TypeOf<Unmarked>(), std::any(Unmarked{}));
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("Invalid model for type"), std::string::npos);
    }
    // A mark only inherited is not counted by TryGetModel.
    EXPECT_THROW(TypeModel::TryGetModel(TypeOf<Inherited>()), InvalidOperationError);
}

TEST(TypeModel, AMarkedRecordWithoutMembersHasAnInvalidModel) {
    // GetModel does not throw for a record without members; the missing members show up only in
    // Valid.
    EXPECT_FALSE(TypeModel::GetModel(TypeOf<Empty>()).Valid);
    EXPECT_EQ(ToHex(Serializer::Serialize(Empty{})), "01");
    // In contrast to Unmarked, the invalid model is no obstacle to sizing here: the result is the
    // presence byte alone, and the cache is then expected to hold that 1.
    EXPECT_EQ(Serializer::GetSize(TypeOf<Empty>(), std::any(Empty{})), 1);
    EXPECT_EQ(FixedSizeCache::TryGet(TypeOf<Empty>()), std::optional<int32_t>(1));
}

TEST(TypeModel, GameRecordsModels) {
    const TypeModelData& model = TypeModel::GetModel(TypeOf<game::GameData>());
    // An ASSERT, because the loop below indexes up to 52 and must not run on a shorter list.
    // Adding or removing a member of GameData means changing both numbers.
    ASSERT_EQ(model.Members.size(), 53u);
    EXPECT_TRUE(model.Valid);
    // The keys run from 1 to 53 without a gap, so the position and the key of a member always
    // differ by one.
    for (size_t i = 0; i < 53; ++i) EXPECT_EQ(model.Members[i].key, i + 1);
    const TypeModelData& card = TypeModel::GetModel(TypeOf<game::CardData>());
    ASSERT_EQ(card.Members.size(), 3u);
    EXPECT_EQ(card.Members[0].name, "ID");
    EXPECT_EQ(card.Members[1].name, "UID");
    EXPECT_EQ(card.Members[2].name, "Level");
}

TEST(TypeModel, TypeCodesEnumsAndTheUnmanagedTest) {
    EXPECT_EQ(TypeModel::GetTypeCode(TypeOf<int32_t>()), TypeCode::Int32);
    // An enum reports the type code of its underlying integer. IsEnum is therefore needed to tell
    // it from a plain int32_t.
    EXPECT_EQ(TypeModel::GetTypeCode(TypeOf<game::EGameState>()), TypeCode::Int32);
    EXPECT_EQ(TypeModel::GetTypeCode(TypeOf<std::u16string>()), TypeCode::String);
    EXPECT_TRUE(TypeModel::IsEnum(TypeOf<game::EBlockType>()));
    EXPECT_FALSE(TypeModel::IsEnum(TypeOf<int32_t>()));
    EXPECT_TRUE(TypeModel::IsUnmanaged(TypeOf<Point>()));
    // Being unmanaged is not the same as having a fixed size: CardData is sized at a constant 13
    // bytes in the cache test below and is still not unmanaged.
    EXPECT_FALSE(TypeModel::IsUnmanaged(TypeOf<game::CardData>()));  // a class: a reference
    EXPECT_FALSE(TypeModel::IsUnmanaged(TypeOf<std::u16string>()));
}

TEST(SizePass, NullEmptyAndFixedSizes) {
    // An empty std::any stands for null, which costs the single flag byte whatever the type.
    EXPECT_EQ(Serializer::GetSize(TypeOf<std::vector<int32_t>>(), std::any()), 1);
    EXPECT_EQ(Serializer::GetSize(std::optional<game::CardData>()), 1);
    // An empty collection is not null: 1 flag byte plus a 4-byte count gives 5. Arrays and maps
    // share this header.
    EXPECT_EQ(Serializer::GetSize(std::vector<int32_t>{}), 5);
    EXPECT_EQ(Serializer::GetSize(Array<int16_t>{}), 5);
    EXPECT_EQ(Serializer::GetSize(OrderedMap<int32_t, int32_t>{}), 5);
    // The header of 5 bytes plus seven elements of 4 bytes, 33 in total; plain integers in a list
    // carry no flag of their own.
    EXPECT_EQ(Serializer::GetSize(std::vector<int32_t>(7)), 5 + 28);
    // A Nullable holding a value is sized but never written.
    EXPECT_EQ(Serializer::GetSize(TypeOf<std::optional<int32_t>>(), std::any(std::optional<int32_t>(3))), 5);
    // Eight bytes are more than the 5 the size pass reports, so the exception below comes from the
    // type and not from a lack of room.
    std::vector<uint8_t> buffer(8);
    EXPECT_THROW(Serializer::Serialize(TypeOf<std::optional<int32_t>>(), std::any(std::optional<int32_t>(3)), buffer, 0),
                 InvalidOperationError);
}

TEST(SizePass, RecordsEnterTheFixedSizeCacheTheFirstTimeTheyAreSized) {
    // The cache is shared by the whole process. Without the reset, an earlier test could already
    // have sized CardData and the check for its absence would fail.
    FixedSizeCache::ResetForTests();
    EXPECT_FALSE(FixedSizeCache::Contains(TypeOf<game::CardData>()));
    // 1 presence byte plus three int32 members, 13 bytes. This call is also what puts the entry
    // into the cache, so it must come before TryGet.
    EXPECT_EQ(Serializer::GetSize(TypeOf<game::CardData>(), std::any(game::CardData(1, 2, 3))), 13);
    EXPECT_EQ(FixedSizeCache::TryGet(TypeOf<game::CardData>()), std::optional<int32_t>(13));
    EXPECT_EQ(Serializer::GetSize(TypeOf<game::ShopCardCost>(), std::any(game::ShopCardCost{})), 10);
    EXPECT_EQ(FixedSizeCache::TryGet(TypeOf<game::ShopCardCost>()), std::optional<int32_t>(10));
    game::StairData stair;
    stair.cellTypeList = {game::EMapCellType::Box};
    EXPECT_EQ(Serializer::GetSize(TypeOf<game::StairData>(), std::any(stair)), 14);
    // StairData holds a list, so the 14 bytes apply to this one value. Caching them would give
    // wrong sizes for lists of another length.
    EXPECT_FALSE(FixedSizeCache::Contains(TypeOf<game::StairData>()));
    // Records in a list keep their presence byte, so the four elements count 13 bytes each, 57
    // with the header.
    EXPECT_EQ(Serializer::GetSize(std::vector<game::CardData>(4)), 5 + 4 * 13);
}

TEST(SizePass, NullElementsAreOneByteAndTheOutputHasNoSpareBytes) {
    std::vector<std::optional<game::CardData>> cards{game::CardData(1, 1, 1), std::nullopt};
    EXPECT_EQ(Serializer::GetSize(cards), 5 + 13 + 1);
    const auto bytes = Serializer::Serialize(cards);
    EXPECT_EQ(bytes.size(), 19u);
    // The last byte is the flag of the null element, so it also shows that nothing follows it.
    EXPECT_EQ(bytes.back(), 0);
    auto back = Deserializer::Deserialize<std::vector<std::optional<game::CardData>>>(bytes);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back.value, cards);
    OrderedMap<int32_t, std::optional<std::vector<int32_t>>> map{{1, std::nullopt}};
    // Flag 01, count 1, key 1, then a single 00 for the null list: a null value in a map still
    // occupies its byte.
    EXPECT_EQ(ToHex(Serializer::Serialize(map)), "01 01 00 00 00 01 00 00 00 00");
}

TEST(SizePass, UntypedEntryPoints) {
    // A record is known to the untyped path once it is registered (its TypeInfo made).
    Register<game::CardData>();
    Register<game::GameData>();
    // Filled with a non-zero byte, so the 0 checked below must have been written by the call.
    std::vector<uint8_t> buffer(4, 0xEE);
    EXPECT_EQ(Serializer::Serialize(buffer, std::any()), 1);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(Serializer::Serialize(std::any()), std::vector<uint8_t>{0});
    EXPECT_EQ(Serializer::Serialize(std::any(game::CardData(1001, 5, 2))), Serializer::Serialize(game::CardData(1001, 5, 2)));
    // Text is known to the serializer as std::u16string; a std::string held in the std::any
    // matches no kind and throws.
    EXPECT_THROW(Serializer::Serialize(std::any(std::string("no such kind"))), InvalidOperationError);
    game::GameData data;
    data.buffCollect[3] = 4;
    auto read = Deserializer::Deserialize(TypeOf<game::GameData>(), Serializer::Serialize(data));
    // Must hold before the any_cast below, which would throw if the value had another type or were
    // empty.
    ASSERT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(std::any_cast<game::GameData>(read.value), data);
    std::vector<uint8_t> span(16);
    // Returns the bytes written, 4 for an int32, and not the length of the span, which may be
    // larger.
    EXPECT_EQ(Serializer::Serialize(std::span<uint8_t>(span), int32_t(7)), 4);
}

TEST(SizePass, SizeEqualsBytesWrittenEqualsBytesRead) {
    game::GameData d;
    d.normalConfDict[1][2] = {3, 4};
    d.lastPlayTicks = u"123";
    d.mapDataList.resize(3);
    // The type is taken from the argument so that reading uses exactly the type that was written.
    // A size that is too small would overrun the buffer, and one too large would leave spare bytes
    // at the end, so the size, the output and the consumed count have to agree.
    const auto check = [](const auto& value) {
        using T = std::remove_cvref_t<decltype(value)>;
        const auto bytes = Serializer::Serialize(value);
        EXPECT_EQ(int32_t(bytes.size()), Serializer::GetSize(value));
        auto back = Deserializer::Deserialize<T>(bytes);
        EXPECT_EQ(back.consumed, int32_t(bytes.size()));
        EXPECT_TRUE(back.Ok());
    };
    check(d);
    check(game::GameData{});
    check(Point{1, 2});
    // Works out to 5 for the list, 5 + 2 for the first string and 5 + 4 for the second, 21 bytes.
    check(std::vector<std::u16string>{u"a", u"bc"});
    check(OrderedMap<int32_t, std::u16string>{{1, u"x"}});
    check(HashSet<int32_t>{1, 2});
    // The inner empty array still costs its 5-byte header: 5 + 9 + 5 = 19.
    check(Array<Array<int32_t>>{Array<int32_t>{1}, Array<int32_t>{}});
}

TEST(Hash, StringHashCode) {
    // An empty string runs no hashing step, so the result is the starting value itself.
    EXPECT_EQ(Hash::GetStringHashCode(u""), 1315423911);
    uint32_t h = 1315423911u;
    // One step done by hand. The right shift works on the signed value and so copies the sign bit,
    // while the sum and the left shift are unsigned so that overflow wraps. The starting value is
    // positive; the signed shift begins to matter once a longer string sets the top bit.
    h ^= uint32_t(int32_t(h) >> 2) + (h << 5) + uint32_t(u'a');
    EXPECT_EQ(Hash::GetStringHashCode(u"a"), int32_t(h));
    EXPECT_NE(Hash::GetTypeHashCode(TypeOf<int32_t>()), Hash::GetTypeHashCode(TypeOf<uint32_t>()));
}

}  // namespace
