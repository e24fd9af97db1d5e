#pragma once
// The recipes that sound is synthesised from, as read from the files under Assets/Audio: a sound
// item is one or more variants, each a patch of layered oscillators; a music piece is a score of
// tracks whose notes are played by instruments, which are patches too.

#include <optional>
#include <string>
#include <vector>

namespace eng {

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterType { LowPass, HighPass, BandPass };

/// Attack, decay and release in seconds; sustain as a share of the peak.
struct Envelope {
    double Attack = 0.002;
    double Decay = 0.0;
    double Sustain = 1.0;
    double Release = 0.01;
};

/// A resonant filter whose cutoff may glide, over the span it is applied to, to `CutoffTo`.
struct Filter {
    FilterType Type = FilterType::LowPass;
    double Cutoff = 1000;
    std::optional<double> CutoffTo;
    double Q = 0.707;
};

/// Repeats fading by `Feedback` every `Delay` seconds, mixed in at `Mix`.
struct Echo {
    double Delay = 0.2;
    double Feedback = 0.3;
    double Mix = 0.3;
};

/// One note of a phrase or a score: a start and a length in beats, chord pitches as MIDI numbers
/// (fractional for cents), none for a rest.
struct NoteEvent {
    double Start = 0;
    double Length = 1;
    std::vector<double> Pitches;
    double Velocity = 1;
};

/// One oscillator with its envelope. Its pitch is either absolute (`Frequency`) or follows the
/// note it plays (`Transpose` semitones above it), as in instruments and phrases.
struct Layer {
    Wave Shape = Wave::Sine;
    std::optional<double> Frequency;  // Hz; for noise, how often a new value is drawn
    std::optional<double> FrequencyTo;  // Hz at the end of the glide
    double Bend = 0;  // semitones the pitch glides by, when no end frequency is given
    std::optional<double> Glide;  // seconds the glide takes; the whole layer when unset
    double Transpose = 0;
    double Detune = 0;  // cents
    double Duty = 0.5;  // share of a square's period spent high
    double VibratoRate = 0;  // Hz
    double VibratoDepth = 0;  // semitones
    double Start = 0;  // seconds after the variant or note begins
    std::optional<double> Length;  // seconds, release included
    Envelope Env;
    double Gain = 1;
    std::optional<Filter> LayerFilter;
    // A phrase: the layer plays these notes in turn, `Beat` seconds to a beat.
    std::vector<NoteEvent> Notes;
    double Beat = 0.1;
};

/// Layers mixed together, then filtered and echoed.
struct Patch {
    std::vector<Layer> Layers;
    std::optional<Filter> MixFilter;
    std::optional<Echo> MixEcho;
};

struct SoundRecipe {
    std::string Name;
    std::vector<Patch> Variants;
    double Level = -3;  // peak in dBFS that every variant is scaled to
    int MaxVoices = 3;  // at most this many of the item sound at once
};

struct Track {
    std::string Instrument;
    std::vector<NoteEvent> Notes;
    double Beats = 0;  // the track's length, its closing rests included
    double Gain = 1;
    double Legato = 0.92;  // share of a note's length it is held before its release
    std::optional<Echo> TrackEcho;
};

struct Score {
    std::string Name;
    double Tempo = 90;  // beats a minute
    bool Loop = true;
    double Level = -6;
    std::vector<std::pair<std::string, Patch>> Instruments;
    std::vector<Track> Tracks;
};

}  // namespace eng
