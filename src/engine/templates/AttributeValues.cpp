/*
 * Turns attribute text into numbers, flags, vectors, insets, colors and anchors. Text that a
 * parser cannot take as a whole gives nullopt, not a partial value. ParseNumbers splits lists for
 * ParseVec2 and ParseInsets and hands each piece to ParseFloat, while ParseAnchorPreset tries the
 * names of ParseAlignment before its own table. Words are matched in lower case only.
 */
#include "engine/templates/AttributeValues.h"

#include <array>
#include <charconv>
#include <string>
#include <vector>

namespace eng {

namespace {

// The result is a view into the caller's buffer and lasts no longer than it does.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

/// Numbers separated by spaces or commas; none when any piece is not a number.
std::optional<std::vector<float>> ParseNumbers(std::string_view text) {
    std::vector<float> numbers;
    std::string piece;
    auto flush = [&]() -> bool {
        // An empty piece is accepted so that separators can follow each other: in "1, 2" the comma
        // ends the 1 and the space then ends nothing.
        if (piece.empty()) return true;
        auto value = ParseFloat(piece);
        piece.clear();
        if (!value) return false;
        numbers.push_back(*value);
        return true;
    };
    for (char c : text) {
        // A carriage return is not a separator here; it stays in the piece and ParseFloat trims
        // it, so "1\r\n2" gives 1 and 2.
        if (c == ' ' || c == ',' || c == '\t' || c == '\n') {
            if (!flush()) return std::nullopt;
        } else {
            piece += c;
        }
    }
    // The last number has no separator after it, so it is flushed here. Blank text yields no
    // numbers and is refused.
    if (!flush() || numbers.empty()) return std::nullopt;
    return numbers;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Zero is a valid digit, so failure needs a negative value.
    return -1;
}

}  // namespace

std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    // std::from_chars does not accept a leading plus sign.
    if (text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must reach the end of the text: "12px" stops at the p and is refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1.5" stops at the point and is refused, as is a number outside the range of int.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (text == "true" || text == "1" || text == "yes") return true;
    if (text == "false" || text == "0" || text == "no") return false;
    return std::nullopt;
}

std::optional<Vec2> ParseVec2(std::string_view text) {
    auto numbers = ParseNumbers(text);
    if (!numbers || numbers->size() > 2) return std::nullopt;
    // A single number fills both parts, so "8" gives 8 and 8.
    if (numbers->size() == 1) return Vec2{(*numbers)[0], (*numbers)[0]};
    return Vec2{(*numbers)[0], (*numbers)[1]};
}

std::optional<Rect> ParseInsets(std::string_view text) {
    auto numbers = ParseNumbers(text);
    if (!numbers) return std::nullopt;
    const auto& n = *numbers;
    switch (n.size()) {
        case 1: return Rect{n[0], n[0], n[0], n[0]};
        // Two numbers repeat in turn: "10 20" becomes 10, 20, 10, 20. Three numbers are refused.
        case 2: return Rect{n[0], n[1], n[0], n[1]};
        case 4: return Rect{n[0], n[1], n[2], n[3]};
        default: return std::nullopt;
    }
}

std::optional<Color> ParseColor(std::string_view text) {
    text = Trim(text);
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    // The fourth channel starts at 1, so a color with six digits is opaque.
    std::array<float, 4> channels{1, 1, 1, 1};
    // Seven characters give three passes and nine give four. "#FF8000" reads FF as 1, 80 as 128 /
    // 255, about 0.5, and 00 as 0.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = HexDigit(text[1 + i * 2]);
        const int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = float(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

namespace {

struct NamedPlace {
    std::string_view Name;
    Vec2 At;
};

// Y grows upwards: the top is 1 and the bottom 0.
constexpr NamedPlace Places[] = {
    {"center", {0.5f, 0.5f}}, {"top", {0.5f, 1}},     {"bottom", {0.5f, 0}},   {"left", {0, 0.5f}},
    {"right", {1, 0.5f}},     {"top-left", {0, 1}},   {"top-right", {1, 1}},   {"bottom-left", {0, 0}},
    {"bottom-right", {1, 0}},
};

}  // namespace

std::optional<Vec2> ParseAlignment(std::string_view text) {
    text = Trim(text);
    for (const auto& place : Places)
        if (place.Name == text) return place.At;
    return std::nullopt;
}

std::optional<AnchorPreset> ParseAnchorPreset(std::string_view text) {
    text = Trim(text);
    // A named place puts all three points of the preset on one spot; "top-left" gives {0, 1} three
    // times.
    if (auto at = ParseAlignment(text)) return AnchorPreset{*at, *at, *at};
    struct Stretch {
        std::string_view Name;
        AnchorPreset Preset;
    };
    // The first two points are the ends of the stretch and the third is its middle. "stretch-top"
    // runs from {0, 1} to {1, 1}, with {0.5, 1} between them.
    static const Stretch stretches[] = {
        {"stretch", {{0, 0}, {1, 1}, {0.5f, 0.5f}}},
        {"stretch-top", {{0, 1}, {1, 1}, {0.5f, 1}}},
        {"stretch-middle", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}}},
        {"stretch-bottom", {{0, 0}, {1, 0}, {0.5f, 0}}},
        {"stretch-left", {{0, 0}, {0, 1}, {0, 0.5f}}},
        {"stretch-center", {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}}},
        {"stretch-right", {{1, 0}, {1, 1}, {1, 0.5f}}},
    };
    for (const auto& stretch : stretches)
        if (stretch.Name == text) return stretch.Preset;
    return std::nullopt;
}

}  // namespace eng
