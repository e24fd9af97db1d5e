/*
 * Turns requests by name into backend voices: an effect passes through lookup, variant choice and
 * voice limits before it starts, while music has one voice and clip of its own, outside those
 * limits. The wish for music is kept apart from its voice, so a piece can outlast a switch-off or
 * a change of library. Voices point at samples owned elsewhere, so the backend has to let go of
 * them before a library or the service goes away.
 */
#include "engine/audio/Audio.h"

#include "engine/assets/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace eng {
namespace {

std::unique_ptr<Audio>& Current() {
    // The holder is deliberately left on the heap, so program exit does not destroy the service;
    // End() does.
    static auto* audio = new std::unique_ptr<Audio>;
    return *audio;
}

}  // namespace

Audio& Audio::Instance() {
    auto& audio = Current();
    if (!audio) audio = std::make_unique<Audio>(std::make_unique<SilentBackend>());
    return *audio;
}

void Audio::Start(std::unique_ptr<AudioBackend> backend) { Current() = std::make_unique<Audio>(std::move(backend)); }

void Audio::End() { Current().reset(); }

Audio::Audio(std::unique_ptr<AudioBackend> backend) : mBackend(std::move(backend)) {
    if (!mBackend) mBackend = std::make_unique<SilentBackend>();
}

Audio::~Audio() { mBackend->ForgetClips(); }

void Audio::LoadLibrary(const std::filesystem::path& folder) {
    UseLibrary(SoundLibrary::Load(folder, mBackend->NeedsSamples()));
}

void Audio::UseLibrary(SoundLibrary library) {
    // Must come before the library is replaced, since voices may still be reading its clips. It
    // stops every voice too, so the voice records can be dropped without individual stops.
    mBackend->ForgetClips();
    mVoices.clear();
    mMusicVoice = NoVoice;
    mMusicClip.reset();
    mLibrary = std::move(library);
    mReported.clear();
    mLastVariant.clear();
    if (!mMusic.empty() && mMusicEnabled) StartMusic();
}

SoundLibrary& Audio::Library() {
    if (!mLibrary)
        mLibrary = SoundLibrary::Load(AssetPaths::Resolve(SoundLibrary::DefaultAddress), mBackend->NeedsSamples());
    return *mLibrary;
}

void Audio::Preload() {
    SoundLibrary& library = Library();
    if (!mBackend->NeedsSamples()) return;
    for (const std::string& name : library.MusicNames()) library.MusicClip(name);
}

const SoundItem* Audio::Find(std::string_view item) {
    const SoundItem* found = Library().Item(item);
    // The insertion succeeds once per name, so a repeated bad request logs a single error until
    // the library changes.
    if (!found && mReported.emplace(item).second) Log::Error("Unknown sound item \"{}\"", item);
    return found;
}

void Audio::Play(std::string_view item) {
    const SoundItem* found = Find(item);
    // The lookup comes first so that an unknown name is reported even with sound off.
    if (!found || !mSoundEnabled) return;
    const size_t variant = PickVariant(*found);
    MakeRoomFor(*found);
    VoiceRequest request;
    request.Item = found->Name;
    request.Samples = found->Variants[variant].get();
    request.Variant = int(variant);
    request.Semitones = variant == 0 ? Pitch(item) : 0;
    const VoiceId voice = mBackend->Start(request);
    if (voice != NoVoice) mVoices.push_back({voice, found->Name});
}

size_t Audio::PickVariant(const SoundItem& item) {
    const int count = int(item.Variants.size());
    if (count == 1) return 0;
    Random& random = RandomStreams::Get(RandomStream::Cosmetic);
    auto last = mLastVariant.find(item.Name);
    size_t pick;
    // With three or more variants the same one never plays twice running.
    if (count >= 3 && last != mLastVariant.end()) {
        // Draws from one fewer than the variants, then steps over the last one. With four variants
        // and 1 played last, draws 0, 1, 2 become 0, 2, 3.
        pick = size_t(random.Range(0, count - 1));
        if (pick >= last->second) ++pick;
    } else {
        pick = size_t(random.Range(0, count));
    }
    mLastVariant.insert_or_assign(item.Name, pick);
    return pick;
}

void Audio::MakeRoomFor(const SoundItem& item) {
    // Finished voices are cleared out first, or they would count against both limits below.
    std::erase_if(mVoices, [&](const Voice& voice) { return !mBackend->Playing(voice.Id); });
    auto same = [&](const Voice& voice) { return voice.Item == item.Name; };
    if (std::count_if(mVoices.begin(), mVoices.end(), same) >= item.MaxVoices) {
        auto oldest = std::find_if(mVoices.begin(), mVoices.end(), same);
        mBackend->Stop(oldest->Id);
        mVoices.erase(oldest);
    }
    if (int(mVoices.size()) >= MaxVoices) {
        mBackend->Stop(mVoices.front().Id);
        mVoices.pop_front();
    }
}

void Audio::SetPitch(std::string_view item, float semitones) {
    if (!Find(item)) return;
    mPitches.insert_or_assign(std::string(item), std::clamp(semitones, -MaxSemitones, MaxSemitones));
}

float Audio::Pitch(std::string_view item) const {
    auto found = mPitches.find(item);
    return found == mPitches.end() ? 0.0f : found->second;
}

void Audio::PlayMusic(std::string_view name) {
    if (!Library().HasMusic(name)) {
        if (mReported.emplace(name).second) Log::Error("Unknown music \"{}\"", name);
        return;
    }
    // A piece that has ended by itself is not playing, so asking for it again restarts it.
    if (name == mMusic && (!mMusicEnabled || (mMusicVoice != NoVoice && mBackend->Playing(mMusicVoice)))) return;
    StopMusicVoice();
    mMusic = std::string(name);
    if (mMusicEnabled) StartMusic();
}

void Audio::StopMusic() {
    StopMusicVoice();
    mMusic.clear();
}

void Audio::SetMusicEnabled(bool enabled) {
    if (enabled == mMusicEnabled) return;
    mMusicEnabled = enabled;
    if (!enabled) StopMusicVoice();
    else if (!mMusic.empty()) StartMusic();
}

void Audio::SetSoundEnabled(bool enabled) {
    mSoundEnabled = enabled;
    if (!enabled) StopEffects();
}

void Audio::StartMusic() {
    SoundLibrary& library = Library();
    // The remembered name may come from an earlier library that the present one replaced; it then
    // stays remembered but silent.
    if (!library.HasMusic(mMusic)) return;
    if (mBackend->NeedsSamples()) {
        // Shared ownership keeps the samples alive while the backend reads them through the raw
        // pointer in the request.
        mMusicClip = library.MusicClip(mMusic);
        if (!mMusicClip) return;
    }
    VoiceRequest request;
    request.Item = mMusic;
    request.Samples = mMusicClip.get();
    request.Music = true;
    request.Loop = library.MusicLoops(mMusic);
    mMusicVoice = mBackend->Start(request);
}

void Audio::StopMusicVoice() {
    if (mMusicVoice != NoVoice) mBackend->Stop(mMusicVoice);
    mMusicVoice = NoVoice;
}

void Audio::StopEffects() {
    for (const Voice& voice : mVoices) mBackend->Stop(voice.Id);
    mVoices.clear();
}

}  // namespace eng
