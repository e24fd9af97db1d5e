#include "shell/core/RandomManager.h"

namespace game {

int RandomManager::SeedFromTicks(int64_t ticks) {
    const auto bits = uint64_t(ticks);
    return int(uint32_t(bits) ^ uint32_t(bits >> 32));
}

void RandomManager::NewTargetRandom() {
    const int64_t ticks = eng::Engine::Running() ? eng::Engine::Instance().GetHost().LocalTicks() : 0;
    mTargetRandomSeed = SeedFromTicks(ticks);
    mTargetRandom.Seed(uint32_t(mTargetRandomSeed));
    mSeeded = true;
}

eng::Random& RandomManager::TargetRandom() {
    // A draw before any battle has started gets a generator of its own rather than none.
    if (!mSeeded) NewTargetRandom();
    return mTargetRandom;
}

}  // namespace game
