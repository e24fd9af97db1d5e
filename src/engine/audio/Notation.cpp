/*
 * Turns written notes into timed events. Parse cuts the text into tokens and walks them once,
 * keeping a running beat count, the current note length and a stack of open groups. Each sounding
 * token becomes one event at the current beat, and closing a group copies its events further along
 * the line. Nothing is returned for a malformed token or an unclosed group, and the error text
 * then names the fault. Pitch and Frequency do the note arithmetic and hold no state.
 */
#include "engine/audio/Notation.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>

namespace eng {
namespace {

constexpr double ReferenceMidi = 69;  // A4
constexpr double ReferenceHz = 440;
constexpr double MaxVelocity = 1;
constexpr double SemitonesPerOctave = 12;

// The whole text must be one finite number: from_chars has to stop exactly at the end, so "1.5x"
// is refused. The isfinite test is there because from_chars also accepts "inf" and "nan".
std::optional<double> Number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

/// A length in beats: a number or a fraction.
std::optional<double> Length(std::string_view text) {
    // "3/2" gives 1.5. A second slash stays in the bottom part, which then fails as a number.
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) return Number(text);
    auto top = Number(text.substr(0, slash));
    auto bottom = Number(text.substr(slash + 1));
    if (!top || !bottom || *bottom == 0) return std::nullopt;
    return *top / *bottom;
}

// Cuts the text without copying it, so the views last as long as the text behind them. Brackets
// and bars end a note even without a space: "(C4 D4)*2|" gives "(", "C4", "D4", ")*2" and "|".
// Nothing is judged here; the caller rejects bad tokens.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '(' || c == '|') {
            tokens.push_back(text.substr(i, 1));
            ++i;
        } else if (c == ')') {
            // The repeat count belongs to the bracket's own token. A ")*" without digits still
            // becomes a token, and Parse refuses it for its empty count.
            size_t end = i + 1;
            if (end < text.size() && (text[end] == '*' || text[end] == 'x')) {
                ++end;
                while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
            }
            tokens.push_back(text.substr(i, end - i));
            i = end;
        } else {
            size_t end = i;
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '(' &&
                   text[end] != ')' && text[end] != '|')
                ++end;
            tokens.push_back(text.substr(i, end - i));
            i = end;
        }
    }
    return tokens;
}

}  // namespace

// Letter, accidental and octave add up to a number with C4 at 60: "A4" is (4 + 1) * 12 + 9 = 69,
// and "Bb3" is 48 + 11 - 1 = 58. Lower-case letters are refused, which keeps "b" free to mean
// flat.
std::optional<double> Notation::Pitch(std::string_view name) {
    static constexpr int Steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G above C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int step = Steps[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') ++step, ++at;
    else if (name[at] == 'b') --step, ++at;
    int octave = 0;
    const char* begin = name.data() + at;
    const char* end = name.data() + name.size();
    auto [stop, fault] = std::from_chars(begin, end, octave);
    if (begin == end || fault != std::errc() || stop != end || octave < -1 || octave > 9) return std::nullopt;
    return double((octave + 1) * 12 + step);
}

// Twelve semitones double the frequency, so 81 gives 880 Hz. Fractional numbers work too.
double Notation::Frequency(double midi) { return ReferenceHz * std::pow(2.0, (midi - ReferenceMidi) / SemitonesPerOctave); }

std::optional<NoteLine> Notation::Parse(std::string_view text, std::string& error) {
    struct Group {
        size_t FirstNote;
        double StartBeat;
    };
    NoteLine line;
    std::vector<Group> groups;
    double length = 1;
    // Counts tokens for the error text, bars and brackets included.
    size_t index = 0;
    for (std::string_view token : Tokens(text)) {
        ++index;
        auto fail = [&](std::string_view why) {
            error = fmt::format("note {} \"{}\": {}", index, token, why);
            return std::nullopt;
        };
        if (token == "|") continue;
        if (token == "(") {
            // Remembers where the group begins both in the list and in time, since its rests take
            // beats but leave no event.
            groups.push_back({line.Notes.size(), line.Beats});
            continue;
        }
        if (token[0] == ')') {
            if (groups.empty()) return fail("closes no group");
            int times = 1;
            if (token.size() > 1) {
                auto count = Number(token.substr(2));
                if (!count || *count < 1 || *count > MaxRepeat || *count != std::floor(*count))
                    return fail(fmt::format("a group repeats 1 to {} times", MaxRepeat));
                times = int(*count);
            }
            // The innermost group closes first, so an outer group repeats the inner one's copies
            // as well.
            const Group group = groups.back();
            groups.pop_back();
            const size_t last = line.Notes.size();
            const double span = line.Beats - group.StartBeat;
            // The total is worked out before any copying, so a nest of repeats cannot grow the
            // list past the limit first.
            if ((last - group.FirstNote) * size_t(times) + group.FirstNote > MaxNotes)
                return fail(fmt::format("more than {} notes", MaxNotes));
            for (int copy = 1; copy < times; ++copy)
                for (size_t n = group.FirstNote; n < last; ++n) {
                    // Copied out before the push, which may move the vector's storage. In "(C4:1
                    // -:1)*3" from beat 0 the span is 2, so the copies start at beats 2 and 4 and
                    // the line ends at 6.
                    NoteEvent note = line.Notes[n];
                    note.Start += span * copy;
                    line.Notes.push_back(std::move(note));
                }
            line.Beats += span * (times - 1);
            continue;
        }

        std::string_view body = token;
        double velocity = 1;
        if (size_t at = body.find('@'); at != std::string_view::npos) {
            auto value = Number(body.substr(at + 1));
            if (!value || *value < 0 || *value > MaxVelocity) return fail("velocity is a number from 0 to 1");
            velocity = *value;
            body = body.substr(0, at);
        }
        if (size_t colon = body.find(':'); colon != std::string_view::npos) {
            auto value = Length(body.substr(colon + 1));
            if (!value || *value <= 0) return fail("length is a positive number of beats");
            // Kept for the tokens that follow; rests set it as well.
            length = *value;
            body = body.substr(0, colon);
        }
        NoteEvent note{line.Beats, length, {}, velocity};
        if (body == "x") {
            note.Pitches.push_back(HitPitch);
        } else if (body != "-" && body != "r") {
            // Running up to and including the end makes an empty last part count, so "C4+" and a
            // token with no pitch at all are refused.
            size_t from = 0;
            while (from <= body.size()) {
                size_t plus = body.find('+', from);
                if (plus == std::string_view::npos) plus = body.size();
                auto pitch = Pitch(body.substr(from, plus - from));
                if (!pitch) return fail("unknown pitch");
                note.Pitches.push_back(*pitch);
                from = plus + 1;
            }
        }
        if (!note.Pitches.empty()) {
            if (line.Notes.size() >= MaxNotes) return fail(fmt::format("more than {} notes", MaxNotes));
            line.Notes.push_back(std::move(note));
        }
        // Rests move time on too, though they add no event.
        line.Beats += length;
    }
    if (!groups.empty()) {
        error = "a group is not closed";
        return std::nullopt;
    }
    return line;
}

}  // namespace eng
