#pragma once
// Writes clips as WAV files, for listening to recipes and checking them with other tools.

#include "engine/audio/Clip.h"

#include <filesystem>

namespace eng {

class Wav {
public:
    /// Writes a mono 16-bit file; false, with the reason logged, when it cannot.
    static bool Write(const std::filesystem::path& file, const Clip& clip);
};

}  // namespace eng
