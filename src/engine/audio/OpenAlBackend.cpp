/*
 * Plays clips through a fixed set of OpenAL sources. Start picks an idle source, gets the clip's
 * buffer, uploading it if needed, and hands out a fresh voice number; Stop and Playing look that
 * number up again. Two parallel lists tie sources to voices, and a map keeps buffers by clip id.
 * The AL calls act on the current context, so the one made current on opening must stay so while
 * the backend is in use.
 */
#include "engine/audio/OpenAlBackend.h"

#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <cstdlib>

namespace eng {

// Owns the device and its context, and cleans up whichever of them exist, so a half-finished
// opening can simply drop it.
struct OpenAlBackend::Device {
    ALCdevice* Handle = nullptr;
    ALCcontext* Context = nullptr;
    bool Loopback = false;
    LPALCRENDERSAMPLESSOFT RenderSamples = nullptr;

    ~Device() {
        if (Context) {
            // A context must not be current when it is destroyed, and it has to go before the
            // device it was made on.
            if (alcGetCurrentContext() == Context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(Context);
        }
        if (Handle) alcCloseDevice(Handle);
    }
};

namespace {

constexpr float SemitonesPerOctave = 12;

/// OpenAL's own start-up chatter would fill the log of every machine without a sound card.
void QuietLibraryLog() { setenv("ALSOFT_LOGLEVEL", "0", 0); }

}  // namespace

std::unique_ptr<AudioBackend> OpenAlBackend::OpenDevice() {
    // Set ahead of the first library call. A level already in the environment is kept.
    QuietLibraryLog();
    auto device = std::make_unique<Device>();
    device->Handle = alcOpenDevice(nullptr);
    if (device->Handle) device->Context = alcCreateContext(device->Handle, nullptr);
    if (!device->Context || !alcMakeContextCurrent(device->Context)) {
        Log::Info("No sound device: the game runs silent");
        return std::make_unique<SilentBackend>();
    }
    Log::Info("Sound on {}", alcGetString(device->Handle, ALC_DEVICE_SPECIFIER));
    return std::unique_ptr<AudioBackend>(new OpenAlBackend(std::move(device)));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback() {
    QuietLibraryLog();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) return nullptr;
    auto device = std::make_unique<Device>();
    device->Loopback = true;
    device->RenderSamples = render;
    device->Handle = open(nullptr);
    if (!device->Handle) return nullptr;
    // Pairs of name and value ended by a zero. Mono 16-bit matches the int16_t samples that Render
    // hands over, one per frame.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, Clip::SampleRate, 0};
    device->Context = alcCreateContext(device->Handle, attributes);
    if (!device->Context || !alcMakeContextCurrent(device->Context)) return nullptr;
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(device)));
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Device> device) : mDevice(std::move(device)) {
    mSources.resize(Sources, 0);
    alGenSources(Sources, mSources.data());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("The sound device gave no voices: the game runs silent");
        // With no sources Start finds none free and returns NoVoice, so the rest of the class
        // needs no special case.
        mSources.clear();
    }
    mSourceVoices.assign(mSources.size(), NoVoice);
    for (unsigned source : mSources) {
        // Every voice plays as if at the listener: no distance, no panning.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
    }
}

OpenAlBackend::~OpenAlBackend() {
    // Runs while the context still exists: mDevice is a member, destroyed after this body.
    ForgetClips();
    if (!mSources.empty()) alDeleteSources(ALsizei(mSources.size()), mSources.data());
}

// Gives 0 when the upload fails; the failure is not remembered, so the next play tries again.
// Buffers are found by id alone, so changed samples under the same id are not heard until
// ForgetClips.
unsigned OpenAlBackend::BufferFor(const Clip& clip) {
    auto found = mBuffers.find(clip.Id);
    if (found != mBuffers.end()) return found->second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, clip.Samples.data(), ALsizei(clip.Samples.size() * sizeof(int16_t)),
                 Clip::SampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    mBuffers.emplace(clip.Id, buffer);
    return buffer;
}

// Gives -1 once the source has been passed to a newer voice, so an old number cannot stop or
// report on its successor.
int OpenAlBackend::SourceOf(VoiceId voice) const {
    for (size_t i = 0; i < mSourceVoices.size(); ++i)
        if (mSourceVoices[i] == voice) return int(i);
    return -1;
}

VoiceId OpenAlBackend::Start(const VoiceRequest& request) {
    if (!request.Samples || request.Samples->Samples.empty()) return NoVoice;
    // A voice that ended by itself keeps its entry until here, where its source counts as free.
    // With all sources busy the request is dropped and no voice is cut off.
    int free = -1;
    for (size_t i = 0; i < mSources.size() && free < 0; ++i)
        if (mSourceVoices[i] == NoVoice || !Playing(mSourceVoices[i])) free = int(i);
    if (free < 0) return NoVoice;
    const ALuint buffer = BufferFor(*request.Samples);
    if (!buffer) return NoVoice;
    const ALuint source = mSources[size_t(free)];
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, ALint(buffer));
    // OpenAL wants a speed ratio: 12 semitones give 2, -12 give 0.5.
    alSourcef(source, AL_PITCH, std::pow(2.0f, request.Semitones / SemitonesPerOctave));
    alSourcei(source, AL_LOOPING, request.Loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    const VoiceId voice = mNext++;
    mSourceVoices[size_t(free)] = voice;
    return voice;
}

void OpenAlBackend::Stop(VoiceId voice) {
    const int index = SourceOf(voice);
    if (index < 0) return;
    alSourceStop(mSources[size_t(index)]);
    alSourcei(mSources[size_t(index)], AL_BUFFER, 0);
    mSourceVoices[size_t(index)] = NoVoice;
}

bool OpenAlBackend::Playing(VoiceId voice) const {
    const int index = SourceOf(voice);
    if (index < 0) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(mSources[size_t(index)], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Sources are stopped and detached first, because OpenAL refuses to delete a buffer that a source
// still holds. Clips are uploaded again when next played.
void OpenAlBackend::ForgetClips() {
    for (size_t i = 0; i < mSources.size(); ++i) {
        alSourceStop(mSources[i]);
        alSourcei(mSources[i], AL_BUFFER, 0);
        mSourceVoices[i] = NoVoice;
    }
    for (const auto& [id, buffer] : mBuffers) alDeleteBuffers(1, &buffer);
    mBuffers.clear();
}

std::vector<int16_t> OpenAlBackend::Render(size_t frames) {
    // Starts as zeros, so a backend on a real device returns silence of the asked length.
    std::vector<int16_t> samples(frames, 0);
    if (mDevice->Loopback && frames > 0) mDevice->RenderSamples(mDevice->Handle, samples.data(), ALCsizei(frames));
    return samples;
}

}  // namespace eng
