// the reader's cursor, its end-of-data results, its bounds and the pooled readers.

#include "Bytes.h"
#include "serializer/Serialization.h"

#include <gtest/gtest.h>

namespace {

using namespace serialization;
using testbytes::Hex;

enum class Color : int32_t { Red = 1 };
// A one-byte enum with a signed type, used to check that the sign survives reading.
enum class Small : int8_t { A = 1 };

// Turns the hex text into bytes and runs the complete entry point, so the status and the consumed
// count are tested along with the value.
template <class T> ReadResult<T> Read(std::string_view hex) {
    const auto bytes = Hex(hex);
    return Deserializer::Deserialize<T>(bytes);
}

TEST(Reader, NullAndEmptyInputs) {
    auto zero = Read<std::optional<std::vector<int32_t>>>("00");
    // A null flag and an input without bytes both give NoRecord; neither counts as damage. In the
    // first case the flag byte itself has been consumed.
    EXPECT_EQ(zero.status, ReadStatus::NoRecord);
    EXPECT_EQ(zero.consumed, 1);
    EXPECT_EQ(Read<std::optional<std::u16string>>("").status, ReadStatus::NoRecord);
}

TEST(Reader, Strings) {
    // A string with count 0 is a real, empty value, in contrast to the single 00 on the next line,
    // which means null.
    EXPECT_EQ(Read<std::u16string>("01 00 00 00 00").value, u"");
    EXPECT_EQ(Read<std::optional<std::u16string>>("00").status, ReadStatus::NoRecord);
    // The count is in bytes, not characters. Three bytes hold one whole UTF-16 unit, 61 00, and a
    // left-over 62 that is dropped but still consumed: 1 + 4 + 3 = 8. The FF behind it stays
    // unread.
    auto odd = Read<std::u16string>("01 03 00 00 00 61 00 62 FF");
    ASSERT_TRUE(odd.Ok());
    EXPECT_EQ(odd.value, u"a");
    EXPECT_EQ(odd.consumed, 8);
    Reader r(Hex("01 05 00 00 00 61 00 62 00 63 07"));
    EXPECT_EQ(r.ReadString(), std::optional<std::u16string>(u"ab"));
    // The cursor moves by the declared 5 bytes and not by the 4 that made it into the text;
    // otherwise the following ReadByte would return 0x63 instead of 7.
    EXPECT_EQ(r.Position(), 10);
    EXPECT_EQ(r.ReadByte(), 7);
    // Unpaired surrogates pass through.
    EXPECT_EQ(Read<std::u16string>("01 02 00 00 00 00 D8").value, std::u16string(1, char16_t(0xD800)));
}

TEST(Reader, BoolsAndUnnamedEnums) {
    // Only the byte 1 reads as true; 2 gives false, unlike the usual rule that non-zero means
    // true.
    Reader r(Hex("02 01 00"));
    EXPECT_FALSE(r.ReadBool());
    EXPECT_TRUE(r.ReadBool());
    EXPECT_FALSE(r.ReadBool());
    // 0x63 is 99, which Color does not name. The number is kept, so code that switches on an enum
    // must expect unnamed values.
    EXPECT_EQ(int(Read<Color>("63 00 00 00").value), 99);
    EXPECT_EQ(int(Read<Small>("FF").value), -1);
    Reader e(Hex("FE"));
    // The result is widened with its sign: 0xFE is -2 as a signed byte and comes back as the
    // 64-bit pattern of -2, not as 254.
    EXPECT_EQ(e.ReadEnum(TypeCode::SByte), uint64_t(-2));
}

TEST(Reader, ListsAndMaps) {
    EXPECT_TRUE(Read<std::vector<int32_t>>("01 00 00 00 00").value.empty());
    EXPECT_EQ(Read<std::optional<std::vector<int32_t>>>("00").status, ReadStatus::NoRecord);
    auto map = Read<OrderedMap<int32_t, int32_t>>("01 03 00 00 00 09 00 00 00 01 00 00 00 02 00 00 00 02 00 00 00 05 00 00 00 03 00 00 00");
    ASSERT_TRUE(map.Ok());
    std::vector<int32_t> keys;
    for (const auto& [k, v] : map.value) keys.push_back(k);
    // The entries 9, 2, 5 keep the order of the data and are not sorted by key.
    EXPECT_EQ(keys, (std::vector<int32_t>{9, 2, 5}));
}

TEST(Reader, StackQueueSetAndTheCollectionEntryPoints) {
    // One input for several collections: flag, count 2, then 10 and 11. They share the layout, so
    // the entry point alone decides what is built.
    const auto bytes = Hex("01 02 00 00 00 0A 00 00 00 0B 00 00 00");
    auto stack = Deserializer::DeserializeStack<int32_t>(bytes);
    ASSERT_TRUE(stack.Ok());
    // The first element in the data becomes the top of the stack. Pushing the elements in reading
    // order would make 11 come out first.
    EXPECT_EQ(stack.value->Pop(), 10);
    EXPECT_EQ(stack.value->Pop(), 11);
    auto queue = Deserializer::DeserializeQueue<int32_t>(bytes);
    EXPECT_EQ(queue.value->front(), 10);
    auto set = Deserializer::DeserializeHashSet<int32_t>(bytes);
    EXPECT_EQ(set.value->size(), 2u);
    auto array = Deserializer::DeserializeArray<int32_t>(bytes);
    EXPECT_EQ(array.value->size(), 2u);
    auto list = Deserializer::DeserializeList<int32_t>(bytes);
    EXPECT_EQ((*list.value)[1], 11);
    auto dict = Deserializer::DeserializeDictionary<int32_t, int32_t>(Hex("01 01 00 00 00 0A 00 00 00 0B 00 00 00"));
    EXPECT_EQ(dict.value->at(10), 11);
    // A stack written and read keeps its order.
    Stack<int32_t> original;
    original.Push(1);
    original.Push(2);
    original.Push(3);
    // Works because the writer puts the top element first, matching the way the reader rebuilds
    // the stack. Changing one side alone would reverse it.
    auto back = Deserializer::DeserializeStack<int32_t>(Serializer::Serialize(original));
    EXPECT_EQ(back.value->ToArray(), original.ToArray());
}

TEST(Reader, ReadsAtTheEndGiveNeutralValuesAndMoveNothing) {
    Reader r(Hex("05"));
    EXPECT_EQ(r.ReadByte(), 5);
    EXPECT_EQ(r.ReadSByte(), 0);
    // With no byte left, a read returns zero, null or a default value, leaves the position at 1
    // and does not mark damage. This differs from a value that starts but is incomplete, tested
    // next.
    EXPECT_EQ(r.ReadInt32(), 0);
    EXPECT_EQ(r.ReadString(), std::nullopt);
    EXPECT_EQ(r.ReadList<int32_t>(), std::nullopt);
    EXPECT_EQ(r.ReadEnum<Color>(), Color{});
    EXPECT_EQ(r.ReadDateTime(), DateTime{});
    EXPECT_EQ(r.Position(), 1);
    EXPECT_FALSE(r.Damaged());
}

TEST(Reader, AValueCutShortIsDamageAndNothingBehindTheDataIsRead) {
    Reader r(Hex("01 02 03"));
    // Three bytes are left where four are needed. The result is 0, and the cursor goes to the end,
    // so later reads cannot take the leftover bytes for a new value.
    EXPECT_EQ(r.ReadInt32(), 0);
    EXPECT_TRUE(r.Damaged());
    EXPECT_TRUE(r.EndOfReader());
    EXPECT_NE(r.DamageReason().find("cut short"), std::string::npos);
    // Later reads report the end.
    EXPECT_EQ(r.ReadByte(), 0);
}

TEST(Reader, CountsAreBoundedByTheRemainingBytes) {
    struct Case { const char* hex; };
    // In order: a count of -1; two elements announced with 4 bytes left; a huge count with one
    // byte left; and a count field that is itself a byte short. The count has to be checked before
    // memory is reserved for it, since the third would ask for over two billion elements.
    for (const char* hex : {"01 FF FF FF FF", "01 02 00 00 00 01 00 00 00", "01 FF FF FF 7F 00", "01 00 00 00"}) {
        EXPECT_EQ(Read<std::vector<int32_t>>(hex).status, ReadStatus::Damaged) << hex;
        EXPECT_EQ(Read<std::vector<std::u16string>>(hex).status, ReadStatus::Damaged) << hex;
        EXPECT_EQ((Read<OrderedMap<int32_t, int32_t>>(hex).status), ReadStatus::Damaged) << hex;
        EXPECT_EQ(Read<Array<double>>(hex).status, ReadStatus::Damaged) << hex;
    }
    EXPECT_EQ(Read<std::u16string>("01 06 00 00 00 61 00").status, ReadStatus::Damaged);
    // FE FF FF FF is -2 as a signed length, so a check against the upper bound alone would not
    // catch it.
    EXPECT_EQ(Read<std::u16string>("01 FE FF FF FF").status, ReadStatus::Damaged);
    // Both entries use key 1, with the values 2 and 3. A repeated key makes the map damaged;
    // neither value wins silently.
    EXPECT_EQ((Read<OrderedMap<int32_t, int32_t>>("01 02 00 00 00 01 00 00 00 02 00 00 00 01 00 00 00 03 00 00 00").status),
              ReadStatus::Damaged);
    // An element that may be null keeps the documented null behaviour.
    auto nullable = Read<std::vector<std::optional<std::u16string>>>("01 02 00 00 00 00 07");
    ASSERT_TRUE(nullable.Ok());
    // The flag 07 of the second element reads as null just as 00 does, so two bytes give two null
    // elements.
    EXPECT_EQ(nullable.value, (std::vector<std::optional<std::u16string>>{std::nullopt, std::nullopt}));
}

TEST(Reader, EveryTruncationOfEveryVectorStaysInsideTheData) {
    std::vector<std::vector<uint8_t>> vectors{
        Serializer::Serialize(std::vector<std::u16string>{u"abc", u"", u"xyz"}),
        Serializer::Serialize(OrderedMap<int32_t, std::vector<int64_t>>{{1, {1, 2}}, {2, {}}}),
        Serializer::Serialize(Array<Decimal>{Decimal{1, 2, 3, 4}}),
        Serializer::Serialize(std::vector<Bool8>{true, false, true}),
    };
    // Every prefix is read as several types, so most readers meet data written for another type.
    // The status is not checked because it depends on the cut; what must hold is that nothing is
    // consumed beyond the prefix.
    for (const auto& full : vectors)
        for (size_t cut = 0; cut < full.size(); ++cut) {
            // A heap copy of exactly the prefix, so AddressSanitizer sees any read behind it.
            std::vector<uint8_t> prefix(full.begin(), full.begin() + long(cut));
            Reader r(prefix);
            (void)r.ReadList<std::u16string>();
            EXPECT_LE(r.Position(), r.Length());
            auto a = Deserializer::Deserialize<std::vector<std::u16string>>(prefix);
            auto b = Deserializer::Deserialize<OrderedMap<int32_t, std::vector<int64_t>>>(prefix);
            auto c = Deserializer::Deserialize<Array<Decimal>>(prefix);
            EXPECT_LE(a.consumed, int32_t(cut));
            EXPECT_LE(b.consumed, int32_t(cut));
            EXPECT_LE(c.consumed, int32_t(cut));
        }
}

TEST(Reader, PooledReadersKeepTheirBuffer) {
    ObjectPool<Reader>::Clear();
    std::vector<uint8_t> large(100000, 0);
    // Flag 1 followed by zeros is an empty list. The large input is there only to make the
    // reader's buffer grow, from 65535 to 131070.
    large[0] = 1;
    (void)Deserializer::Deserialize<std::optional<std::vector<uint8_t>>>(large);
    ASSERT_EQ(ObjectPool<Reader>::Count(), 1);
    // Does not take the reader out of the pool, so the pointer remains comparable after the next
    // call has borrowed and returned it.
    Reader* pooled = ObjectPool<Reader>::Peak();
    ASSERT_NE(pooled->Buffer(), nullptr);
    EXPECT_EQ(pooled->Buffer()->TotalLength, 2 * 65535);
    const auto small = Serializer::Serialize(std::vector<int32_t>{1, 2, 3});
    auto result = Deserializer::Deserialize<std::vector<int32_t>>(small);
    EXPECT_EQ(result.value, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(ObjectPool<Reader>::Peak(), pooled);
    // The small input reuses the grown buffer. The memory of the largest read thus stays with the
    // pooled reader.
    EXPECT_EQ(pooled->Buffer()->TotalLength, 2 * 65535);
}

TEST(Reader, AReadThatFindsNoRecordHandsItsReaderBackOnce) {
    ObjectPool<Reader>::Clear();
    const uint8_t zero[] = {0};
    (void)Deserializer::Deserialize<std::vector<int32_t>>(zero);
    // Returning the reader twice would leave 2 here, and two later calls could then share one
    // reader.
    EXPECT_EQ(ObjectPool<Reader>::Count(), 1);
    (void)Deserializer::Deserialize<std::vector<int32_t>>(zero);
    EXPECT_EQ(ObjectPool<Reader>::Count(), 1);
    // Takes the reader out and puts two distinct ones in, so the pool holds 2. The read that
    // follows borrows one and returns it, which must leave the count unchanged.
    auto second = ObjectPool<Reader>::Request();
    ObjectPool<Reader>::Return(std::make_unique<Reader>());
    ObjectPool<Reader>::Return(std::move(second));
    (void)Deserializer::Deserialize<std::vector<int32_t>>(zero);
    EXPECT_EQ(ObjectPool<Reader>::Count(), 2);
}

TEST(Reader, ByteBlocks) {
    Reader r(Hex("01 02 03"));
    EXPECT_EQ(r.ReadBytes(2), std::optional<std::vector<uint8_t>>({1, 2}));
    uint8_t out[4] = {};
    // One byte is left after ReadBytes, and four are asked for. The call reports failure and marks
    // the reader as damaged.
    EXPECT_FALSE(r.ReadToBuffer(out, 4));
    EXPECT_TRUE(r.Damaged());
}

}  // namespace
