/*
 * Fills numbered placeholders in one pass over the bytes of the format, copying other text
 * through. FormatText asks ParseIndex whether the text between two braces is an index and puts in
 * the value at that place. Values go straight to the output and are not read again, so braces
 * inside a value stay literal. FloatText gives the text form of a float.
 */
#include "shell/core/TextFormat.h"

#include "engine/core/Log.h"

#include <cmath>
#include <cstdio>

namespace game {
namespace {

// Nine digits end at 999999999, which fits a 32-bit size_t, so the sum in ParseIndex cannot
// overflow.
constexpr size_t MaxIndexDigits = 9;

// Accepts plain decimal digits, so "007" gives 7 while "", "-1" and "0:N2" are refused. On failure
// `index` may hold a partial result, so use it only after true.
bool ParseIndex(std::string_view text, size_t& index) {
    if (text.empty() || text.size() > MaxIndexDigits) return false;
    index = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        index = index * 10 + size_t(c - '0');
    }
    return true;
}

}  // namespace

std::string FormatText(std::string_view format, std::span<const std::string> values) {
    std::string out;
    out.reserve(format.size() + 8 * values.size());
    std::string_view problem;
    const size_t length = format.size();
    size_t i = 0;
    while (i < length) {
        const char c = format[i];
        if (c == '{') {
            if (i + 1 < length && format[i + 1] == '{') {
                out += '{';
                i += 2;
                continue;
            }
            // In "{a{0}" the first search finds the final brace with "a{0" inside, which is no
            // index; stepping on by one byte lets "{0}" still be filled.
            const size_t close = format.find('}', i + 1);
            const std::string_view inside =
                close == std::string_view::npos ? std::string_view{} : format.substr(i + 1, close - i - 1);
            size_t index = 0;
            if (close == std::string_view::npos || !ParseIndex(inside, index)) {
                // Keep the brace and read on, so that a placeholder after it is still filled.
                if (problem.empty()) problem = "a brace that starts no placeholder";
                out += '{';
                ++i;
                continue;
            }
            if (index < values.size()) {
                out += values[index];
            } else {
                if (problem.empty()) problem = "a placeholder without a value";
                out.append(format.substr(i, close - i + 1));
            }
            i = close + 1;
        } else if (c == '}') {
            if (i + 1 < length && format[i + 1] == '}') {
                i += 2;
            } else {
                if (problem.empty()) problem = "a closing brace that ends no placeholder";
                ++i;
            }
            out += '}';
        } else {
            out += c;
            ++i;
        }
    }
    // One error per text, naming the first problem found.
    if (!problem.empty())
        eng::Log::Error("display text \"{}\" with {} values has {}; it is left as written there", format,
                        values.size(), problem);
    return out;
}

std::string FloatText(float value) {
    // Handled before the formatting, because %G would write "NAN" and "INF" instead.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The longest result is short, such as "-1.234568E-38", so 32 bytes hold any float. 12345678
    // comes out as "1.234568E+07".
    char buffer[32];
    // %G keeps at most 7 significant digits, drops trailing zeros and switches to an exponent
    // outside 1E-05 to 1E+07, as the game's texts expect.
    std::snprintf(buffer, sizeof buffer, "%.7G", double(value));
    return buffer;
}

}  // namespace game
