/*
 * Turns numbers into short display text, fills formats with integers, parses number lists and
 * draws random colours and points. The text functions work from their arguments alone, while the
 * random ones draw from the shared EngineRandom, so each call advances that generator for its
 * other users too.
 */
#include "shell/core/Utility.h"

#include "engine/core/Log.h"
#include "shell/core/TextFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

namespace game {
namespace {

constexpr int Thousand = 1000;
constexpr int Million = 1'000'000;
constexpr int LargestShown = 999'999'999;
constexpr float ColorLow = 0.325f;
constexpr float ColorHigh = 1.0f;

std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

// Division drops the remainder, so nothing rounds up: 1999 gives "1K" and 999999 gives "999K".
// Negative numbers pass the first test and are written out in full.
std::string Utility::NumberFormat(int nNumber) {
    if (nNumber < Thousand) return std::to_string(nNumber);
    if (nNumber < Million) return std::to_string(nNumber / Thousand) + "K";
    if (nNumber <= LargestShown) return std::to_string(nNumber / Million) + "B";
    return "NaN";
}

std::string Utility::ValueStringFormat(std::string_view rFormat, std::span<const int> rValue) {
    if (rValue.empty() || rValue.size() > MaxFormatValues) return std::string(rFormat);
    std::array<std::string, MaxFormatValues> texts;
    for (size_t i = 0; i < rValue.size(); ++i) texts[i] = std::to_string(rValue[i]);
    // The span covers just the filled strings, so the formatter never sees the unused tail of the
    // array.
    return FormatText(rFormat, std::span<const std::string>(texts.data(), rValue.size()));
}

std::vector<int> Utility::StringIntArray2IntList(std::string_view rString) {
    std::vector<int> list;
    if (rString.empty()) return list;
    size_t start = 0;
    while (true) {
        const size_t bar = rString.find('|', start);
        std::string_view piece = Trim(rString.substr(start, bar == std::string_view::npos ? bar : bar - start));
        std::string_view digits = piece;
        // std::from_chars reads a minus but no plus, so a leading plus is removed first.
        if (!digits.empty() && digits.front() == '+') {
            digits.remove_prefix(1);
            if (!digits.empty() && digits.front() == '-') digits = {};  // one sign only
        }
        int value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The end check refuses partly numeric pieces such as "12x", and the error check those too
        // large for an int. "3||7" logs its empty middle piece and gives {3, 7}.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
            eng::Log::Error("\"{}\" in the number list \"{}\" is not an int; it is left out", piece, rString);
        else
            list.push_back(value);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return list;
}

eng::Color Utility::RandomColor() {
    const float middle = EngineRandom().Range(ColorLow, ColorHigh);
    std::array<float, 3> channels{ColorLow, ColorHigh, middle};
    Shuffle(channels);
    return {channels[0], channels[1], channels[2], 1.0f};
}

eng::Vec2 Utility::RandomVector2() {
    // The square root of a uniform radius spreads the points evenly over the disc's area.
    eng::Random& random = EngineRandom();
    // A draw of 0.25 gives radius 0.5, so a quarter of the points fall in the inner half, which
    // has a quarter of the area.
    const float radius = std::sqrt(random.Value());
    const float angle = random.Value() * 2.0f * std::numbers::pi_v<float>;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace game
