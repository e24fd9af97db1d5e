#pragma once
// The battle's own random generator. It is seeded from the local clock at every battle start and
// never saved, so a battle continued after a restart draws differently; the card shuffles of a
// battle draw from it and from nothing else.

#include "engine/core/Random.h"
#include "shell/core/Singleton.h"
#include "shell/core/Utility.h"

namespace game {

class RandomManager : public Singleton<RandomManager> {
public:
    /// Replaces the battle generator with one seeded from the host's local time.
    void NewTargetRandom();

    /// The battle generator's next integer from `min` inclusive to `max` exclusive.
    int TargetRange(int min, int max) { return TargetRandom().Range(min, max); }

    /// Shuffles in place with the battle generator, the same two passes as Utility::Shuffle.
    template <std::ranges::random_access_range R>
    void ShuffleCard(R&& list) {
        Utility::Shuffle(list, TargetRandom());
    }

    int TargetRandomSeed() const { return mTargetRandomSeed; }

    /// The seed the local time `ticks` gives: its low and high 32-bit halves combined by XOR.
    static int SeedFromTicks(int64_t ticks);

private:
    eng::Random& TargetRandom();

    int mTargetRandomSeed = 0;
    bool mSeeded = false;
    eng::Random mTargetRandom;
};

}  // namespace game
