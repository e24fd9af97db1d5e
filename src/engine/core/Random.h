#pragma once
// Uniform random numbers. Every stream has its own generator, so a window's cosmetic draw never
// shifts a rule's; the host seeds them all, which lets a seed replay a game exactly.

#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(uint32_t seed = 5489u) : mEngine(seed) {}
    void Seed(uint32_t seed) { mEngine.seed(seed); }

    /// An integer from `min` inclusive to `max` exclusive; `min` when the range is empty.
    int Range(int min, int max) {
        if (max <= min) return min;
        const uint64_t span = uint64_t(int64_t(max) - int64_t(min));
        return int(int64_t(min) + int64_t(Below(span)));
    }
    /// A float from `min` to `max`, both inclusive.
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// A float from 0 to 1, both inclusive.
    float Value() { return float(double(mEngine()) / 4294967295.0); }
    uint32_t Next() { return mEngine(); }

private:
    uint64_t Below(uint64_t span) {
        // Rejection keeps every value equally likely, with the same results on every platform.
        const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
        uint64_t draw;
        do draw = mEngine();
        while (draw >= limit);
        return draw % span;
    }

    std::mt19937 mEngine;
};

enum class RandomStream { Engine, Board, Run, AI, Cosmetic, Count };

/// The process's streams; the host seeds them at boot.
class RandomStreams {
public:
    static Random& Get(RandomStream stream);
    /// Seeds every stream from one number, each differently.
    static void SeedAll(uint32_t seed);
};

}  // namespace eng
