#pragma once
// The sound device, through OpenAL: a fixed pool of sources plays the voices, and each clip is
// uploaded to a buffer the first time it plays. Without a device the game goes on silent.

#include "engine/audio/AudioBackend.h"

#include <map>
#include <memory>
#include <vector>

namespace eng {

class OpenAlBackend final : public AudioBackend {
public:
    static constexpr int Sources = 20;  // the service's voices and the music, with room to spare

    /// The default device's backend, or the silent one (with a line in the log) when none opens.
    static std::unique_ptr<AudioBackend> OpenDevice();
    /// A backend that mixes into memory instead of a device, when the library offers that, for
    /// tests: `Render` then gives the mixed samples. Null when it does not.
    static std::unique_ptr<OpenAlBackend> OpenLoopback();

    ~OpenAlBackend() override;

    VoiceId Start(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    bool Playing(VoiceId voice) const override;
    void ForgetClips() override;

    /// Mixes `frames` samples of a loopback backend, mono, at the clip sample rate.
    std::vector<int16_t> Render(size_t frames);

private:
    struct Device;
    explicit OpenAlBackend(std::unique_ptr<Device> device);
    unsigned BufferFor(const Clip& clip);
    int SourceOf(VoiceId voice) const;

    std::unique_ptr<Device> mDevice;
    std::vector<unsigned> mSources;
    std::vector<VoiceId> mSourceVoices;  // the voice each source plays, NoVoice when free
    std::map<uint64_t, unsigned> mBuffers;  // by clip id
    VoiceId mNext = 1;
};

}  // namespace eng
