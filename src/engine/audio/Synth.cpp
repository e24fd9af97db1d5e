/*
 * Renders layered patches into float samples and converts them to 16-bit clips. RenderPatch and
 * RenderNote work out pitch, gate and length for each sounding and pass them to RenderVoice, which
 * adds oscillator, envelope and layer filter into a shared buffer. RenderPatch then applies the
 * mix filter, the echo and the offset removal, in that order, while RenderNote stops after the mix
 * filter. ToClip comes last, because it scales by the peak of the finished mix. Nothing is kept
 * between calls; noise depends only on the seed passed in.
 */
#include "engine/audio/Synth.h"

#include "engine/audio/Notation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

// Held as a double so that divisions by it are not integer divisions.
constexpr double Rate = Clip::SampleRate;
constexpr double TwoPi = 2 * std::numbers::pi;
constexpr double MinAttack = 0.001;  // seconds; anything quicker clicks
constexpr double MinRelease = 0.003;
constexpr double MinCutoff = 20;
constexpr double MaxCutoffShare = 0.45;  // of the sample rate
constexpr int FilterUpdateSamples = 16;  // a gliding cutoff is recomputed this often
constexpr double EchoFloor = 0.001;  // repeats quieter than this are left out
constexpr int MaxEchoRepeats = 12;
constexpr double SilentPeak = 1e-6;
constexpr double DcCutoff = 20;  // Hz
constexpr double SemitonesPerOctave = 12;
constexpr double CentsPerOctave = 1200;
constexpr double MaxStep = 0.5;  // of a period a sample; faster than this is past the Nyquist frequency

// Rounds to the nearest sample. Negative times become 0, since a negative value does not convert
// to size_t.
size_t Samples(double seconds) { return size_t(std::max(0.0, std::round(seconds * Rate))); }

/// A small fast generator for noise; seeded per layer, so each layer's noise is its own.
class NoiseSource {
public:
    // A state of zero would stay zero through the shifts and XORs below, so it is swapped for a
    // nonzero constant.
    explicit NoiseSource(uint32_t seed) : mState(seed ? seed : 0x9E3779B9u) {}
    double Next() {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        // The state runs from 1 to 4294967295, and the divisor is half of that maximum, so results
        // lie just above -1 up to 1.
        return double(mState) / 2147483647.5 - 1.0;
    }

private:
    uint32_t mState;
};

/// Smooths the corners of a saw or square so that high notes do not alias.
double PolyBlep(double phase, double step) {
    // Phase and step are fractions of a period, so this covers the first sample after the wrap.
    // With step 0.1 and phase 0.05, t is 0.5 and the correction is -0.25.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    // The mirror case just before the wrap: step 0.1 and phase 0.95 give t = -0.5 and a correction
    // of 0.25. A step of 0 enters neither branch, so nothing is divided by it.
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

// The attack is linear, the decay a squared curve down to the sustain level. With attack 0.01,
// decay 0.1 and sustain 0.5, at t = 0.06 x is 0.5 and the level 0.5 + 0.5 * 0.25 = 0.625.
double EnvelopeAt(const Envelope& env, double t, double gate, double length) {
    const double attack = std::max(env.Attack, MinAttack);
    auto held = [&](double at) {
        if (at < attack) return at / attack;
        if (env.Decay > 0 && at < attack + env.Decay) {
            const double x = 1 - (at - attack) / env.Decay;
            return env.Sustain + (1 - env.Sustain) * x * x;
        }
        return env.Sustain;
    };
    if (t < gate) return held(t);
    // The release fills whatever lies between gate and length; env.Release matters only through
    // the lengths the callers work out.
    const double release = std::max(length - gate, MinRelease);
    const double x = std::clamp(1 - (t - gate) / release, 0.0, 1.0);
    // Fading from the level reached at the gate avoids a jump when the gate ends early: with
    // attack 0.01 and gate 0.005 the release starts from 0.5.
    return held(gate) * x * x;
}

/// A state-variable filter in trapezoidal form: stable while its cutoff moves.
class FilterState {
public:
    // A span of at least 1 keeps Update from dividing by zero.
    FilterState(const Filter& filter, size_t span) : mFilter(filter), mSpan(std::max<size_t>(span, 1)) {}

    double Process(double input, size_t index) {
        // The coefficients start at zero and are first set at index 0, so a signal must be fed
        // from index 0 upwards, one sample at a time.
        if (index % FilterUpdateSamples == 0) Update(index);
        const double v3 = input - mIc2;
        const double v1 = mA1 * mIc1 + mA2 * v3;
        const double v2 = mIc2 + mA2 * mIc1 + mA3 * v3;
        mIc1 = 2 * v1 - mIc1;
        mIc2 = 2 * v2 - mIc2;
        switch (mFilter.Type) {
            case FilterType::LowPass: return v2;
            case FilterType::BandPass: return v1;
            case FilterType::HighPass: return input - mK * v1 - v2;
        }
        return v2;
    }

private:
    void Update(size_t index) {
        double cutoff = mFilter.Cutoff;
        if (mFilter.CutoffTo) {
            // The cutoff moves by equal ratios and then stays at its target: from 400 to 1600 it
            // passes 800 halfway through the span.
            const double x = std::min(1.0, double(index) / double(mSpan));
            cutoff = mFilter.Cutoff * std::pow(*mFilter.CutoffTo / mFilter.Cutoff, x);
        }
        // The tangent below grows without limit as the cutoff nears half the sample rate, so the
        // cutoff is held under that.
        cutoff = std::clamp(cutoff, MinCutoff, Rate * MaxCutoffShare);
        const double g = std::tan(std::numbers::pi * cutoff / Rate);
        // The floor on Q avoids a division by zero and limits mK to 20.
        mK = 1 / std::max(mFilter.Q, 0.05);
        mA1 = 1 / (1 + g * (g + mK));
        mA2 = g * mA1;
        mA3 = g * mA2;
    }

    Filter mFilter;
    size_t mSpan;
    double mK = 1, mA1 = 0, mA2 = 0, mA3 = 0;
    // The filter's memory from one sample to the next, so each signal needs a FilterState of its
    // own.
    double mIc1 = 0, mIc2 = 0;
};

/// One sounding of a layer: `hz` gliding to `hzTo`, held for `gate` of its `length` seconds.
void RenderVoice(const Layer& layer, double hz, double hzTo, double gate, double length, double velocity,
                 uint32_t seed, std::vector<float>& out, size_t offset) {
    const size_t count = Samples(length);
    // Callers may pass length minus release, which is negative when the release is the longer one.
    gate = std::clamp(gate, 0.0, length);
    // The buffer only ever grows here, and voices are added to what it already holds, so
    // overlapping notes mix.
    if (offset + count > out.size()) out.resize(offset + count, 0.0f);
    NoiseSource noise(seed);
    std::optional<FilterState> filter;
    if (layer.LayerFilter) filter.emplace(*layer.LayerFilter, count);

    // Without a Glide the slide takes the whole length. The minimum of one sample keeps t / glide
    // defined for a glide of 0.
    const double glide = std::max(layer.Glide.value_or(length), 1.0 / Rate);
    const double detune = std::pow(2.0, layer.Detune / CentsPerOctave);
    const double gain = layer.Gain * velocity;
    double phase = 0;
    double held = noise.Next();
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / Rate;
        double f = hz;
        // Equal times cover equal musical intervals: 220 to 880 passes 440 halfway.
        if (hzTo != hz) f = hz * std::pow(hzTo / hz, std::min(1.0, t / glide));
        // The depth is in semitones either way, so a depth of 1 swings the frequency by a factor
        // of up to about 1.059.
        if (layer.VibratoDepth != 0)
            f *= std::pow(2.0, layer.VibratoDepth * std::sin(TwoPi * layer.VibratoRate * t) / SemitonesPerOctave);
        f *= detune;
        // Capping the step means a period wraps at most once a sample.
        const double step = std::min(f / Rate, MaxStep);

        double value = 0;
        switch (layer.Shape) {
            case Wave::Sine: value = std::sin(TwoPi * phase); break;
            case Wave::Saw: value = 2 * phase - 1 - PolyBlep(phase, step); break;
            case Wave::Square: {
                // Phase measured from the falling edge, which lies at Duty. That edge gets the
                // corner correction with the opposite sign to the rising edge at 0.
                double shifted = phase + 1 - layer.Duty;
                shifted -= std::floor(shifted);
                value = (phase < layer.Duty ? 1 : -1) + PolyBlep(phase, step) - PolyBlep(shifted, step);
                break;
            }
            case Wave::Triangle: {
                // A quarter period ahead, so that it starts from zero as the sine does.
                double shifted = phase + 0.25;
                shifted -= std::floor(shifted);
                // Phase 0 gives 0, phase 0.25 gives 1 and phase 0.75 gives -1.
                value = 1 - 4 * std::abs(shifted - 0.5);
                break;
            }
            case Wave::Noise:
                // Without a frequency every sample is new; with one, values are held, which pitches the noise.
                if (hz <= 0) value = noise.Next();
                else {
                    // A new value is drawn on the sample whose step completes the period, so the
                    // frequency sets how many values are heard per second.
                    if (phase + step >= 1) held = noise.Next();
                    value = held;
                }
                break;
        }
        phase += step;
        phase -= std::floor(phase);

        // The envelope comes before the filter, so the filter can ring on a little after the level
        // drops.
        value *= EnvelopeAt(layer.Env, t, gate, length) * gain;
        if (filter) value = filter->Process(value, i);
        out[offset + i] += float(value);
    }
}

// An explicit FrequencyTo wins over Bend. A Bend of 12 doubles the frequency and one of -12 halves
// it.
double EndHz(const Layer& layer, double hz) {
    if (layer.FrequencyTo) return *layer.FrequencyTo;
    if (layer.Bend != 0) return hz * std::pow(2.0, layer.Bend / SemitonesPerOctave);
    return hz;
}

// The span is the whole buffer, so a gliding mix cutoff reaches its target as the buffer ends.
void FilterInPlace(std::vector<float>& samples, const Filter& filter) {
    FilterState state(filter, samples.size());
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = float(state.Process(samples[i], i));
}

}  // namespace

uint32_t Synth::Seed(std::string_view name, uint32_t index) {
    uint32_t hash = 2166136261u;  // FNV-1a
    // The cast to uint8_t gives the same hash whether char is signed or not.
    for (char c : name) hash = (hash ^ uint8_t(c)) * 16777619u;
    hash = (hash ^ index) * 16777619u;
    return hash ? hash : 1;
}

// Uses the same length rules as RenderPatch, and the two must change together. With Start 0.5,
// Beat 0.25 and Release 0.1, a note at beat 4 lasting 2 beats ends at 0.5 + 1 + 0.6 = 2.1 seconds.
double Synth::PatchSeconds(const Patch& patch) {
    double end = 0;
    for (const Layer& layer : patch.Layers) {
        if (!layer.Notes.empty()) {
            for (const NoteEvent& note : layer.Notes) {
                const double length = layer.Length.value_or(note.Length * layer.Beat + layer.Env.Release);
                end = std::max(end, layer.Start + note.Start * layer.Beat + length);
            }
        } else {
            end = std::max(end, layer.Start + layer.Length.value_or(0));
        }
    }
    return std::min(end, MaxItemSeconds);
}

std::vector<float> Synth::RenderPatch(const Patch& patch, uint32_t seed) {
    std::vector<float> out(Samples(PatchSeconds(patch)), 0.0f);
    // Counts soundings across all layers, so each pitch of a chord gets its own noise seed.
    // Inserting a layer shifts the seeds of those after it.
    uint32_t part = 0;
    for (const Layer& layer : patch.Layers) {
        if (layer.Notes.empty()) {
            const double length = layer.Length.value_or(0);
            const double hz = layer.Frequency.value_or(0);
            RenderVoice(layer, hz, EndHz(layer, hz), length - layer.Env.Release, length, 1, seed + part++, out,
                        Samples(layer.Start));
            continue;
        }
        for (const NoteEvent& note : layer.Notes) {
            const double gate = note.Length * layer.Beat;
            const double length = layer.Length.value_or(gate + layer.Env.Release);
            for (double midi : note.Pitches) {
                const double hz = Notation::Frequency(midi + layer.Transpose);
                // When a fixed Length is too short for the note, the gate closes earlier so that
                // the release still fits.
                RenderVoice(layer, hz, EndHz(layer, hz), std::min(gate, length - layer.Env.Release), length,
                            note.Velocity, seed + part++, out, Samples(layer.Start + note.Start * layer.Beat));
            }
        }
    }
    // RenderVoice can grow the buffer past the limit PatchSeconds set. The cut comes before the
    // echo, whose tail may therefore run beyond MaxItemSeconds.
    if (out.size() > Samples(MaxItemSeconds)) out.resize(Samples(MaxItemSeconds));
    if (patch.MixFilter) FilterInPlace(out, *patch.MixFilter);
    if (patch.MixEcho) ApplyEcho(out, *patch.MixEcho);
    BlockDc(out);
    return out;
}

std::vector<float> Synth::RenderNote(const Patch& instrument, double midi, double gateSeconds, double velocity,
                                     uint32_t seed) {
    std::vector<float> out;
    uint32_t part = 0;
    for (const Layer& layer : instrument.Layers) {
        // A layer with a fixed Frequency sounds the same pitch whatever `midi` is.
        const double hz = layer.Frequency.value_or(Notation::Frequency(midi + layer.Transpose));
        const double length = layer.Length.value_or(gateSeconds + layer.Env.Release);
        // A layer with a fixed Length ignores how long the note is held.
        const double gate = layer.Length ? length - layer.Env.Release : gateSeconds;
        RenderVoice(layer, hz, EndHz(layer, hz), gate, length, velocity, seed + part++, out, Samples(layer.Start));
    }
    if (instrument.MixFilter) FilterInPlace(out, *instrument.MixFilter);
    return out;
}

void Synth::ApplyEcho(std::vector<float>& samples, const Echo& echo) {
    // At least one sample, since the delay is both the size of the line and the divisor of the
    // index.
    const size_t delay = std::max<size_t>(1, Samples(echo.Delay));
    int repeats = 1;
    // Counts the repeats until the feedback falls to EchoFloor: 0.5 needs 9.97, so 10, while 0.7
    // would need 20 and is held to 12. Without feedback there is a single repeat.
    if (echo.Feedback > 0)
        repeats = std::clamp(int(std::ceil(std::log(EchoFloor) / std::log(echo.Feedback))), 1, MaxEchoRepeats);
    samples.resize(samples.size() + delay * size_t(repeats), 0.0f);
    // The line holds, for the last `delay` samples, what goes into the delay: the dry sound and
    // the fed-back repeats, so a long piece needs no second buffer of its length.
    std::vector<double> line(delay, 0.0);
    for (size_t i = 0; i < samples.size(); ++i) {
        double& slot = line[i % delay];
        // The slot still holds what was stored `delay` samples ago, so it must be read before it
        // is overwritten. The first repeat is heard at Mix, the second at Mix * Feedback.
        const double repeat = slot;
        slot = samples[i] + echo.Feedback * repeat;
        samples[i] = float(samples[i] + echo.Mix * repeat);
    }
}

// Passes on changes in the input while the output leaks towards zero, so a constant offset dies
// away. It starts as if silence came before the first sample.
void Synth::BlockDc(std::vector<float>& samples) {
    const double pole = 1 - TwoPi * DcCutoff / Rate;
    double previousIn = 0, previousOut = 0;
    for (float& sample : samples) {
        const double out = sample - previousIn + pole * previousOut;
        previousIn = sample;
        previousOut = out;
        sample = float(out);
    }
}

std::optional<Clip> Synth::ToClip(const std::vector<float>& samples, double levelDb, bool keepLength) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    if (!(peak > SilentPeak)) return std::nullopt;
    // A level of -6 dB gives a factor of about 0.501, which puts the peak near 16422.
    const double scale = std::pow(10.0, levelDb / 20) / peak * 32767.0;
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = int16_t(std::clamp(std::lround(samples[i] * scale), -32768L, 32767L));
    // Trimming goes by the rounded values, so a tail too faint to reach 1 is dropped as well.
    // Silence at the start stays.
    size_t end = out.size();
    while (!keepLength && end > 0 && out[end - 1] == 0) --end;
    out.resize(end);
    return Clip(std::move(out));
}

}  // namespace eng
