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
constexpr size_t CacheBudget = 2'000'000;  // samples a track keeps of its rendered notes
constexpr uint32_t PitchSeedStride = 7919;  // a prime, spreading pitches and lengths over the seeds

size_t Samples(double seconds) { return size_t(std::max(0.0, std::round(seconds * Rate))); }

/// Notes repeat a great deal in a track; each distinct one is synthesised once, as long as the
/// notes kept fit the budget. A note's noise is seeded by the note itself, so a note rendered
/// afresh sounds exactly as a kept one would.
class NoteCache {
public:
    const std::vector<float>& Get(const std::string& name, const Patch& instrument, double midi, double gate,
                                  double velocity) {
        const auto key = std::make_tuple(std::lround(midi * CentsPerSemitone), Samples(gate),
                                         std::lround(velocity * VelocitySteps));
        auto found = mNotes.find(key);
        if (found != mNotes.end()) return found->second;
        const uint32_t seed = Synth::Seed(name, uint32_t(std::get<0>(key) * PitchSeedStride + std::get<1>(key)));
        mScratch = Synth::RenderNote(instrument, midi, gate, velocity, seed);
        if (mKept + mScratch.size() > CacheBudget) return mScratch;
        mKept += mScratch.size();
        return mNotes.emplace(key, std::move(mScratch)).first->second;
    }

private:
    std::map<std::tuple<long, size_t, long>, std::vector<float>> mNotes;
    std::vector<float> mScratch;
    size_t mKept = 0;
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

    std::vector<float> out(loop, 0.0f);
    std::vector<float> bus;
    for (const Track& track : score.Tracks) {
        auto instrument = std::find_if(score.Instruments.begin(), score.Instruments.end(),
                                       [&](const auto& entry) { return entry.first == track.Instrument; });
        if (instrument == score.Instruments.end()) continue;
        NoteCache cache;
        bus.assign(loop, 0.0f);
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
