#pragma once
// Strict UTF-8: what counts as valid (no overlong forms, no surrogates, nothing past U+10FFFF),
// decoding to code points, and encoding them back.

#include <optional>
#include <string>
#include <string_view>

namespace game::Utf8 {

bool IsValid(std::string_view text);
/// The code points of a valid text; none for an invalid one.
std::optional<std::u32string> Decode(std::string_view text);
void Append(std::string& out, char32_t codePoint);

/// Reads one character at `at` and moves past it; none, having moved one byte, when the bytes
/// there are not a valid character.
std::optional<char32_t> Next(std::string_view text, size_t& at);

}  // namespace game::Utf8
