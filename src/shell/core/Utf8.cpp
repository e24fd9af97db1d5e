/*
 * Next holds the rules of validity: it reads the length from the lead byte, gathers six bits from
 * each following byte, then checks the range of the result. Decode repeats it to the end and gives
 * up at the first bad character, and IsValid asks whether Decode succeeded. Append goes the other
 * way and checks nothing, so its caller must pass a valid code point.
 */
#include "shell/core/Utf8.h"

namespace game::Utf8 {

// Needs `at` below text.size(), since the lead byte is read before any check.
std::optional<char32_t> Next(std::string_view text, size_t& at) {
    const auto byte = [&](size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    char32_t codePoint = 0;
    // The smallest code point that needs this many bytes; anything lower is an overlong form.
    char32_t least = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, least = 0x10000;
    }
    // Length 0 means a stray continuation byte or a lead from 0xF8 up; the other case is a
    // character cut off by the end of the text.
    if (length == 0 || at + length > text.size()) {
        ++at;
        return std::nullopt;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return std::nullopt;
        }
        // E2 82 AC starts at 0x2, becomes 0x82, then 0x20AC.
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    // Refuses, for example, C0 80 (overlong zero), ED A0 80 (surrogate 0xD800) and F4 90 80 80
    // (0x110000).
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        ++at;
        return std::nullopt;
    }
    at += length;
    return codePoint;
}

std::optional<std::u32string> Decode(std::string_view text) {
    std::u32string codePoints;
    // No step in the loop header: Next moves `at` on by at least one byte, even on failure.
    for (size_t at = 0; at < text.size();) {
        auto codePoint = Next(text, at);
        if (!codePoint) return std::nullopt;
        codePoints.push_back(*codePoint);
    }
    return codePoints;
}

bool IsValid(std::string_view text) { return Decode(text).has_value(); }

void Append(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(char(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(char(0xC0 | (codePoint >> 6)));
        out.push_back(char(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(char(0xE0 | (codePoint >> 12)));
        out.push_back(char(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(char(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (codePoint >> 18)));
        out.push_back(char(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(char(0x80 | (codePoint & 0x3F)));
    }
}

}  // namespace game::Utf8
