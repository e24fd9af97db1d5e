#pragma once
// Stateless helpers shared across the game: the in-place shuffle, chance rolls, the short number
// text of the HUD, filling description formats, and a few random shapes.
//
// The shuffle is two passes of: for i from the last position down to 1, swap element i with an
// element j drawn from [0, i). j never equals i, so every pass moves every element, and a list
// of two always comes back as it was. The rules depend on exactly these draws.

#include "engine/core/Random.h"
#include "engine/scene/Math.h"

#include <initializer_list>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

/// Anything with `int Range(int min, int max)` drawing from min inclusive to max exclusive.
template <class G>
concept IntGenerator = requires(G& generator) {
    { generator.Range(0, 1) } -> std::convertible_to<int>;
};

class Utility {
public:
    static constexpr int ShufflePasses = 2;
    /// ValueStringFormat fills at most this many values; with more it leaves the format alone.
    static constexpr size_t MaxFormatValues = 6;

    /// The engine's own uniform generator, which nothing seeds but the host at boot.
    static eng::Random& EngineRandom() { return eng::RandomStreams::Get(eng::RandomStream::Engine); }

    template <std::ranges::random_access_range R, IntGenerator G>
    static void Shuffle(R&& list, G& generator) {
        const auto count = int(std::ranges::size(list));
        if (count < 2) return;
        auto first = std::ranges::begin(list);
        for (int pass = 0; pass < ShufflePasses; ++pass)
            for (int i = count - 1; i >= 1; --i) {
                const int j = generator.Range(0, i);
                using std::swap;
                swap(first[i], first[j]);
            }
    }
    template <std::ranges::random_access_range R>
    static void Shuffle(R&& list) {
        Shuffle(list, EngineRandom());
    }

    /// True with a chance of `nProbility` in `nRange`.
    static bool ProbilityHappen(int nProbility, int nRange) { return EngineRandom().Range(0, nRange) < nProbility; }

    /// Below 1000 as it is; then whole thousands with "K", whole millions with "B", and "NaN"
    /// from a thousand million on.
    static std::string NumberFormat(int nNumber);

    /// The format with {0} … {5} filled; with no values or more than six, the format unchanged.
    static std::string ValueStringFormat(std::string_view rFormat, std::span<const int> rValue);
    static std::string ValueStringFormat(std::string_view rFormat, std::initializer_list<int> rValue) {
        return ValueStringFormat(rFormat, std::span<const int>(rValue.begin(), rValue.size()));
    }

    /// "3|12|7" as {3, 12, 7}; empty text gives an empty list, and a piece that is no number is
    /// logged as an error and left out.
    static std::vector<int> StringIntArray2IntList(std::string_view rString);

    /// Two of red, green and blue at their bounds 0.325 and 1 and one between, in shuffled places.
    static eng::Color RandomColor();
    /// A uniform point inside the unit circle.
    static eng::Vec2 RandomVector2();
};

}  // namespace game
