#pragma once
// The serializer's entry points. The typed ones are what the game uses:
// Serializer::Serialize<T> runs the size pass, allocates the output once at that size and runs the
// write pass; Deserializer::Deserialize<T> reads with a pooled reader and reports how the read
// went instead of throwing. The untyped ones take a std::any and a TypeInfo.

#include "serializer/Codec.h"
#include "serializer/ObjectPool.h"
#include "serializer/TypeInfo.h"

#include <any>
#include <span>
#include <string>
#include <vector>

namespace serialization {

template <class T>
struct ReadResult {
    ReadStatus status = ReadStatus::NoRecord;
    T value{};
    std::string reason;         // why the input is damaged, or why there is no record
    int32_t position = -1;      // where the damage was found
    int32_t consumed = 0;       // bytes read

    bool Ok() const { return status == ReadStatus::Ok; }
};

class Serializer {
public:
    /// Both passes; the bytes of the value with declared type T.
    template <class T>
    static std::vector<uint8_t> Serialize(const T& value) {
        const int32_t size = SizeOf(value);
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        if (size == 0) return bytes;
        Writer writer(bytes);
        WriteValue(writer, value);
        if (writer.Position != size) throw std::logic_error("the size pass and the write pass disagree");
        return bytes;
    }
    /// The write pass only, from position 0; returns the end position.
    template <class T>
    static int32_t Serialize(std::span<uint8_t> buffer, const T& value) {
        Writer writer(buffer);
        WriteValue(writer, value);
        return writer.Position;
    }
    template <class T> static int32_t GetSize(const T& value) { return SizeOf(value); }

    // Untyped: the value's own type decides (an empty any is null and writes 00).
    static std::vector<uint8_t> Serialize(const std::any& value);
    static int32_t Serialize(std::span<uint8_t> buffer, const std::any& value);
    /// The untyped size pass with a declared type.
    static int32_t GetSize(const TypeInfo& type, const std::any& value);
    /// The core write pass of one value with a declared type; returns the new position.
    static int32_t Serialize(const TypeInfo& type, const std::any& value, std::span<uint8_t> buffer, int32_t pos);
};

class Deserializer {
public:
    /// Reads a T from the whole input. A record, string or collection that is not there (empty
    /// input, or a first byte other than 01) gives NoRecord; bounded-read failures give Damaged
    /// with the reason. Trailing bytes are ignored.
    template <class T>
    static ReadResult<T> Deserialize(std::span<const uint8_t> data) {
        static_assert(std::is_default_constructible_v<T>, "No parameterless constructor defined for the type: it cannot be read");
        PooledObject<Reader> reader;
        reader->Init(data);
        return Deserialize<T>(*reader);
    }
    /// The same with a reader the caller owns (already initialised).
    template <class T>
    static ReadResult<T> Deserialize(Reader& r) {
        ReadResult<T> result;
        if constexpr (detail::HasPresence<T>()) {
            if (r.EndOfReader()) {
                result.reason = "the data is empty";
                return result;
            }
            if (r.PeekByte() != 1) {
                result.reason = "the first byte is " + std::to_string(r.PeekByte()) + ", not 01";
                r.ReadByte();
                result.consumed = r.Position();
                return result;
            }
        }
        ReadValue(r, result.value);
        result.consumed = r.Position();
        if (r.Damaged()) {
            result.status = ReadStatus::Damaged;
            result.reason = r.DamageReason();
            result.position = r.DamagePosition();
        } else {
            result.status = ReadStatus::Ok;
        }
        return result;
    }

    template <class T> static ReadResult<std::optional<Array<T>>> DeserializeArray(std::span<const uint8_t> d) {
        return Deserialize<std::optional<Array<T>>>(d);
    }
    template <class T> static ReadResult<std::optional<std::vector<T>>> DeserializeList(std::span<const uint8_t> d) {
        return Deserialize<std::optional<std::vector<T>>>(d);
    }
    template <class T> static ReadResult<std::optional<HashSet<T>>> DeserializeHashSet(std::span<const uint8_t> d) {
        return Deserialize<std::optional<HashSet<T>>>(d);
    }
    template <class T> static ReadResult<std::optional<Queue<T>>> DeserializeQueue(std::span<const uint8_t> d) {
        return Deserialize<std::optional<Queue<T>>>(d);
    }
    template <class T> static ReadResult<std::optional<Stack<T>>> DeserializeStack(std::span<const uint8_t> d) {
        return Deserialize<std::optional<Stack<T>>>(d);
    }
    template <class K, class V>
    static ReadResult<std::optional<OrderedMap<K, V>>> DeserializeDictionary(std::span<const uint8_t> d) {
        return Deserialize<std::optional<OrderedMap<K, V>>>(d);
    }

    /// The untyped core read of a declared type: array, list and map kinds, then a registered
    /// wrapper, then an enumeration, then a generated helper, then a record.
    static ReadResult<std::any> Deserialize(const TypeInfo& type, std::span<const uint8_t> data);
    static std::any DeserializeCore(const TypeInfo& type, Reader& reader);
};

}  // namespace serialization
