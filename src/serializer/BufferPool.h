#pragma once
// Pools of plain arrays, beside ObjectPool: BufferPool, a locked stack of byte
// arrays, and ArrayPool<T>, a locked map from length to a stack of arrays of exactly that length.
// Nothing in the game calls them; the compression utilities and the stream writers use them.

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <vector>

namespace serialization {

class BufferPool {
public:
    /// The top array when it is at least `size` long, else a new array of `size` bytes.
    static std::vector<uint8_t> RequestBuffer(int32_t size);
    /// An array of the source's length holding a copy of it.
    static std::vector<uint8_t> RequestBuffer(std::span<const uint8_t> src);
    /// An array of `len` bytes holding the first min(len, source length) bytes of the source.
    static std::vector<uint8_t> RequestBuffer(int32_t len, std::span<const uint8_t> src);
    static void ReturnBuffer(std::vector<uint8_t> array);
    static size_t Count();
    static void Clear();
};

template <class T>
class ArrayPool {
public:
    static std::vector<T> Request(int32_t size) {
        std::lock_guard lock(Lock());
        auto it = Pools().find(size);
        if (it != Pools().end() && !it->second.empty()) {
            std::vector<T> array = std::move(it->second.back());
            it->second.pop_back();
            return array;
        }
        return std::vector<T>(size_t(size));
    }
    static void Return(int32_t size, std::vector<T> array) {
        std::lock_guard lock(Lock());
        Pools()[size].push_back(std::move(array));
    }
    static void Return(std::vector<T> array) {
        const int32_t size = int32_t(array.size());
        Return(size, std::move(array));
    }
    static size_t Count(int32_t size) {
        std::lock_guard lock(Lock());
        auto it = Pools().find(size);
        return it == Pools().end() ? 0 : it->second.size();
    }

private:
    // Never destroyed: see BufferPool.
    static std::map<int32_t, std::vector<std::vector<T>>>& Pools() {
        static auto* pools = new std::map<int32_t, std::vector<std::vector<T>>>;
        return *pools;
    }
    static std::mutex& Lock() {
        static auto* lock = new std::mutex;
        return *lock;
    }
};

/// Powers of two.
struct PowerOf2 {
    static constexpr bool IsPowerOf2(int64_t n) { return (n & (n - 1)) == 0; }
    /// The position of the highest set bit of a positive n (0 for 1).
    static constexpr int32_t GetPower(int64_t n) {
        int32_t power = -1;
        while (n > 0) { n >>= 1; ++power; }
        return power;
    }
    /// The smallest power of two not below n (0 for 0); n above 2^30 or negative fails.
    static int32_t RoundUpToPowerOf2(int32_t n);
};

}  // namespace serialization
