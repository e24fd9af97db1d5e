#pragma once
// The fixed-size kinds of the save format: their C++ types, byte widths and the
// integer type codes that decide an enumeration's width. Knows no game.

#include <bit>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

namespace serialization {

static_assert(std::endian::native == std::endian::little,
              "the format is little-endian and the codecs copy values as they lie in memory");
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);

/// A 128-bit decimal kept as its four raw words, in the order they are stored: flags, hi, lo, mid.
/// The magnitude is hi:mid:lo, flags carries the scale (bits 16-23) and the sign (bit 31).
/// No arithmetic and no normalising: the bits go out as they came in.
struct Decimal {
    uint32_t flags = 0;
    uint32_t hi = 0;
    uint32_t lo = 0;
    uint32_t mid = 0;

    constexpr int Scale() const { return int((flags >> 16) & 0xFF); }
    constexpr bool Negative() const { return (flags & 0x80000000u) != 0; }
    friend constexpr bool operator==(const Decimal&, const Decimal&) = default;
};
static_assert(sizeof(Decimal) == 16);

/// The raw 64-bit date word: 100-ns ticks since 0001-01-01 in bits 0-61, the kind in bits 62-63
/// (0 unspecified, 1 UTC, 2 local, 3 local in an ambiguous hour). Kept raw.
struct DateTime {
    uint64_t raw = 0;

    static constexpr uint64_t TicksMask = 0x3FFFFFFFFFFFFFFFull;
    static constexpr int64_t UnixEpochTicks = 621355968000000000;
    static constexpr DateTime FromTicks(int64_t ticks, unsigned kind = 0) {
        return DateTime{(uint64_t(ticks) & TicksMask) | (uint64_t(kind & 3u) << 62)};
    }
    constexpr int64_t Ticks() const { return int64_t(raw & TicksMask); }
    constexpr unsigned Kind() const { return unsigned(raw >> 62); }
    friend constexpr bool operator==(const DateTime&, const DateTime&) = default;
};
static_assert(sizeof(DateTime) == 8);

/// A bool that lives in collections as one byte (std::vector<bool> packs bits and cannot be
/// copied as a block). Reads true only for the byte 1.
struct Bool8 {
    uint8_t value = 0;
    constexpr Bool8() = default;
    constexpr Bool8(bool b) : value(b ? 1 : 0) {}  // NOLINT: implicit on purpose
    constexpr operator bool() const { return value == 1; }
    friend constexpr bool operator==(Bool8 a, Bool8 b) { return bool(a) == bool(b); }
};
static_assert(sizeof(Bool8) == 1);

/// Integer type codes. An enumeration has the code of its underlying type.
enum class TypeCode : int32_t {
    Empty = 0, Object = 1, Boolean = 3, Char = 4, SByte = 5, Byte = 6, Int16 = 7, UInt16 = 8,
    Int32 = 9, UInt32 = 10, Int64 = 11, UInt64 = 12, Single = 13, Double = 14, Decimal = 15,
    DateTime = 16, String = 18,
};

/// The fourteen fixed-size primitive kinds (plus Bool8, the bool of collections).
template <class T> struct PrimitiveTraits { static constexpr bool value = false; };

#define SERIALIZATION_PRIMITIVE(T, CODE, NAME)                                   \
    template <> struct PrimitiveTraits<T> {                                      \
        static constexpr bool value = true;                                      \
        static constexpr int32_t width = int32_t(sizeof(T));                     \
        static constexpr TypeCode code = TypeCode::CODE;                         \
        static constexpr std::string_view name = NAME;                           \
    };
SERIALIZATION_PRIMITIVE(bool, Boolean, "bool")
SERIALIZATION_PRIMITIVE(Bool8, Boolean, "serialization::Bool8")
SERIALIZATION_PRIMITIVE(uint8_t, Byte, "uint8_t")
SERIALIZATION_PRIMITIVE(int8_t, SByte, "int8_t")
SERIALIZATION_PRIMITIVE(char16_t, Char, "char16_t")
SERIALIZATION_PRIMITIVE(int16_t, Int16, "int16_t")
SERIALIZATION_PRIMITIVE(uint16_t, UInt16, "uint16_t")
SERIALIZATION_PRIMITIVE(int32_t, Int32, "int32_t")
SERIALIZATION_PRIMITIVE(uint32_t, UInt32, "uint32_t")
SERIALIZATION_PRIMITIVE(int64_t, Int64, "int64_t")
SERIALIZATION_PRIMITIVE(uint64_t, UInt64, "uint64_t")
SERIALIZATION_PRIMITIVE(float, Single, "float")
SERIALIZATION_PRIMITIVE(double, Double, "double")
SERIALIZATION_PRIMITIVE(Decimal, Decimal, "serialization::Decimal")
SERIALIZATION_PRIMITIVE(DateTime, DateTime, "serialization::DateTime")
#undef SERIALIZATION_PRIMITIVE

template <class T> inline constexpr bool is_primitive_v = PrimitiveTraits<std::remove_cv_t<T>>::value;

template <class T> concept Primitive = is_primitive_v<T>;

/// Enumerations whose underlying type the format can write (every integer width).
template <class T> concept Enumeration = std::is_enum_v<T>;

template <Enumeration E> constexpr TypeCode EnumTypeCode() {
    return PrimitiveTraits<std::underlying_type_t<E>>::code;
}

}  // namespace serialization
