/*
 * Holds one generator per stream in a process-wide array that is created on first use and never
 * destroyed.
 */
#include "engine/core/Random.h"

#include <array>

namespace eng {
namespace {
std::array<Random, size_t(RandomStream::Count)>& Streams() {
    static auto* streams = new std::array<Random, size_t(RandomStream::Count)>;
    return *streams;
}
}  // namespace

Random& RandomStreams::Get(RandomStream stream) { return Streams()[size_t(stream)]; }

// The seed sequence is deterministic, so the same number gives every stream the same seed again.
void RandomStreams::SeedAll(uint32_t seed) {
    std::seed_seq sequence{seed};
    std::array<uint32_t, size_t(RandomStream::Count)> seeds;
    sequence.generate(seeds.begin(), seeds.end());
    for (size_t i = 0; i < seeds.size(); ++i) Streams()[i].Seed(seeds[i]);
}

}  // namespace eng
