/*
 * Wraps text greedily. libunibreak gives a break kind for each byte, and BreakLines adds the
 * segments between breaks to the current line while the measured width fits. A segment too wide
 * for a line of its own goes to CutLongRun, which leaves its last piece in the current line so
 * that later segments can continue it. Widths are measured without trailing blanks, so a space at
 * the end of a line does not push a word down.
 */
#include "engine/render/TextLayout.h"

#include <linebreak.h>

#include <algorithm>
#include <array>
#include <mutex>

namespace eng {
namespace {

// The high bits of the first byte give the length: 0xE4 >> 4 is 0xE, so three bytes.
size_t CharLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray continuation byte stands alone
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

std::string_view TrimStart(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

// Cuts a run that allows no break into pieces that fit, moving a closing mark back onto the line
// before it.
void CutLongRun(std::string_view run, int maxWidth, const MeasureText& measure, std::vector<std::string>& lines,
                std::string& current) {
    size_t at = 0;
    while (at < run.size()) {
        // Clamped so that a sequence cut off at the end of the run is not read past it.
        const size_t length = std::min(CharLength(static_cast<unsigned char>(run[at])), run.size() - at);
        const std::string_view ch = run.substr(at, length);
        std::string candidate = current + std::string(ch);
        // An empty line takes its character at any width, so no empty line is pushed. A closing
        // mark may overhang: with 10-wide characters and a limit of 30, "abc," stays whole at 40.
        if (current.empty() || measure(TrimEnd(candidate)) <= maxWidth || IsClosingMark(ch)) {
            current = std::move(candidate);
        } else {
            lines.push_back(std::string(TrimEnd(current)));
            current = std::string(ch);
        }
        at += length;
    }
}

}  // namespace

bool IsClosingMark(std::string_view text) {
    static constexpr std::array<std::string_view, 24> Marks{
        "，", "。", "、", "；", "：", "？", "！", "）", "」", "』", "》", "〉", "】", "〕",
        "…", "·", ",", ".", ";", ":", "?", "!", ")", "%"};
    for (std::string_view mark : Marks)
        if (text.substr(0, mark.size()) == mark) return true;
    return false;
}

std::vector<std::string> BreakLines(std::string_view text, int maxWidth, const MeasureText& measure) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { init_linebreak(); });

    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::vector<char> breaks(text.size());
    // The break kind sits on a character's last byte, so cutting after it never splits a
    // character.
    set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), "zh", breaks.data());

    std::string current;
    size_t segmentStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char kind = breaks[i];
        const bool last = i + 1 == text.size();
        if (kind != LINEBREAK_MUSTBREAK && kind != LINEBREAK_ALLOWBREAK && !last) continue;
        // A segment is what lies between two break opportunities; it ends after byte i.
        std::string_view segment = text.substr(segmentStart, i + 1 - segmentStart);
        segmentStart = i + 1;
        // Only "\n" forces a line; any other must-break is treated as a mere opportunity.
        const bool hardBreak = kind == LINEBREAK_MUSTBREAK && !segment.empty() && segment.back() == '\n';
        if (hardBreak) segment.remove_suffix(1);
        if (segment.size() && segment.back() == '\r') segment.remove_suffix(1);

        const std::string candidate = current + std::string(segment);
        if (maxWidth <= 0 || measure(TrimEnd(candidate)) <= maxWidth) {
            current = candidate;
        } else {
            if (!TrimEnd(current).empty()) lines.push_back(std::string(TrimEnd(current)));
            current.clear();
            // Leading blanks go only when a segment wraps; indentation that fits at the start of a
            // line is kept.
            const std::string_view start = TrimStart(segment);
            if (measure(TrimEnd(start)) <= maxWidth)
                current = std::string(start);
            else
                CutLongRun(start, maxWidth, measure, lines, current);
        }
        // Pushed even when empty, so "a\n\nb" gives "a", "" and "b".
        if (hardBreak) {
            lines.push_back(std::string(TrimEnd(current)));
            current.clear();
        }
    }
    if (!TrimEnd(current).empty()) lines.push_back(std::string(TrimEnd(current)));
    return lines;
}

}  // namespace eng
