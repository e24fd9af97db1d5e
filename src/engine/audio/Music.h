#pragma once
// Plays a score through its instruments into one buffer. A looping piece folds the tails of its
// last notes (releases, echoes) back onto its start, so the loop joins without a seam.

#include "engine/audio/Recipe.h"

#include <vector>

namespace eng {

class Music {
public:
    /// The piece's samples; a looping piece is exactly its longest track long.
    static std::vector<float> Render(const Score& score);
};

}  // namespace eng
