#pragma once
// Reader: a cursor over a private copy of the input. It is bounded: every read
// checks what remains, never looks behind the data, and never allocates for a count the remaining
// bytes cannot hold. A read at the end returns the neutral value of its kind and moves nothing; a
// value cut in the middle, a negative or impossible count, a duplicate key or a bad presence byte
// on a member that may not be null is damage: the first reason is kept, the position goes to the
// end, and every later read reports the end.

#include "serializer/Containers.h"
#include "serializer/ExtensibleBuffer.h"
#include "serializer/Primitives.h"

#include <any>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace serialization {

struct TypeInfo;

/// What a whole read came to.
enum class ReadStatus {
    Ok,        // a value was read (members cut at a member boundary keep their defaults)
    NoRecord,  // the input was empty or did not start with the presence byte 01
    Damaged,   // the input cannot be the bytes of such a value; see the reason
};

const char* ToString(ReadStatus status);

class Reader {
public:
    static constexpr int32_t BufferBlockSize = 65535;

    /// An empty reader without a buffer.
    Reader() = default;
    explicit Reader(std::span<const uint8_t> data) { Init(data); }
    Reader(const uint8_t* data, int32_t outputLength) { Init(std::span(data, size_t(outputLength))); }

    /// Copies the bytes to the front of the reader's buffer (taking one from the pool, or making
    /// one of 65535 bytes, when it has none), and starts at position 0.
    void Init(std::span<const uint8_t> data);

    bool EndOfReader() const { return position >= _length; }
    /// The next byte without consuming it; -1 at the end.
    int PeekByte() const { return position < _length ? data[position] : -1; }
    int32_t Position() const { return position; }
    int32_t Length() const { return _length; }
    int32_t Remaining() const { return _length - position; }
    const ExtensibleBuffer<uint8_t>* Buffer() const { return buffer.get(); }

    bool Damaged() const { return damaged; }
    const std::string& DamageReason() const { return damageReason; }
    int32_t DamagePosition() const { return damagePosition; }
    /// Marks the input as damaged (the first reason is kept) and moves to the end.
    void Fail(std::string reason);
    /// Position from which an element, key or value must start; past the end is damage.
    bool NeedElement(const char* what);

    // Fixed-width reads: at the end the neutral value, unchanged position; cut short: damage.
    uint8_t ReadByte() { return ReadFixed<uint8_t>(); }
    int8_t ReadSByte() { return ReadFixed<int8_t>(); }
    bool ReadBool() { return ReadFixed<uint8_t>() == 1; }
    char16_t ReadChar() { return ReadFixed<char16_t>(); }
    int16_t ReadInt16() { return ReadFixed<int16_t>(); }
    uint16_t ReadUInt16() { return ReadFixed<uint16_t>(); }
    int32_t ReadInt32() { return ReadFixed<int32_t>(); }
    int32_t ReadLength() { return ReadFixed<int32_t>(); }
    uint32_t ReadUInt32() { return ReadFixed<uint32_t>(); }
    float ReadSingle() { return ReadFixed<float>(); }
    float ReadFloat() { return ReadFixed<float>(); }
    int64_t ReadInt64() { return ReadFixed<int64_t>(); }
    uint64_t ReadUInt64() { return ReadFixed<uint64_t>(); }
    double ReadDouble() { return ReadFixed<double>(); }
    DateTime ReadDateTime() { return DateTime{ReadFixed<uint64_t>()}; }
    Decimal ReadDecimal() { return ReadFixed<Decimal>(); }

    /// The value in the next `len` bytes (len = sizeof(T) for every caller). Not for bool:
    /// a byte is never copied into a bool (ReadBool tests for 1).
    template <class T>
    T Read(int32_t len = int32_t(sizeof(T))) {
        static_assert(std::is_trivially_copyable_v<T> && !std::is_same_v<T, bool>);
        T value{};
        if (EndOfReader()) return value;
        if (len < 0 || len > Remaining() || len > int32_t(sizeof(T))) {
            Fail("a fixed-width value is cut short by the end of the data");
            return value;
        }
        std::memcpy(&value, data + position, size_t(len));
        position += len;
        return value;
    }
    /// Reads a fixed-width field in place (the generated codecs' raw read).
    template <class T> void ReadRaw(T& field) {
        if constexpr (std::is_same_v<T, bool>) field = ReadBool();
        else if constexpr (std::is_same_v<T, Bool8>) field = Bool8(ReadBool());
        else field = Read<T>();
    }

    /// `len` bytes copied from the position; none at the end; damage when fewer remain.
    std::optional<std::vector<uint8_t>> ReadBytes(int32_t len);
    /// Copies `len` bytes to `ptr`; false (and damage) when fewer remain.
    bool ReadToBuffer(void* ptr, int32_t len);

    /// Null at the end or for a presence byte other than 1; "" for a count of 0; else count / 2
    /// units and the position moves by count. A negative count or one past the end is damage.
    std::optional<std::u16string> ReadString();
    /// The same for a string that may not be null: a bad presence byte is damage.
    void ReadString(std::u16string& out);

    /// The enumeration step: at the end 0; else the underlying width, sign-extended.
    uint64_t ReadEnum(TypeCode code);
    template <Enumeration E> void ReadEnum(E& val) {
        if (EndOfReader()) return;
        val = static_cast<E>(Read<std::underlying_type_t<E>>());
    }
    template <Enumeration E> E ReadEnum() {
        E val{};
        ReadEnum(val);
        return val;
    }

    /// A count read after a presence byte: negative, or more elements than the remaining bytes
    /// can hold at `minElementSize` each, is damage (returns -1).
    int32_t ReadCount(int32_t minElementSize, const char* what);

    // Typed collection reads with the declared element types (defined in Codec.h). Each gives
    // none at the end or for a presence byte other than 1.
    template <class T> std::optional<Array<T>> ReadArray();
    template <class T> std::optional<std::vector<T>> ReadList();
    template <class T> std::optional<HashSet<T>> ReadHashSet();
    template <class T> std::optional<Queue<T>> ReadQueue();
    template <class T> std::optional<Stack<T>> ReadStack();
    template <class K, class V> std::optional<OrderedMap<K, V>> ReadDictionary();
    template <class T> T ReadCommonVal();

    /// The untyped core read of a declared type (Serializer.cpp).
    std::any ReadCommonVal(const TypeInfo& type);

private:
    template <class T> T ReadFixed() { return Read<T>(); }

    std::unique_ptr<ExtensibleBuffer<uint8_t>> buffer;
    const uint8_t* data = nullptr;
    int32_t position = 0;
    int32_t _length = 0;
    bool damaged = false;
    int32_t damagePosition = -1;
    std::string damageReason;
};

}  // namespace serialization
