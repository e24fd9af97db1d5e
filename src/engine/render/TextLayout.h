#pragma once
// Breaks a UTF-8 text into lines no wider than a given width, at the places Unicode allows a break
// (libunibreak): between two Chinese characters, after a space, never before a closing mark such
// as "，" or "。". A word wider than the line is cut between characters, still keeping closing
// marks off the start of a line. Widths come from a measuring function, so the same breaker serves
// any font and size.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

using MeasureText = std::function<int(std::string_view text)>;

/// The lines of `text`; "\n" always breaks. With `maxWidth` <= 0 only "\n" breaks.
std::vector<std::string> BreakLines(std::string_view text, int maxWidth, const MeasureText& measure);

/// Whether a line may not start with the character at the front of `text` (closing punctuation).
bool IsClosingMark(std::string_view text);

}  // namespace eng
