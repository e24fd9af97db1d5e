/*
 * Hands out byte blocks, counts, strings and enumeration values from a private copy of the input,
 * moving one shared position forward. Init fills that copy and resets the state. The
 * variable-length reads test what remains before they allocate or copy. A failed test goes through
 * Fail, which jumps to the end, so the reads that follow find nothing left.
 */
#include "serializer/Reader.h"

#include "serializer/ObjectPool.h"

#include <stdexcept>

namespace serialization {

const char* ToString(ReadStatus status) {
    switch (status) {
        case ReadStatus::Ok: return "ok";
        case ReadStatus::NoRecord: return "no record";
        case ReadStatus::Damaged: return "damaged";
    }
    return "?";
}

// Also clears the damage state, because a Reader taken from the pool still carries that of its
// last input.
void Reader::Init(std::span<const uint8_t> input) {
    if (input.size() > size_t(INT32_MAX) - BufferBlockSize) throw std::length_error("input too large for a reader");
    if (!buffer) {
        ExtensibleBuffer<uint8_t>* pooled = ObjectPool<ExtensibleBuffer<uint8_t>>::Peak();
        if (pooled && pooled->ExpandSize == BufferBlockSize) buffer = ObjectPool<ExtensibleBuffer<uint8_t>>::Request();
        else buffer = std::make_unique<ExtensibleBuffer<uint8_t>>(BufferBlockSize);
    }
    buffer->CopyFrom(input, 0, 0, int32_t(input.size()));
    data = buffer->Data;
    position = 0;
    _length = int32_t(input.size());
    damaged = false;
    damagePosition = -1;
    damageReason.clear();
}

// The position is saved before the jump to the end. A caller that has already consumed a count
// reports the place after it: a negative count at offset 1 gives damagePosition 5.
void Reader::Fail(std::string reason) {
    if (!damaged) {
        damaged = true;
        damagePosition = position;
        damageReason = std::move(reason);
    }
    position = _length;
}

bool Reader::NeedElement(const char* what) {
    if (!EndOfReader()) return true;
    if (!damaged) Fail(std::string(what) + " starts past the end of the data");
    return false;
}

std::optional<std::vector<uint8_t>> Reader::ReadBytes(int32_t len) {
    if (EndOfReader()) return std::nullopt;
    if (len < 0 || len > Remaining()) {
        Fail("a byte block runs past the end of the data");
        return std::nullopt;
    }
    std::vector<uint8_t> out(data + position, data + position + len);
    position += len;
    return out;
}

// Unlike in ReadBytes, a read at the end is damage here, unless len is 0, which succeeds without
// touching ptr.
bool Reader::ReadToBuffer(void* ptr, int32_t len) {
    if (len < 0 || len > Remaining()) {
        Fail("a byte block runs past the end of the data");
        return false;
    }
    if (len > 0) std::memcpy(ptr, data + position, size_t(len));
    position += len;
    return true;
}

int32_t Reader::ReadCount(int32_t minElementSize, const char* what) {
    if (Remaining() < 4) {
        Fail(std::string("the count of ") + what + " is cut short by the end of the data");
        return -1;
    }
    const int32_t count = ReadInt32();
    if (count < 0) {
        Fail(std::string("negative count ") + std::to_string(count) + " of " + what);
        return -1;
    }
    // Multiplied in 64 bits, since a count of 0x40000000 at 4 bytes each would wrap to 0 in 32.
    // With 10 bytes left and 4 per element, 2 passes and 3 is damage.
    if (int64_t(count) * minElementSize > int64_t(Remaining())) {
        Fail(std::string("count ") + std::to_string(count) + " of " + what + " needs more bytes than remain");
        return -1;
    }
    return count;
}

std::optional<std::u16string> Reader::ReadString() {
    if (EndOfReader()) return std::nullopt;
    if (ReadByte() != 1) return std::nullopt;
    std::u16string out;
    ReadString(out);
    if (damaged) return std::nullopt;
    return out;
}

void Reader::ReadString(std::u16string& out) {
    out.clear();
    if (Remaining() < 4) {
        Fail("the byte count of a string is cut short by the end of the data");
        return;
    }
    const int32_t count = ReadInt32();
    if (count < 0) {
        Fail("negative byte count " + std::to_string(count) + " of a string");
        return;
    }
    if (count > Remaining()) {
        Fail("byte count " + std::to_string(count) + " of a string runs past the end of the data");
        return;
    }
    // An odd count loses its last byte but still skips it: 5 gives 2 units and moves the position
    // by 5.
    out.resize(size_t(count / 2));
    if (!out.empty()) std::memcpy(out.data(), data + position, out.size() * 2);
    position += count;
}

// Signed widths go through int64_t to extend the sign: the byte FF becomes -1 for SByte but 255
// for Byte. Any other code gives 0 and consumes nothing.
uint64_t Reader::ReadEnum(TypeCode code) {
    if (EndOfReader()) return 0;
    switch (code) {
        case TypeCode::SByte: return uint64_t(int64_t(Read<int8_t>()));
        case TypeCode::Byte: return Read<uint8_t>();
        case TypeCode::Int16: return uint64_t(int64_t(Read<int16_t>()));
        case TypeCode::UInt16: return Read<uint16_t>();
        case TypeCode::Int32: return uint64_t(int64_t(Read<int32_t>()));
        case TypeCode::UInt32: return Read<uint32_t>();
        case TypeCode::Int64: return uint64_t(Read<int64_t>());
        case TypeCode::UInt64: return Read<uint64_t>();
        default: return 0;
    }
}

}  // namespace serialization
