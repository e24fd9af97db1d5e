#pragma once
// Reads sound recipes and scores from their JSON files (comments allowed). A fault is reported
// with the file, the item or piece, and where in it the fault lies; a broken item is left out
// and the items around it still load. The format is described in docs/content-authoring.md.

#include "engine/audio/Recipe.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class RecipeReader {
public:
    /// The items of one sound file, `fileName` naming it in errors.
    static std::vector<SoundRecipe> ParseSounds(std::string_view text, std::string_view fileName);
    /// A music piece called `name`; nothing when it is broken.
    static std::optional<Score> ParseScore(std::string_view text, std::string_view fileName, std::string name);
};

}  // namespace eng
