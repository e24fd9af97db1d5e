#pragma once
// Turns recipes into samples. Rendering is a pure function of the recipe and a seed (noise draws
// from its own generator, never from the game's random streams), so the same recipe always gives
// the same samples.

#include "engine/audio/Clip.h"
#include "engine/audio/Recipe.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {

class Synth {
public:
    static constexpr double MaxItemSeconds = 12;
    static constexpr double MaxMusicSeconds = 300;

    /// A seed for the noise of a named recipe's `index`-th part.
    static uint32_t Seed(std::string_view name, uint32_t index);

    /// One variant of a sound item, its echo's tail included.
    static std::vector<float> RenderPatch(const Patch& patch, uint32_t seed);
    /// An instrument playing one note of `midi` pitch held for `gateSeconds`, its release after.
    static std::vector<float> RenderNote(const Patch& instrument, double midi, double gateSeconds, double velocity,
                                         uint32_t seed);
    /// Adds an echo in place; the buffer grows by the echo's tail.
    static void ApplyEcho(std::vector<float>& samples, const Echo& echo);
    /// Takes out any offset from zero (a high-pass far below hearing), as the last step of a mix.
    static void BlockDc(std::vector<float>& samples);
    /// How long a patch's layers sound, echo excluded.
    static double PatchSeconds(const Patch& patch);

    /// Scales samples so their peak sits at `levelDb` dBFS and rounds them to a clip. Trailing
    /// silence is dropped unless the clip must keep its length (a loop). Nothing when silent.
    static std::optional<Clip> ToClip(const std::vector<float>& samples, double levelDb, bool keepLength = false);
};

}  // namespace eng
