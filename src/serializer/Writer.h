#pragma once
// Writer: stores the bytes of the format into a span its caller owns, at a position
// that moves forward with each write. It never grows or owns memory. Every write first checks that
// all its bytes fit; one that does not throws std::out_of_range and stores nothing.

#include "serializer/Containers.h"
#include "serializer/Primitives.h"

#include <any>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace serialization {

struct TypeInfo;

class Writer {
public:
    explicit Writer(std::span<uint8_t> buffer, int32_t position = 0) : buffer(buffer), Position(position) {}

    // Fixed-size writes, little-endian, each advancing Position by the width.
    void Write(bool value) { WriteByte(value ? 1 : 0); }
    void Write(Bool8 value) { WriteByte(value ? 1 : 0); }
    void Write(uint8_t value) { WriteRaw(value); }
    void Write(int8_t value) { WriteRaw(value); }
    void Write(char16_t value) { WriteRaw(value); }
    void Write(int16_t value) { WriteRaw(value); }
    void Write(uint16_t value) { WriteRaw(value); }
    void Write(int32_t value) { WriteRaw(value); }
    void Write(uint32_t value) { WriteRaw(value); }
    void Write(int64_t value) { WriteRaw(value); }
    void Write(uint64_t value) { WriteRaw(value); }
    void Write(float value) { WriteRaw(value); }
    void Write(double value) { WriteRaw(value); }
    void Write(const Decimal& value) { WriteRaw(value); }  // flags, hi, lo, mid: the memory order
    void Write(DateTime value) { WriteRaw(value.raw); }

    /// The raw bytes of a fixed-width value with an explicit width (the generated codecs' write).
    template <class T>
    void WriteRaw(const T& value, int32_t len = int32_t(sizeof(T))) {
        static_assert(std::is_trivially_copyable_v<T>);
        Ensure(len);
        std::memcpy(buffer.data() + Position, &value, size_t(len));
        Position += len;
    }
    /// `len` bytes copied from `src`.
    void Write(const void* src, int32_t len) {
        Ensure(len);
        Copy(buffer.data() + Position, static_cast<const uint8_t*>(src), len);
        Position += len;
    }

    // Strings: null 00; empty 01 00 00 00 00; else 01, byte count, the UTF-16 units.
    void Write(const std::optional<std::u16string>& value) {
        if (!value) WriteNull();
        else Write(std::u16string_view(*value));
    }
    void Write(const std::u16string& value) { Write(std::u16string_view(value)); }
    void Write(std::u16string_view value) {
        const int64_t bytes = int64_t(value.size()) * 2;
        if (bytes > INT32_MAX - 5) throw std::out_of_range("string too long for the format");
        Ensure(5 + int32_t(bytes));
        WriteHead(int32_t(bytes));
        Copy(buffer.data() + Position, reinterpret_cast<const uint8_t*>(value.data()), int32_t(bytes));
        Position += int32_t(bytes);
    }

    /// The span write of a fixed-size primitive kind: 01, count, the elements as one block.
    /// `isNull` stands for a span made from no array (00); an empty span of a real array is
    /// 01 00 00 00 00. Nullness is never inferred from data() == nullptr.
    template <Primitive E>
    void WriteSpan(std::span<const E> values, bool isNull = false) {
        if (isNull) { WriteNull(); return; }
        constexpr int32_t width = PrimitiveTraits<E>::width;
        const int64_t bytes = int64_t(values.size()) * width;
        if (bytes > INT32_MAX - 5) throw std::out_of_range("collection too long for the format");
        Ensure(5 + int32_t(bytes));
        WriteHead(int32_t(values.size()));
        if constexpr (std::is_same_v<E, bool>) {
            for (bool b : values) buffer[size_t(Position++)] = b ? 1 : 0;
        } else if constexpr (std::is_same_v<E, Bool8>) {
            for (Bool8 b : values) buffer[size_t(Position++)] = b ? 1 : 0;
        } else {
            Copy(buffer.data() + Position, reinterpret_cast<const uint8_t*>(values.data()), int32_t(bytes));
            Position += int32_t(bytes);
        }
    }

    /// An enumeration at the width of its underlying type, no presence byte.
    template <Enumeration E>
    void WriteEnum(E value) {
        WriteRaw(static_cast<std::underlying_type_t<E>>(value));
    }
    /// The untyped form: the value's type code decides the width; other codes write nothing.
    void WriteEnum(TypeCode code, uint64_t value);

    void WriteNull() { WriteByte(0); }
    void WritePresence() { WriteByte(1); }
    /// 01 and the int32 count of a collection or the byte count of a string.
    void WriteHead(int32_t count) {
        Ensure(5);
        buffer[size_t(Position)] = 1;
        std::memcpy(buffer.data() + Position + 1, &count, 4);
        Position += 5;
    }

    // Collection writes (element by element through the typed core with the declared types);
    // defined in Codec.h.
    template <class T> void Write(const std::vector<T>& list);
    template <class T> void Write(const std::optional<std::vector<T>>& list);
    template <class T> void Write(const Array<T>& array);
    template <class T> void Write(const std::optional<Array<T>>& array);
    template <class T> void Write(const HashSet<T>& set);
    template <class T> void Write(const Queue<T>& queue);
    template <class T> void Write(const Stack<T>& stack);
    template <class K, class V> void Write(const OrderedMap<K, V>& map);
    template <class K, class V> void Write(const std::optional<OrderedMap<K, V>>& map);
    /// The typed core write of one value with its declared type.
    template <class T> void WriteCommonVal(const T& value);

    // Untyped writes (Serializer.cpp): elements go through the core with their own types.
    void WriteCommonVal(const TypeInfo& type, const std::any& value);
    void WriteUntypedArray(const std::optional<Array<std::any>>& array);
    void WriteUntypedList(const std::optional<std::vector<std::any>>& list);
    void WriteUntypedDictionary(const std::optional<std::vector<std::pair<std::any, std::any>>>& dictionary);
    /// The untyped enumeration write: the type code of the value's own type decides the width.
    void WriteEnum(const std::any& value);

    int32_t Remaining() const { return int32_t(buffer.size()) - Position; }
    std::span<uint8_t> Buffer() const { return buffer; }

private:
    void Ensure(int32_t len) const {
        if (len < 0 || Position < 0 || int64_t(Position) + len > int64_t(buffer.size()))
            throw std::out_of_range("the write does not fit the buffer");
    }
    void WriteByte(uint8_t value) {
        Ensure(1);
        buffer[size_t(Position++)] = value;
    }
    /// Fewer than 9 bytes one at a time, more as one block: the same bytes either way.
    static void Copy(uint8_t* dst, const uint8_t* src, int32_t len) {
        if (len < 9) for (int32_t i = 0; i < len; ++i) dst[i] = src[i];
        else std::memcpy(dst, src, size_t(len));
    }

    std::span<uint8_t> buffer;

public:
    /// Index of the next byte to write.
    int32_t Position;
};

}  // namespace serialization
