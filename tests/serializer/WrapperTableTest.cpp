// all 45 primitive wrappers in one parameterised table (value, array and list of the
// fifteen kinds): size == bytes written == bytes read, the read gives back the value, the null
// form where the kind has one, and the same bytes as the typed path. Then the Part's examples.

#include "Bytes.h"
#include "serializer/Serialization.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace serialization;
using testbytes::Hex;
using testbytes::ToHex;

// Holds one wrapper's case with its type erased, so a single test body can run for each kind. The
// value travels in a std::any, and equal is the one member that still knows the concrete type.
struct Row {
    std::string wrapper;
    std::any value;                                   // a plain value of the wrapper's type
    std::function<bool(const std::any&, const std::any&)> equal;
    // Computed once, when the row is built, and used as the reference the boxed write must match
    // byte for byte.
    std::vector<uint8_t> typedBytes;                  // the typed path's bytes for the same value
    // Chooses the last part of SizeWriteAndReadAgree: true expects an empty any to become the
    // single byte 0, false expects the write to throw.
    bool nullable;
};

template <class T> bool BitEqual(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        using U = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
        return std::bit_cast<U>(a) == std::bit_cast<U>(b);
    } else {
        return a == b;
    }
}

// Recurses into sequences so that float elements also end in BitEqual. The sizes are compared
// first, which keeps b[i] in range in the loop.
template <class T> bool Same(const T& a, const T& b) {
    if constexpr (is_sequence_v<T>) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    } else {
        return BitEqual(a, b);
    }
}

// Builds a row from one value: a copy goes into the any, and the typed Serialize of the same value
// supplies the reference bytes. The lambda captures nothing but has T fixed in it, and any_cast
// demands exactly T, so a wrapper that hands back a different type throws instead of comparing
// equal.
template <class T> Row MakeRow(std::string wrapper, T value, bool nullable) {
    return Row{std::move(wrapper), std::any(value),
               [](const std::any& a, const std::any& b) { return Same(std::any_cast<const T&>(a), std::any_cast<const T&>(b)); },
               Serializer::Serialize(value), nullable};
}

// Adds the value, array and list rows of one kind, in that order. The samples must not be empty,
// because front() is read without a check. The plain value row uses just the first sample, so the
// most telling value belongs in front; the other two rows carry the whole set.
template <class E> void AddKind(std::vector<Row>& rows, const std::string& name, std::vector<E> samples) {
    const std::string plain = name == "Bool" ? "Bool" : name;
    rows.push_back(MakeRow<E>(plain + "Wrapper", samples.front(), false));
    rows.push_back(MakeRow(plain + "ArrWrapper", Array<E>(samples), true));
    rows.push_back(MakeRow(plain + "ListWrapper", samples, true));
}

// Thirteen AddKind calls give 39 rows, and String and Bool add three each by hand, which makes 45.
// A new kind changes this count and with it the range the suite is instantiated over.
std::vector<Row> Rows() {
    std::vector<Row> rows;
    AddKind<uint8_t>(rows, "Byte", {0xFF, 0, 7});
    AddKind<int8_t>(rows, "SByte", {-1, 127, -128});
    AddKind<int16_t>(rows, "Short", {-2, 32767});
    AddKind<uint16_t>(rows, "UShort", {65535, 1});
    AddKind<int32_t>(rows, "Int", {-2, 1, 2, 3});
    AddKind<uint32_t>(rows, "UInt", {0xFFFFFFFFu, 9});
    AddKind<int64_t>(rows, "Long", {std::numeric_limits<int64_t>::min(), 5});
    AddKind<uint64_t>(rows, "ULong", {~0ull, 6});
    // A quiet NaN with payload bits 0x12345. Code that replaced it with the default NaN would
    // still produce a NaN but fail the bit comparison.
    const float nanPayload = std::bit_cast<float>(0x7FC12345u);
    AddKind<float>(rows, "Float", {nanPayload, -0.0f, 1.5f});
    const double nanPayload64 = std::bit_cast<double>(0x7FF8000000012345ull);
    AddKind<double>(rows, "Double", {nanPayload64, -0.0, 3.25});
    AddKind<Decimal>(rows, "Decimal", {Decimal{0x801C0000u, 1, 2, 3}, Decimal{0x80000000u, 0, 0, 0}, Decimal{0x00050000u, 0, 12345, 0}});
    // Written by hand because a plain string has a null form, which AddKind would mark false. The
    // array and list also need null elements beside empty ones, to show the two stay apart.
    rows.push_back(MakeRow<std::u16string>("StringWrapper", u"h\u00E9llo", true));
    rows.push_back(MakeRow("StringArrWrapper", Array<NullableString>{NullableString(u"a"), std::nullopt, NullableString(u"")}, true));
    rows.push_back(MakeRow("StringListWrapper", std::vector<NullableString>{std::nullopt, NullableString(u"")}, true));
    AddKind<char16_t>(rows, "Char", {u'\u4E2D', u'a'});
    // AddKind uses one element type for its three rows, but here the single value is bool while
    // the sequences hold Bool8. std::vector<bool> packs its elements into bits and would not offer
    // one byte per element.
    rows.push_back(MakeRow<bool>("BoolWrapper", true, false));
    rows.push_back(MakeRow("BoolArrWrapper", Array<Bool8>{true, false, true}, true));
    rows.push_back(MakeRow("BoolListWrapper", std::vector<Bool8>{false, true}, true));
    // The second argument runs through 0 to 3, the values that fit in the top two bits of the
    // eight bytes; the writer tests show FromTicks(1, 3) ending in C0. The array and list rows
    // carry these four, the value row just the first.
    AddKind<DateTime>(rows, "DateTime", {DateTime::FromTicks(637000000000000000, 0), DateTime::FromTicks(1, 1),
                                         DateTime::FromTicks(2, 2), DateTime::FromTicks(3, 3)});
    return rows;
}

// The parameter is an index into Rows(), not a row, so each case rebuilds the table and picks its
// own entry.
class WrapperTable : public ::testing::TestWithParam<size_t> {};

// With three wrappers per kind a position is 3 * kind + form: Int is the fifth kind, so its list
// is 4 * 3 + 2 = 14, and String is the twelfth, so its value is 11 * 3 = 33.
TEST(Wrappers, FortyFiveInTheOrderOfRegistration) {
    const auto& all = WrapperManifest::BuiltIn();
    // Stops here on a wrong count, since the fixed indexes below could otherwise run past the end.
    ASSERT_EQ(all.size(), 45u);
    EXPECT_EQ(all.front()->Name(), "ByteWrapper");
    EXPECT_EQ(all[14]->Name(), "IntListWrapper");
    EXPECT_EQ(all[33]->Name(), "StringWrapper");
    EXPECT_EQ(all.back()->Name(), "DateTimeListWrapper");
    EXPECT_EQ(Rows().size(), 45u);
}

// Takes one row through its wrapper's boxed calls, then through the untyped entry points, then
// through the null case and a value of the wrong type.
TEST_P(WrapperTable, SizeWriteAndReadAgree) {
    const Row row = Rows()[GetParam()];
    IPeltoWrapper* wrapper = nullptr;
    // Finds the wrapper by name, so this test does not depend on the order of Rows(). A name with
    // no match leaves the pointer null and the assertion below ends the case before it is used.
    for (IPeltoWrapper* w : WrapperManifest::BuiltIn())
        if (w->Name() == row.wrapper) wrapper = w;
    ASSERT_NE(wrapper, nullptr) << row.wrapper;
    EXPECT_EQ(WrapperManifest::TryGetWrapper(wrapper->Type()), wrapper);

    const int32_t size = wrapper->GetSizeBoxed(row.value);
    // The buffer is exactly as long as the reported size: a longer write has no room, and a
    // shorter one shows up in Position.
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    Writer w(bytes);
    wrapper->SerializeBoxed(row.value, w);
    EXPECT_EQ(w.Position, size) << row.wrapper;
    EXPECT_EQ(bytes, row.typedBytes) << row.wrapper;
    Reader r(bytes);
    const std::any back = wrapper->DeserializeBoxed(r);
    EXPECT_EQ(r.Position(), size) << row.wrapper;
    EXPECT_FALSE(r.Damaged()) << row.wrapper;
    ASSERT_TRUE(back.has_value()) << row.wrapper;
    EXPECT_TRUE(row.equal(back, row.value)) << row.wrapper;
    // The untyped entry points give the same bytes and value.
    EXPECT_EQ(Serializer::Serialize(row.value), bytes) << row.wrapper;
    auto untyped = Deserializer::Deserialize(wrapper->Type(), bytes);
    ASSERT_TRUE(untyped.value.has_value()) << row.wrapper;
    EXPECT_TRUE(row.equal(untyped.value, row.value)) << row.wrapper;

    if (row.nullable) {
        EXPECT_EQ(wrapper->GetSizeBoxed(std::any()), 1);
        // Filled with 0xEE so that the 0 expected afterwards can come only from the write.
        std::vector<uint8_t> one(1, 0xEE);
        Writer nw(one);
        wrapper->SerializeBoxed(std::any(), nw);
        EXPECT_EQ(one[0], 0);
        Reader nr(one);
        EXPECT_FALSE(wrapper->DeserializeBoxed(nr).has_value());
        EXPECT_EQ(nr.Position(), 1);
    } else {
        // Eight bytes are too few for a Decimal, but the expectation names NullReferenceError, so
        // running out of room would not count as a pass.
        std::vector<uint8_t> one(8);
        Writer nw(one);
        EXPECT_THROW(wrapper->SerializeBoxed(std::any(), nw), NullReferenceError) << row.wrapper;
        // At the end of the data a value reads as zero and consumes nothing.
        Reader end(std::span<const uint8_t>{});
        const std::any zero = wrapper->DeserializeBoxed(end);
        EXPECT_TRUE(zero.has_value());
        EXPECT_EQ(end.Position(), 0);
    }
    // No row holds a std::string (the string kind uses UTF-16), so each wrapper must refuse this
    // value by its type.
    std::vector<uint8_t> any(64);
    Writer cw(any);
    EXPECT_THROW(wrapper->SerializeBoxed(std::any(std::string("other")), cw), InvalidCastError) << row.wrapper;
}

// The range is half open, giving indexes 0 to 44, and must match Rows().size(), because operator[]
// does not check. The wrapper names become test names, so they have to stay unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(All45, WrapperTable, ::testing::Range<size_t>(0, 45),
                         [](const auto& info) { return Rows()[info.param].wrapper; });

TEST(Wrappers, ExamplesOfPart6105) {
    // The static_cast is not checked at run time. It holds only while the wrapper found under a
    // type derives from PeltoWrapperBase of the type named here.
    auto& intWrapper = static_cast<PeltoWrapperBase<int32_t>&>(*WrapperManifest::TryGetWrapper(TypeOf<int32_t>()));
    EXPECT_EQ(intWrapper.GetSize(5), 4);
    auto& boolWrapper = static_cast<PeltoWrapperBase<bool>&>(*WrapperManifest::TryGetWrapper(TypeOf<bool>()));
    // A byte of 2 reads as false, unlike the C++ conversion where any non-zero value is true.
    Reader two(Hex("02"));
    EXPECT_FALSE(boolWrapper.Deserialize(two));
    // An empty list takes five bytes, the marker 01 and a four-byte count of 0, while a null one
    // takes a single byte.
    EXPECT_EQ(ToHex(Serializer::Serialize(std::optional<std::vector<int32_t>>(std::vector<int32_t>{}))), "01 00 00 00 00");
    EXPECT_EQ(Serializer::GetSize(std::optional<std::vector<int32_t>>()), 1);
    EXPECT_EQ(Serializer::Serialize(Array<int32_t>{1, 2, 3}), Serializer::Serialize(std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(ToHex(Serializer::Serialize(std::vector<int32_t>{1, 2, 3})), ToHex(Hex("01 03 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00")));
    EXPECT_EQ(Serializer::GetSize(std::u16string()), 5);
    EXPECT_EQ(Serializer::GetSize(NullableString()), 1);
    const std::vector<NullableString> list{std::nullopt, NullableString(u"")};
    // 1 marker + 4 count + 1 for the null string + 5 for the empty string = 11.
    EXPECT_EQ(Serializer::GetSize(list), 11);
    EXPECT_EQ(ToHex(Serializer::Serialize(list)), ToHex(Hex("01 02 00 00 00 00 01 00 00 00 00")));
    // Looked up under std::u16string, yet its values are NullableString, so the cast must name the
    // nullable type.
    auto& stringWrapper = static_cast<PeltoWrapperBase<NullableString>&>(*WrapperManifest::TryGetWrapper(TypeOf<std::u16string>()));
    // The string's length counts bytes, not characters. Five bytes hold two whole characters, and
    // the odd last byte is consumed without giving one: 1 + 4 + 5 = 10.
    Reader five(Hex("01 05 00 00 00 61 00 62 00 63"));
    EXPECT_EQ(stringWrapper.Deserialize(five), NullableString(u"ab"));
    EXPECT_EQ(five.Position(), 10);
    // An array and a list of the same kind read each other's bytes.
    auto asList = Deserializer::DeserializeList<int32_t>(Serializer::Serialize(Array<int32_t>{4, 5}));
    EXPECT_EQ(*asList.value, (std::vector<int32_t>{4, 5}));
    // The bool block read normalises every byte.
    auto bools = Deserializer::Deserialize<Array<Bool8>>(Hex("01 03 00 00 00 01 02 00"));
    EXPECT_EQ(bools.value, (Array<Bool8>{true, false, false}));
    // Reads the stored byte itself: the input 02 must have become 0, not been kept behind a value
    // that merely compares as false.
    EXPECT_EQ(bools.value[1].value, 0);
}

}  // namespace
