#pragma once
// The written form of notes in recipes and scores. A pitch is a letter, an optional sharp or flat
// and an octave ("A4" is 440 Hz, "C#5", "Bb3"). A line of notes is a list of tokens:
//   C4:2        a note two beats long; the length carries over to the notes after it
//   C4+E4+G4:4  a chord
//   -:1         a rest ("r" too); x:1 a hit whose pitch the instrument fixes
//   E5@0.6      a note played at 60 % velocity
//   ( ... )*4   a group played four times;  |  bar lines, for the reader only
// Lengths may be fractions ("1/2").

#include "engine/audio/Recipe.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct NoteLine {
    std::vector<NoteEvent> Notes;
    double Beats = 0;  // the whole line's length, rests included
};

class Notation {
public:
    static constexpr double HitPitch = 60;  // the pitch a hit is played at
    static constexpr int MaxRepeat = 64;
    static constexpr size_t MaxNotes = 20000;

    /// The MIDI number of a pitch name, or nothing when it is not one.
    static std::optional<double> Pitch(std::string_view name);
    static double Frequency(double midi);
    /// The notes of a line; nothing, with `error` set, when a token is malformed.
    static std::optional<NoteLine> Parse(std::string_view text, std::string& error);
};

}  // namespace eng
