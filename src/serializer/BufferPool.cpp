/*
 * Keeps returned byte arrays on one mutex-guarded stack and hands out the latest when it is long
 * enough; also rounds integers up to powers of two.
 */
#include "serializer/BufferPool.h"

#include <stdexcept>

namespace serialization {
namespace {

// Pool storage lives for the whole process (never destroyed), so objects that hand a buffer back
// while statics are being destroyed (pooled streams) find the pool still there.
std::mutex& Lock() {
    static auto* lock = new std::mutex;
    return *lock;
}
std::vector<std::vector<uint8_t>>& Stack() {
    static auto* stack = new std::vector<std::vector<uint8_t>>;
    return *stack;
}

}  // namespace

std::vector<uint8_t> BufferPool::RequestBuffer(int32_t size) {
    std::lock_guard lock(Lock());
    // Looks at the top array alone: with 100 bytes lying under 10, a request for 50 allocates. A
    // reused array keeps its old bytes and full length.
    if (!Stack().empty() && int32_t(Stack().back().size()) >= size) {
        std::vector<uint8_t> array = std::move(Stack().back());
        Stack().pop_back();
        return array;
    }
    return std::vector<uint8_t>(size_t(size));
}

std::vector<uint8_t> BufferPool::RequestBuffer(std::span<const uint8_t> src) {
    return RequestBuffer(int32_t(src.size()), src);
}

std::vector<uint8_t> BufferPool::RequestBuffer(int32_t len, std::span<const uint8_t> src) {
    std::vector<uint8_t> array = RequestBuffer(len);
    // A pooled array can be longer than len, so this cuts it to the exact length.
    array.resize(size_t(len));
    std::copy_n(src.begin(), std::min(size_t(len), src.size()), array.begin());
    return array;
}

void BufferPool::ReturnBuffer(std::vector<uint8_t> array) {
    std::lock_guard lock(Lock());
    Stack().push_back(std::move(array));
}

size_t BufferPool::Count() {
    std::lock_guard lock(Lock());
    return Stack().size();
}

void BufferPool::Clear() {
    std::lock_guard lock(Lock());
    Stack().clear();
}

int32_t PowerOf2::RoundUpToPowerOf2(int32_t n) {
    // 2^30 is the largest power of two an int32_t holds.
    if (n < 0 || n > (1 << 30)) throw std::out_of_range("n");
    if (n == 0) return 0;
    // For 5, p goes 1, 2, 4, 8; for 8 it also stops at 8.
    int32_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

}  // namespace serialization
