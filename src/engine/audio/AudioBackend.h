#pragma once
// What the audio service needs of a mixer: start a clip as a voice at a pitch, stop it, ask
// whether it still sounds. The device backend mixes through OpenAL; the silent one stands in when
// no device opens; tests record what was asked of it.

#include "engine/audio/Clip.h"

#include <cstdint>
#include <string_view>

namespace eng {

using VoiceId = uint64_t;
constexpr VoiceId NoVoice = 0;

/// One voice to start. `Samples` is null when the backend asked for no samples.
struct VoiceRequest {
    std::string_view Item;  // the sound item's or the music piece's name
    const Clip* Samples = nullptr;
    int Variant = 0;
    float Semitones = 0;  // pitch shift; 12 is an octave up and twice as fast
    bool Music = false;   // music loops until stopped
    bool Loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// False for backends that only note what plays, so music need not be synthesised for them.
    virtual bool NeedsSamples() const { return true; }
    /// Returns the new voice, or NoVoice when it could not start.
    virtual VoiceId Start(const VoiceRequest& request) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool Playing(VoiceId voice) const = 0;
    /// Stops every voice and drops whatever was kept of the clips, which are about to go.
    virtual void ForgetClips() {}
};

/// The backend when there is no sound device: nothing sounds and nothing fails.
class SilentBackend final : public AudioBackend {
public:
    bool NeedsSamples() const override { return false; }
    VoiceId Start(const VoiceRequest&) override { return NoVoice; }
    void Stop(VoiceId) override {}
    bool Playing(VoiceId) const override { return false; }
};

}  // namespace eng
