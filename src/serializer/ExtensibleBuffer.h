/*
 * Wraps malloc and realloc in an owning, non-copyable block that the writing and range methods
 * enlarge on demand through EnsureCapacity and Extend. Growth may move the block, so a pointer or
 * span taken earlier must not be used after a call that can grow it.
 */
#pragma once
// ExtensibleBuffer<T>: a growable block of native memory holding fixed-width elements.
// Growth is linear, in steps of the size given at construction, and it never shrinks. It keeps no
// count of the elements in use: its users keep their own. Element access is unchecked.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

namespace serialization {

template <class T>
class ExtensibleBuffer {
    // Elements are moved as raw bytes by realloc and memcpy, and no constructor or destructor runs
    // for them.
    static_assert(std::is_trivially_copyable_v<T>, "an extensible buffer holds fixed-width values");

public:
    static constexpr int32_t DefaultBufferSize = 128;

    ExtensibleBuffer() : ExtensibleBuffer(DefaultBufferSize) {}
    explicit ExtensibleBuffer(int32_t size)
        : ExpandSize(size), TotalLength(size), sizeOfT(uint8_t(sizeof(T))) {
        // The memory is not cleared: an element has no defined value until it is written.
        Data = static_cast<T*>(std::malloc(size_t(TotalLength) * sizeOfT));
        if (!Data) throw std::bad_alloc();
    }
    ~ExtensibleBuffer() { std::free(Data); }
    ExtensibleBuffer(const ExtensibleBuffer&) = delete;
    ExtensibleBuffer& operator=(const ExtensibleBuffer&) = delete;

    T operator[](int32_t index) const { return Data[index]; }
    void Set(int32_t index, T value) {
        EnsureCapacity(index);
        Data[index] = value;
    }

    /// After it, index < TotalLength.
    void EnsureCapacity(int32_t index) {
        if (index < TotalLength) return;
        // Counted in 64 bits so that the steps cannot overflow while searching. With a step of
        // 128, index 300 takes 128 to 256 and then 384.
        int64_t grown = TotalLength;
        while (index >= grown) grown += ExpandSize;
        TotalLength = int32_t(grown);
        Extend();
    }
    // Resizes the block to TotalLength, which EnsureCapacity sets beforehand; existing elements
    // keep their values.
    void Extend() {
        T* block = static_cast<T*>(std::realloc(Data, size_t(TotalLength) * sizeOfT));
        if (!block) throw std::bad_alloc();
        Data = block;
    }

    std::span<T> AsSpan(int32_t startIndex, int32_t length) {
        // Passes the index just past the range, so a range ending exactly at the capacity also
        // adds a step: AsSpan(0, 128) on 128 elements grows to 256.
        EnsureCapacity(startIndex + length);
        return std::span<T>(Data + startIndex, size_t(length));
    }
    operator std::span<T>() { return AsSpan(0, TotalLength); }

    void CopyFrom(const T* src, int32_t srcIndex, int32_t dstIndex, int32_t length) {
        EnsureCapacity(dstIndex + length);
        // The length test keeps memcpy away from the null source that the span overload passes for
        // an empty span.
        if (length > 0) std::memcpy(Data + dstIndex, src + srcIndex, size_t(length) * sizeOfT);
    }
    void CopyFrom(std::span<const T> src, int32_t srcIndex, int32_t dstIndex, int32_t length) {
        CopyFrom(src.empty() ? nullptr : src.data(), srcIndex, dstIndex, length);
    }
    // Can grow the block even though it only reads, hence not const.
    void CopyTo(T* dst, int32_t srcIndex, int32_t length) {
        EnsureCapacity(srcIndex + length);
        if (length > 0) std::memcpy(dst, Data + srcIndex, size_t(length) * sizeOfT);
    }
    void CopyTo(std::span<T> dst, int32_t srcIndex, int32_t length) { CopyTo(dst.data(), srcIndex, length); }
    std::vector<T> ToArray(int32_t startIndex, int32_t length) {
        std::vector<T> out(static_cast<size_t>(length));
        CopyTo(out.data(), startIndex, length);
        return out;
    }

    T* Data = nullptr;
    const int32_t ExpandSize;
    int32_t TotalLength;
    const uint8_t sizeOfT;
};

}  // namespace serialization
