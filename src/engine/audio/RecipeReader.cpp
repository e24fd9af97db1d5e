/*
 * Reads JSON text into sound recipes and scores, checking as it goes. Each Read function wraps its
 * object in a Fields, takes the fields it knows within their ranges, and ends with a check that
 * none was left over. A fault is thrown as RecipeFault, gains its place in the recipe on the way
 * up through Within, and is logged by the two public parsers. One bad sound item is left out while
 * the others load; a fault in a score loses the whole score.
 */
#include "engine/audio/RecipeReader.h"

#include "engine/audio/Notation.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>
#include <stdexcept>

namespace eng {
namespace {

using Json = nlohmann::ordered_json;

constexpr double MaxHz = 20000;
constexpr double MaxGain = 4;
constexpr double MaxEnvelopeSeconds = 10;
constexpr double MaxEchoDelay = 2;
// Below 1, so that each repeat is weaker than the last and an echo dies away.
constexpr double MaxFeedback = 0.9;
constexpr int MaxItemVoices = 16;
// The lower bound also keeps the tempo clear of zero, which ReadScore divides by.
constexpr double MinTempo = 20, MaxTempo = 300;
constexpr double MinLevel = -60;

/// A fault in a recipe, with the path to it ("variant 2: layer 1: ...").
struct RecipeFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Marked noreturn so that functions such as ReadWave may end in it without a return value.
[[noreturn]] void Fail(std::string message) { throw RecipeFault(std::move(message)); }

// Runs a read and puts its place in front of any fault, then throws it on. Nested calls build the
// path from the inside out: "layer 1: ..." becomes "variant 2: layer 1: ...". Other exceptions
// pass through unchanged.
template <class F>
auto Within(std::string_view where, F&& read) {
    try {
        return read();
    } catch (const RecipeFault& fault) {
        Fail(fmt::format("{}: {}", where, fault.what()));
    }
}

/// The fields of one object: each is read once, and any left unread is a misspelling.
class Fields {
public:
    // Refusing anything but an object here lets the other methods look up keys without testing the
    // type again.
    Fields(const Json& json, std::string_view what) : mJson(json) {
        if (!json.is_object()) Fail(fmt::format("{} must be an object", what));
    }

    // Does not mark the key as read, so a field that is tested but never fetched is still reported
    // by Done.
    bool Has(const std::string& key) const { return mJson.contains(key); }

    // The key must exist: at() throws the library's own exception, which the RecipeFault handlers
    // do not catch. Call Has first for optional fields. Marking the key here is what makes Done
    // accept it.
    const Json& Raw(const std::string& key) {
        mRead.insert(key);
        return mJson.at(key);
    }

    // The two overloads differ by the fallback: three arguments give nothing for a missing field,
    // four give the fallback. The fallback itself is not held to the range.
    std::optional<double> Number(const std::string& key, double min, double max) {
        if (!Has(key)) return std::nullopt;
        const Json& value = Raw(key);
        if (!value.is_number()) Fail(fmt::format("\"{}\" must be a number", key));
        return Check(key, value.get<double>(), min, max);
    }
    double Number(const std::string& key, double fallback, double min, double max) {
        return Number(key, min, max).value_or(fallback);
    }

    /// A frequency in Hz, or a pitch name such as "A4".
    std::optional<double> Frequency(const std::string& key) {
        if (!Has(key)) return std::nullopt;
        const Json& value = Raw(key);
        if (value.is_string()) {
            // A name skips the range check because Pitch already bounds it: the highest, "B#9", is
            // number 132, about 16744 Hz and so under MaxHz.
            auto midi = Notation::Pitch(value.get<std::string>());
            if (!midi) Fail(fmt::format("\"{}\": \"{}\" is not a pitch", key, value.get<std::string>()));
            return Notation::Frequency(*midi);
        }
        if (!value.is_number()) Fail(fmt::format("\"{}\" must be a frequency in Hz or a pitch name", key));
        return Check(key, value.get<double>(), 1, MaxHz);
    }

    // Has no fallback, so callers test Has first.
    std::string String(const std::string& key) {
        const Json& value = Raw(key);
        if (!value.is_string()) Fail(fmt::format("\"{}\" must be a string", key));
        return value.get<std::string>();
    }

    bool Bool(const std::string& key, bool fallback) {
        if (!Has(key)) return fallback;
        const Json& value = Raw(key);
        if (!value.is_boolean()) Fail(fmt::format("\"{}\" must be true or false", key));
        return value.get<bool>();
    }

    // Has to come after the last read, or fields not yet fetched would be reported as unknown.
    void Done() const {
        for (const auto& [key, value] : mJson.items())
            if (!mRead.contains(key)) Fail(fmt::format("unknown field \"{}\"", key));
    }

private:
    static double Check(const std::string& key, double value, double min, double max) {
        // Both ends of the range are allowed.
        if (!std::isfinite(value) || value < min || value > max)
            Fail(fmt::format("\"{}\" is {}, outside {} to {}", key, value, min, max));
        return value;
    }

    // A reference, so the JSON value must outlive this object.
    const Json& mJson;
    std::set<std::string> mRead;
};

// Tells the shared readers whether a layer belongs to a sound item, which must fix its own pitch
// and length, or to an instrument, which gets its notes from a score.
enum class LayerUse { Item, Instrument };

Wave ReadWave(const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "triangle") return Wave::Triangle;
    if (name == "noise") return Wave::Noise;
    Fail(fmt::format("\"wave\": \"{}\" is not sine, square, saw, triangle or noise", name));
}

Filter ReadFilter(const Json& json) {
    Fields fields(json, "\"filter\"");
    Filter filter;
    // The type may be left out, but the cutoff may not: the default in Filter is never used for a
    // recipe.
    const std::string type = fields.Has("type") ? fields.String("type") : "lowpass";
    if (type == "lowpass") filter.Type = FilterType::LowPass;
    else if (type == "highpass") filter.Type = FilterType::HighPass;
    else if (type == "bandpass") filter.Type = FilterType::BandPass;
    else Fail(fmt::format("filter \"type\": \"{}\" is not lowpass, highpass or bandpass", type));
    auto cutoff = fields.Frequency("cutoff");
    if (!cutoff) Fail("a filter needs a \"cutoff\"");
    filter.Cutoff = *cutoff;
    filter.CutoffTo = fields.Frequency("to");
    filter.Q = fields.Number("q", filter.Q, 0.1, 20);
    fields.Done();
    return filter;
}

// Missing fields keep the defaults of Echo, so an empty object is a valid echo.
Echo ReadEcho(const Json& json) {
    Fields fields(json, "\"echo\"");
    Echo echo;
    echo.Delay = fields.Number("delay", echo.Delay, 0.01, MaxEchoDelay);
    echo.Feedback = fields.Number("feedback", echo.Feedback, 0, MaxFeedback);
    echo.Mix = fields.Number("mix", echo.Mix, 0, 1);
    fields.Done();
    return echo;
}

// Takes either four numbers in order or an object of named fields. In the object form each field
// may be left out.
Envelope ReadEnvelope(const Json& json) {
    Envelope env;
    if (json.is_array()) {
        if (json.size() != 4 || !std::all_of(json.begin(), json.end(), [](const Json& v) { return v.is_number(); }))
            Fail("\"env\" is [attack, decay, sustain, release]");
        // The short form bypasses the range checks in Fields, which is why the limits are tested
        // again below for both forms.
        env = {json[0].get<double>(), json[1].get<double>(), json[2].get<double>(), json[3].get<double>()};
    } else {
        Fields fields(json, "\"env\"");
        env.Attack = fields.Number("attack", env.Attack, 0, MaxEnvelopeSeconds);
        env.Decay = fields.Number("decay", env.Decay, 0, MaxEnvelopeSeconds);
        env.Sustain = fields.Number("sustain", env.Sustain, 0, 1);
        env.Release = fields.Number("release", env.Release, 0, MaxEnvelopeSeconds);
        fields.Done();
    }
    // Written as a negated "within range" so that a value which compares false with everything is
    // refused too.
    for (double seconds : {env.Attack, env.Decay, env.Release})
        if (!(seconds >= 0 && seconds <= MaxEnvelopeSeconds)) Fail("envelope times run from 0 to 10 s");
    if (!(env.Sustain >= 0 && env.Sustain <= 1)) Fail("the sustain level runs from 0 to 1");
    return env;
}

// Reads the fields first, then checks the rules that tie them together, since those need the whole
// layer. What is required depends on the use: an item's layer without notes needs a length and,
// unless it is noise, a frequency, while an instrument's layer may leave out both.
Layer ReadLayer(const Json& json, LayerUse use) {
    Fields fields(json, "a layer");
    Layer layer;
    if (!fields.Has("wave")) Fail("a layer needs a \"wave\"");
    layer.Shape = ReadWave(fields.String("wave"));
    layer.Frequency = fields.Frequency("freq");
    layer.FrequencyTo = fields.Frequency("to");
    layer.Bend = fields.Number("bend", 0, -48, 48);
    // Left unset when absent, which Layer takes to mean a glide over the whole layer; a fallback
    // number would lose that difference.
    layer.Glide = fields.Number("glide", 0.0, Synth::MaxItemSeconds);
    layer.Transpose = fields.Number("transpose", 0, -48, 48);
    layer.Detune = fields.Number("detune", 0, -1200, 1200);
    // Stops short of 0 and 1, where a square wave would stay at one level and make no tone.
    layer.Duty = fields.Number("duty", layer.Duty, 0.01, 0.99);
    if (fields.Has("vibrato")) {
        const Json& vibrato = fields.Raw("vibrato");
        if (!vibrato.is_array() || vibrato.size() != 2 || !vibrato[0].is_number() || !vibrato[1].is_number())
            Fail("\"vibrato\" is [rate in Hz, depth in semitones]");
        // Read straight from the array, past the checks in Fields, so the limits are tested here.
        // The depth may be negative, the rate may not.
        layer.VibratoRate = vibrato[0].get<double>();
        layer.VibratoDepth = vibrato[1].get<double>();
        if (!(layer.VibratoRate >= 0 && layer.VibratoRate <= 30 && std::abs(layer.VibratoDepth) <= 12))
            Fail("\"vibrato\" runs up to 30 Hz and 12 semitones");
    }
    layer.Start = fields.Number("start", 0, 0, Synth::MaxItemSeconds);
    layer.Length = fields.Number("length", 0.001, Synth::MaxItemSeconds);
    if (fields.Has("env")) layer.Env = ReadEnvelope(fields.Raw("env"));
    layer.Gain = fields.Number("gain", 1, 0, MaxGain);
    if (fields.Has("filter")) layer.LayerFilter = ReadFilter(fields.Raw("filter"));
    if (fields.Has("notes")) {
        // Refused because the notes would compete with those the score's track plays through the
        // instrument.
        if (use == LayerUse::Instrument) Fail("an instrument's layer takes its notes from the score");
        const Json& notes = fields.Raw("notes");
        if (!notes.is_string()) Fail("\"notes\" must be a string");
        std::string error;
        auto line = Notation::Parse(notes.get<std::string>(), error);
        if (!line) Fail(fmt::format("\"notes\": {}", error));
        // A line of rests alone parses well but leaves no events, and is refused here.
        if (line->Notes.empty()) Fail("\"notes\" holds no note");
        layer.Notes = std::move(line->Notes);
        // Read only beside "notes", so a "beat" without them is reported as an unknown field.
        layer.Beat = fields.Number("beat", layer.Beat, 0.01, 2);
    }
    fields.Done();

    // Notes are never empty once "notes" was accepted, so this tells a phrase from a single tone.
    const bool phrase = !layer.Notes.empty();
    if (phrase && (layer.Frequency || layer.FrequencyTo))
        Fail("a layer with notes takes its pitch from them: use \"transpose\" and \"bend\", not \"freq\" or \"to\"");
    if (use == LayerUse::Item && !phrase) {
        if (!layer.Length) Fail("a layer needs a \"length\" in seconds");
        if (!layer.Frequency && layer.Shape != Wave::Noise) Fail("a layer needs a \"freq\"");
    }
    // Matters for noise and instrument layers, which may lack a frequency; the checks above have
    // already dealt with the rest.
    if (layer.FrequencyTo && !layer.Frequency) Fail("\"to\" glides from a \"freq\"");
    // Decay is not counted. With the default envelope a layer of 0.01 s is refused, as 0.002 +
    // 0.01 = 0.012 s is more than it lasts.
    if (layer.Length && layer.Env.Attack + layer.Env.Release > *layer.Length)
        Fail("attack and release together are longer than the layer");
    return layer;
}

// Serves both an item's variants and a score's instruments; the use is passed on to each layer and
// decides whether an echo is allowed.
Patch ReadPatch(const Json& json, LayerUse use) {
    Fields fields(json, use == LayerUse::Item ? "a variant" : "an instrument");
    Patch patch;
    if (!fields.Has("layers")) Fail("no \"layers\"");
    const Json& layers = fields.Raw("layers");
    if (!layers.is_array() || layers.empty()) Fail("\"layers\" must be a list of at least one layer");
    // Counts from 1 in the fault's path, as a reader of the recipe would.
    for (size_t i = 0; i < layers.size(); ++i)
        patch.Layers.push_back(Within(fmt::format("layer {}", i + 1), [&] { return ReadLayer(layers[i], use); }));
    if (fields.Has("filter")) patch.MixFilter = ReadFilter(fields.Raw("filter"));
    if (fields.Has("echo")) {
        if (use == LayerUse::Instrument) Fail("an instrument takes no \"echo\": give its track one");
        patch.MixEcho = ReadEcho(fields.Raw("echo"));
    }
    fields.Done();
    if (use == LayerUse::Item) {
        // A phrase's length follows from its notes, so it is measured here. A layer starting at
        // 0.5 s with 0.1 s to a beat, whose last note starts at beat 6 and lasts 2, ends at 0.5 +
        // 0.6 + 0.2 = 1.3 s.
        double end = 0;
        for (const Layer& layer : patch.Layers)
            for (const NoteEvent& note : layer.Notes)
                end = std::max(end, layer.Start + note.Start * layer.Beat + note.Length * layer.Beat);
        if (end > Synth::MaxItemSeconds) Fail(fmt::format("longer than {} s", Synth::MaxItemSeconds));
    }
    return patch;
}

// Accepts two forms, a list of variants or the fields of a single one, and brings both to a list
// of at least one patch.
SoundRecipe ReadItem(std::string name, const Json& json) {
    SoundRecipe recipe;
    recipe.Name = std::move(name);
    if (!json.is_object()) Fail("an item must be an object");
    // An item of one variant may give its layers directly.
    Json patchFields = Json::object();
    Fields fields(json, "an item");
    recipe.Level = fields.Number("level", recipe.Level, MinLevel, 0);
    // A fraction is cut off, so 2.9 allows 2 voices.
    recipe.MaxVoices = int(fields.Number("voices", recipe.MaxVoices, 1, MaxItemVoices));
    if (fields.Has("variants")) {
        const Json& variants = fields.Raw("variants");
        if (!variants.is_array() || variants.empty()) Fail("\"variants\" must be a list of at least one variant");
        for (size_t i = 0; i < variants.size(); ++i)
            recipe.Variants.push_back(
                Within(fmt::format("variant {}", i + 1), [&] { return ReadPatch(variants[i], LayerUse::Item); }));
    }
    // Moves the patch's own fields into an object of their own, because ReadPatch would refuse
    // "level" and "voices" as unknown. Fetching them through Raw also marks them as read for Done.
    for (const char* key : {"layers", "filter", "echo"})
        if (fields.Has(key)) patchFields[key] = fields.Raw(key);
    fields.Done();
    // A lone "filter" or "echo" lands here too: beside "variants" it is refused, and without
    // "layers" ReadPatch reports the lack.
    if (!patchFields.empty()) {
        if (!recipe.Variants.empty()) Fail("an item gives either \"variants\" or \"layers\", not both");
        recipe.Variants.push_back(ReadPatch(patchFields, LayerUse::Item));
    }
    if (recipe.Variants.empty()) Fail("no \"layers\" and no \"variants\"");
    return recipe;
}

// Takes the score to look its instrument up, so the score's instruments must be read before any
// track.
Track ReadTrack(const Json& json, const Score& score) {
    Fields fields(json, "a track");
    Track track;
    if (!fields.Has("instrument")) Fail("a track needs an \"instrument\"");
    track.Instrument = fields.String("instrument");
    const bool known = std::any_of(score.Instruments.begin(), score.Instruments.end(),
                                   [&](const auto& entry) { return entry.first == track.Instrument; });
    if (!known) Fail(fmt::format("no instrument \"{}\"", track.Instrument));
    if (!fields.Has("notes")) Fail("a track needs \"notes\"");
    const Json& notes = fields.Raw("notes");
    std::string text;
    // Long tracks read best as one string a bar or phrase.
    if (notes.is_string()) text = notes.get<std::string>();
    else if (notes.is_array() && std::all_of(notes.begin(), notes.end(), [](const Json& v) { return v.is_string(); }))
        for (const Json& part : notes) text += part.get<std::string>() + " ";
    else Fail("\"notes\" must be a string or a list of strings");
    // The strings were joined with a space after each, so the last note of one does not run into
    // the first of the next. Lengths and groups carry across the joins, since the track is parsed
    // as one line.
    std::string error;
    auto line = Notation::Parse(text, error);
    if (!line) Fail(fmt::format("\"notes\": {}", error));
    track.Notes = std::move(line->Notes);
    // Taken from the line rather than the last note, so closing rests count towards the track's
    // length.
    track.Beats = line->Beats;
    track.Gain = fields.Number("gain", track.Gain, 0, MaxGain);
    track.Legato = fields.Number("legato", track.Legato, 0.05, 1);
    if (fields.Has("echo")) track.TrackEcho = ReadEcho(fields.Raw("echo"));
    fields.Done();
    return track;
}

// Reads instruments before tracks, since each track names one, and then checks the lengths, which
// need all the tracks.
Score ReadScore(const Json& json, std::string name) {
    Fields fields(json, "a score");
    Score score;
    score.Name = std::move(name);
    score.Tempo = fields.Number("tempo", score.Tempo, MinTempo, MaxTempo);
    score.Loop = fields.Bool("loop", score.Loop);
    score.Level = fields.Number("level", score.Level, MinLevel, 0);
    if (!fields.Has("instruments")) Fail("no \"instruments\"");
    // Made for its check that the value is an object. Its keys are names chosen by the recipe, so
    // there is no Done to call on it.
    Fields instruments(fields.Raw("instruments"), "\"instruments\"");
    for (const auto& [instrument, patch] : fields.Raw("instruments").items()) {
        score.Instruments.emplace_back(instrument, Within(fmt::format("instrument \"{}\"", instrument), [&] {
                                           return ReadPatch(patch, LayerUse::Instrument);
                                       }));
    }
    if (!fields.Has("tracks")) Fail("no \"tracks\"");
    const Json& tracks = fields.Raw("tracks");
    if (!tracks.is_array() || tracks.empty()) Fail("\"tracks\" must be a list of at least one track");
    for (size_t i = 0; i < tracks.size(); ++i)
        score.Tracks.push_back(Within(fmt::format("track {}", i + 1), [&] { return ReadTrack(tracks[i], score); }));
    fields.Done();
    // The longest track sets the length of the piece. In a loop the others must match it to within
    // 1e-9 beats rather than exactly, since lengths such as 1/3 are rounded when added up.
    double beats = 0;
    for (const Track& track : score.Tracks) beats = std::max(beats, track.Beats);
    // Beats become seconds through the tempo: 96 beats at 90 a minute last 64 s.
    if (beats * 60 / score.Tempo > Synth::MaxMusicSeconds) Fail(fmt::format("longer than {} s", Synth::MaxMusicSeconds));
    if (beats <= 0) Fail("no notes");
    // A track that ends early in a loop is nearly always a mistyped length.
    if (score.Loop)
        for (size_t i = 0; i < score.Tracks.size(); ++i)
            if (std::abs(score.Tracks[i].Beats - beats) > 1e-9)
                Fail(fmt::format("track {} is {} beats long and the piece {}; a looping piece's tracks end together",
                                 i + 1, score.Tracks[i].Beats, beats));
    return score;
}

std::optional<Json> ParseJson(std::string_view text, std::string_view fileName) {
    try {
        // The arguments are no callback, exceptions on, and comments ignored, so recipe files may
        // hold comments. The exception carries the message that is logged below.
        return Json::parse(text, nullptr, true, true);
    } catch (const Json::exception& error) {
        Log::Error("{}: not valid JSON: {}", fileName, error.what());
        return std::nullopt;
    }
}

}  // namespace

// An empty list can mean broken JSON, a wrong top level or no usable item; the log tells them
// apart.
std::vector<SoundRecipe> RecipeReader::ParseSounds(std::string_view text, std::string_view fileName) {
    std::vector<SoundRecipe> recipes;
    auto json = ParseJson(text, fileName);
    if (!json) return recipes;
    if (!json->is_object()) {
        Log::Error("{}: a sound file is an object of named items", fileName);
        return recipes;
    }
    // The try sits inside the loop so that a faulty item costs only itself. The ordered JSON type
    // keeps the file's order, and the recipes come out in it.
    for (const auto& [name, item] : json->items()) {
        try {
            recipes.push_back(ReadItem(name, item));
        } catch (const RecipeFault& fault) {
            Log::Error("{}: sound item \"{}\": {}", fileName, name, fault.what());
        }
    }
    return recipes;
}

std::optional<Score> RecipeReader::ParseScore(std::string_view text, std::string_view fileName, std::string name) {
    auto json = ParseJson(text, fileName);
    if (!json) return std::nullopt;
    try {
        // The name is copied, not moved, because the handler below still needs it for the log.
        return ReadScore(*json, name);
    } catch (const RecipeFault& fault) {
        Log::Error("{}: music \"{}\": {}", fileName, name, fault.what());
        return std::nullopt;
    }
}

}  // namespace eng
