#pragma once
// The one filler of display texts' placeholders, shared by every description, title and message
// that carries values. "{0}", "{1}", … stand for the values in order and "{{" and "}}" for single
// braces. A placeholder without a value, or a brace that starts no placeholder, is left in the
// text as it is and logged as an error, so a faulty text shows where it is wrong and plays on.

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

std::string FormatText(std::string_view format, std::span<const std::string> values);

/// A float as display texts show it: up to 7 significant digits, no trailing zeros.
std::string FloatText(float value);

template <class V>
concept TextValue = std::is_arithmetic_v<V> || std::is_convertible_v<const V&, std::string_view>;

template <TextValue V>
std::string ToText(const V& value) {
    if constexpr (std::is_same_v<V, bool>) return value ? "True" : "False";
    else if constexpr (std::is_floating_point_v<V>) return FloatText(float(value));
    else if constexpr (std::is_integral_v<V>) return std::to_string(value);
    else return std::string(std::string_view(value));
}

template <TextValue... V>
std::string FormatText(std::string_view format, const V&... values) {
    const std::string texts[] = {ToText(values)..., std::string()};
    return FormatText(format, std::span<const std::string>(texts, sizeof...(V)));
}

}  // namespace game
