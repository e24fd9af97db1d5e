#include "engine/audio/Music.h"

#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace eng {
namespace {

constexpr double Rate = Clip::SampleRate;
constexpr double CentsPerSemitone = 100;
constexpr double VelocitySteps = 1000;

size_t Samples(double seconds) { return size_t(std::max(0.0, std::round(seconds * Rate))); }

/// Notes repeat a great deal in a score; each distinct one is synthesised once.
class NoteCache {
public:
    const std::vector<float>& Get(const std::string& name, const Patch& instrument, double midi, double gate,
                                  double velocity) {
        const auto key = std::make_tuple(name, std::lround(midi * CentsPerSemitone), Samples(gate),
                                         std::lround(velocity * VelocitySteps));
        auto found = mNotes.find(key);
        if (found != mNotes.end()) return found->second;
        const uint32_t seed = Synth::Seed(name, uint32_t(std::get<1>(key) * 7919 + std::get<2>(key)));
        return mNotes.emplace(key, Synth::RenderNote(instrument, midi, gate, velocity, seed)).first->second;
    }

private:
    std::map<std::tuple<std::string, long, size_t, long>, std::vector<float>> mNotes;
};

void MixInto(std::vector<float>& out, const std::vector<float>& part, size_t offset, double gain) {
    if (offset + part.size() > out.size()) out.resize(offset + part.size(), 0.0f);
    for (size_t i = 0; i < part.size(); ++i) out[offset + i] += float(part[i] * gain);
}

}  // namespace

std::vector<float> Music::Render(const Score& score) {
    const double secondsPerBeat = 60 / score.Tempo;
    double beats = 0;
    for (const Track& track : score.Tracks) beats = std::max(beats, track.Beats);
    const size_t loop = std::min(Samples(beats * secondsPerBeat), Samples(Synth::MaxMusicSeconds));

    NoteCache cache;
    std::vector<float> out(loop, 0.0f);
    for (const Track& track : score.Tracks) {
        auto instrument = std::find_if(score.Instruments.begin(), score.Instruments.end(),
                                       [&](const auto& entry) { return entry.first == track.Instrument; });
        if (instrument == score.Instruments.end()) continue;
        std::vector<float> bus(loop, 0.0f);
        for (const NoteEvent& note : track.Notes) {
            const size_t at = Samples(note.Start * secondsPerBeat);
            if (at >= loop) break;
            const double gate = note.Length * secondsPerBeat * track.Legato;
            for (double midi : note.Pitches)
                MixInto(bus, cache.Get(instrument->first, instrument->second, midi, gate, note.Velocity), at, track.Gain);
        }
        if (track.TrackEcho) Synth::ApplyEcho(bus, *track.TrackEcho);
        MixInto(out, bus, 0, 1);
    }
    Synth::BlockDc(out);
    if (score.Loop && loop > 0) {
        for (size_t i = loop; i < out.size(); ++i) out[i % loop] += out[i];
        out.resize(loop);
    }
    return out;
}

}  // namespace eng
