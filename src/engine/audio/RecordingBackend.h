#pragma once
// A backend for the headless host and tests: it remembers every voice it was asked to start, with
// its pitch, and treats a voice as sounding until it is stopped, so limits and switches show.

#include "engine/audio/AudioBackend.h"

#include <deque>
#include <set>
#include <string>

namespace eng {

struct PlayedVoice {
    std::string Item;
    int Variant = 0;
    float Semitones = 0;
    bool Music = false;
    bool HadSamples = false;
    friend bool operator==(const PlayedVoice&, const PlayedVoice&) = default;
};

class RecordingBackend final : public AudioBackend {
public:
    /// Long playtests start many voices; only the latest ones are kept.
    static constexpr size_t KeptPlays = 4096;

    explicit RecordingBackend(bool needsSamples = false) : mNeedsSamples(needsSamples) {}

    bool NeedsSamples() const override { return mNeedsSamples; }
    VoiceId Start(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override { mSounding.erase(voice); }
    bool Playing(VoiceId voice) const override { return mSounding.contains(voice); }
    void ForgetClips() override { mSounding.clear(); }

    const std::deque<PlayedVoice>& Plays() const { return mPlays; }
    /// The plays since the last call, oldest first.
    std::deque<PlayedVoice> TakePlays();
    size_t SoundingCount() const { return mSounding.size(); }
    /// Ends every sounding voice, as if their clips had run out.
    void FinishAll() { mSounding.clear(); }

private:
    bool mNeedsSamples;
    VoiceId mNext = 1;
    std::set<VoiceId> mSounding;
    std::deque<PlayedVoice> mPlays;
};

}  // namespace eng
