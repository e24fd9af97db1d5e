#pragma once
// The small shared managers of the serializer package: ConstMgr, the constants and
// cached type handles; StringMgr, a string splitter; Logger, the package's log wrapper (the
// serializer knows no engine: the game points Logger's sink at its own log); and Hash.

#include "serializer/Containers.h"
#include "serializer/TypeInfo.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace serialization {

struct ConstMgr {
    /// The empty byte array that stands for "no existing instance" in nested reads.
    static const std::vector<uint8_t>& Null();
    /// The empty argument list used to construct lists.
    static const std::vector<std::any>& EmptyParam();

    static const TypeInfo& ObjectType();
    static const TypeInfo& ByteType() { return TypeOf<uint8_t>(); }
    static const TypeInfo& SByteType() { return TypeOf<int8_t>(); }
    static const TypeInfo& ShortType() { return TypeOf<int16_t>(); }
    static const TypeInfo& UShortType() { return TypeOf<uint16_t>(); }
    static const TypeInfo& IntType() { return TypeOf<int32_t>(); }
    static const TypeInfo& UIntType() { return TypeOf<uint32_t>(); }
    static const TypeInfo& LongType() { return TypeOf<int64_t>(); }
    static const TypeInfo& ULongType() { return TypeOf<uint64_t>(); }
    static const TypeInfo& StringType() { return TypeOf<std::u16string>(); }
    static const TypeInfo& BoolType() { return TypeOf<bool>(); }
    static const TypeInfo& DecimalType() { return TypeOf<Decimal>(); }
    static const TypeInfo& DoubleType() { return TypeOf<double>(); }
    static const TypeInfo& FloatType() { return TypeOf<float>(); }
    static const TypeInfo& CharType() { return TypeOf<char16_t>(); }
    static const TypeInfo& DateTimeType() { return TypeOf<DateTime>(); }
    static const TypeInfo& ByteArrType() { return TypeOf<Array<uint8_t>>(); }
    static const TypeInfo& ByteListType() { return TypeOf<std::vector<uint8_t>>(); }
    /// The open generic definitions: C++ templates are no types, so their kinds stand for them.
    static constexpr TypeKind ListDefType = TypeKind::List;
    static constexpr TypeKind DictDefType = TypeKind::Map;
    static constexpr TypeKind NullableDefType = TypeKind::Nullable;

    static constexpr uint8_t SizeOfUInt = 4, SizeOfInt = 4, SizeOfUShort = 2, SizeOfShort = 2, SizeOfULong = 8,
                             SizeOfLong = 8, SizeOfDecimal = 16;

    /// The application's data folder (the code generator writes under it); "." until set.
    static const std::string& AssetPath();
    static void SetAssetPath(std::string path);

    /// Reads true always; assigning it has no effect.
    static bool EnableNativeDeflate() { return true; }
    static void SetEnableNativeDeflate(bool) {}
};

struct StringMgr {
    /// The pieces of `str` between occurrences of `separator`; empty pieces stay; an empty text
    /// gives no pieces at all.
    static std::vector<std::u16string> Split(std::u16string_view str, char16_t separator);
};

class Logger {
public:
    enum class Level { Debug, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    /// Where the lines go; standard error until set.
    static void SetSink(Sink sink);

    static void D(std::string_view msg) { Write(Level::Debug, msg); }
    static void W(std::string_view msg) { Write(Level::Warning, msg); }
    static void E(std::string_view msg) { Write(Level::Error, msg); }
    static void D(std::string_view tag, std::string_view msg) { Write(Level::Debug, Tagged(tag, msg)); }
    static void W(std::string_view tag, std::string_view msg) { Write(Level::Warning, Tagged(tag, msg)); }
    static void E(std::string_view tag, std::string_view msg) { Write(Level::Error, Tagged(tag, msg)); }
    /// Do nothing (the tagged form formats its text and drops it).
    static void LA(std::string_view) {}
    static void LA(std::string_view tag, std::string_view msg) { (void)Tagged(tag, msg); }
    static void Assert(bool) {}

    /// "[{0}] {1}"
    static std::string Tagged(std::string_view tag, std::string_view msg);

private:
    static void Write(Level level, std::string_view text);
};

struct Hash {
    /// h = 1315423911; for each unit c: h ^= (h >> 2 arithmetic) + (h << 5) + c, wrapping.
    static int32_t GetStringHashCode(std::u16string_view text);
    /// A 32-bit identity of the type within the process; never stored.
    static int32_t GetTypeHashCode(const TypeInfo& type);
};

/// UTF-16 to UTF-8 and back, for display and tools (unpaired surrogates become U+FFFD).
std::string ToUtf8(std::u16string_view text);
std::u16string ToUtf16(std::string_view text);

}  // namespace serialization
