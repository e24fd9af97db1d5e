#pragma once
// Reading the values that template attributes hold: numbers, pairs such as "860 620", colours such
// as "#f2d48a" or "#f2d48a80", booleans and the anchor presets. Each reader returns none for text
// it cannot read, so the caller can report the attribute with its file and line.

#include "engine/scene/Math.h"

#include <optional>
#include <string_view>

namespace eng {

std::optional<float> ParseFloat(std::string_view text);
std::optional<int> ParseInt(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);
/// Two numbers; one number stands for both.
std::optional<Vec2> ParseVec2(std::string_view text);
/// Four numbers (left bottom right top); one number stands for all four, two for x and y.
std::optional<Rect> ParseInsets(std::string_view text);
std::optional<Color> ParseColor(std::string_view text);

struct AnchorPreset {
    Vec2 Min;
    Vec2 Max;
    Vec2 Pivot;  // the preset's natural pivot: the anchored edge or corner, centred on stretched axes
};
/// center, top, bottom, left, right, top-left, top-right, bottom-left, bottom-right, stretch,
/// stretch-top, stretch-middle, stretch-bottom (stretched across), stretch-left, stretch-center,
/// stretch-right (stretched down).
std::optional<AnchorPreset> ParseAnchorPreset(std::string_view text);

/// A place inside a box as fractions (0 0 is bottom left): the nine names of `AnchorPreset`
/// without stretching, e.g. "top-left" or "center".
std::optional<Vec2> ParseAlignment(std::string_view text);

}  // namespace eng
