// the writer's bytes and its bounds.

#include "Bytes.h"
#include "serializer/Serialization.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace serialization;
using testbytes::Hex;
using testbytes::ToHex;

// Signed and one byte wide, so -1 must come out as a single FF without widening.
enum class Tiny : int8_t { Minus = -1 };
// Eight different bytes, so a wrong width or a wrong byte order shows in the output.
enum class Huge : uint64_t { Big = 0x0102030405060708ull };

// Runs one write on a fresh buffer and returns the hex of what lies before Position. The 0xEE
// filler makes a byte that was skipped but counted visible. The write must fit in size bytes, or
// the writer throws.
std::string Written(auto&& write, size_t size = 64) {
    std::vector<uint8_t> buffer(size, 0xEE);
    Writer w(buffer);
    write(w);
    buffer.resize(size_t(w.Position));
    return ToHex(buffer);
}

// Position is an index into the whole buffer, not a count from the starting offset, so one byte
// written at 7 leaves it at 8.
TEST(Writer, TrueAtPositionSeven) {
    std::vector<uint8_t> buffer(10, 0);
    Writer w(buffer, 7);
    w.Write(true);
    EXPECT_EQ(buffer[7], 1);
    EXPECT_EQ(w.Position, 8);
}

TEST(Writer, FixedKinds) {
    // Values go out with the low byte first: -2 is 0xFFFFFFFE and becomes FE FF FF FF.
    EXPECT_EQ(Written([](Writer& w) { w.Write(int32_t(-2)); }), "FE FF FF FF");
    EXPECT_EQ(Written([](Writer& w) { w.Write(uint16_t(0x1234)); }), "34 12");
    EXPECT_EQ(Written([](Writer& w) { w.Write(char16_t(u'a')); }), "61 00");
    EXPECT_EQ(Written([](Writer& w) { w.Write(int64_t(-1)); }), "FF FF FF FF FF FF FF FF");
    EXPECT_EQ(Written([](Writer& w) { w.Write(1.0f); }), "00 00 80 3F");
    // The literal is a double, so eight bytes are written, and the sign bit lands in the last one
    // as 80.
    EXPECT_EQ(Written([](Writer& w) { w.Write(-0.0); }), "00 00 00 00 00 00 00 80");
    EXPECT_EQ(Written([](Writer& w) { w.Write(Decimal{0x80020000u, 1, 2, 3}); }),
              ToHex(Hex("00 00 02 80 01 00 00 00 02 00 00 00 03 00 00 00")));
    // The ticks fill the low bits and the second argument the top two: 3 shifted left by 62 gives
    // C0 in the last byte.
    EXPECT_EQ(Written([](Writer& w) { w.Write(DateTime::FromTicks(1, 3)); }), "01 00 00 00 00 00 00 C0");
}

// A string is a marker (00 for null, 01 for present), a four-byte length in bytes, then its UTF-16
// units. One character therefore has length 2, and five have length 0A.
TEST(Writer, Strings) {
    EXPECT_EQ(Written([](Writer& w) { w.Write(std::optional<std::u16string>()); }), "00");
    EXPECT_EQ(Written([](Writer& w) { w.Write(std::u16string()); }), "01 00 00 00 00");
    EXPECT_EQ(Written([](Writer& w) { w.Write(std::u16string(u"\u4E2D")); }), "01 02 00 00 00 2D 4E");
    // Nine bytes and more go as one block: the same bytes.
    EXPECT_EQ(Written([](Writer& w) { w.Write(std::u16string(u"abcde")); }), "01 0A 00 00 00 61 00 62 00 63 00 64 00 65 00");
}

TEST(Writer, SpanWrite) {
    const int32_t values[] = {1, 2};
    EXPECT_EQ(Written([&](Writer& w) { w.WriteSpan<int32_t>(values); }), ToHex(Hex("01 02 00 00 00 01 00 00 00 02 00 00 00")));
    // Null is stated by the second argument. An empty span alone cannot express it, as the last
    // check here shows.
    EXPECT_EQ(Written([](Writer& w) { w.WriteSpan<int32_t>({}, true); }), "00");
    // An empty span of a real array (even one whose data() is null) is not null.
    std::vector<int32_t> empty;
    EXPECT_EQ(Written([&](Writer& w) { w.WriteSpan<int32_t>(empty); }), "01 00 00 00 00");
}

TEST(Writer, EnumsAtTheirUnderlyingWidth) {
    EXPECT_EQ(Written([](Writer& w) { w.WriteEnum(Tiny::Minus); }), "FF");
    EXPECT_EQ(Written([](Writer& w) { w.WriteEnum(Huge::Big); }), "08 07 06 05 04 03 02 01");
    // Here the type code sets the width and the number is passed separately: UInt16 takes two
    // bytes, so 0xABCD becomes CD AB.
    EXPECT_EQ(Written([](Writer& w) { w.WriteEnum(TypeCode::UInt16, 0xABCD); }), "CD AB");
    // String is not an integer type, so nothing is written, Position stays put and no exception is
    // raised.
    EXPECT_EQ(Written([](Writer& w) { w.WriteEnum(TypeCode::String, 5); }), "");
    // Done before the std::any overload is used, where the enum's type is known only at run time.
    Register<Tiny>();
    EXPECT_EQ(Written([](Writer& w) { w.WriteEnum(std::any(Tiny::Minus)); }), "FF");
}

// Two bytes are left after position 4, and the int32 needs four. Neither may be touched and
// Position must not move, so the room has to be checked before the first store.
TEST(Writer, AWriteThatDoesNotFitStoresNothing) {
    std::vector<uint8_t> buffer(6, 0xAA);
    Writer w(buffer, 4);
    EXPECT_THROW(w.Write(int32_t(0x01020304)), std::out_of_range);
    EXPECT_EQ(buffer[4], 0xAA);
    EXPECT_EQ(buffer[5], 0xAA);
    EXPECT_EQ(w.Position, 4);
    // This string needs 1 + 4 + 6 = 11 bytes. Its marker alone would fit, so an unchanged
    // buffer[4] shows that the whole length was checked first.
    EXPECT_THROW(w.Write(std::u16string(u"abc")), std::out_of_range);
    EXPECT_EQ(buffer[4], 0xAA);
}

// Elements are written one after another with no type tag: 7 as four bytes, the empty any as a
// lone 00, then the string with its own marker and length.
TEST(Writer, UntypedCollectionsWriteNullElementsAs00) {
    std::vector<std::any> list{std::any(int32_t(7)), std::any(), std::any(std::u16string(u"a"))};
    EXPECT_EQ(Written([&](Writer& w) { w.WriteUntypedList(list); }),
              ToHex(Hex("01 03 00 00 00 07 00 00 00 00 01 02 00 00 00 61 00")));
    EXPECT_EQ(Written([](Writer& w) { w.WriteUntypedList(std::nullopt); }), "00");
    Array<std::any> array{std::any(uint8_t(9))};
    EXPECT_EQ(Written([&](Writer& w) { w.WriteUntypedArray(array); }), "01 01 00 00 00 09");
    std::vector<std::pair<std::any, std::any>> dict{{std::any(int32_t(1)), std::any()}};
    // One pair: the count 1, the key 1 as four bytes, then 00 for the null value.
    EXPECT_EQ(Written([&](Writer& w) { w.WriteUntypedDictionary(dict); }), "01 01 00 00 00 01 00 00 00 00");
}

TEST(Writer, TypedCollectionWrites) {
    std::vector<std::optional<std::u16string>> strings{std::nullopt, u""};
    EXPECT_EQ(Written([&](Writer& w) { w.Write(strings); }), ToHex(Hex("01 02 00 00 00 00 01 00 00 00 00")));
    OrderedMap<int32_t, std::optional<std::vector<int32_t>>> map;
    map[3] = std::nullopt;
    // A null value inside the map keeps its key: 3 is written in full and followed by a single 00.
    EXPECT_EQ(Written([&](Writer& w) { w.Write(map); }), "01 01 00 00 00 03 00 00 00 00");
    Stack<int32_t> stack;
    stack.Push(1);
    stack.Push(2);
    // A stack is written from the top down, so the last value pushed, 2, comes first.
    EXPECT_EQ(Written([&](Writer& w) { w.Write(stack); }), ToHex(Hex("01 02 00 00 00 02 00 00 00 01 00 00 00")));
    Queue<int8_t> queue{1, 2};
    // A queue is written from its front. The count stays four bytes wide even though each element
    // takes one.
    EXPECT_EQ(Written([&](Writer& w) { w.Write(queue); }), "01 02 00 00 00 01 02");
}

}  // namespace
