#pragma once
// The game's sound: plays named sound items and music pieces, with music and sound effects
// switched on and off separately. An item of several variants plays one drawn from the cosmetic
// random stream; an item's pitch shift, set before it plays, applies to its first variant. A
// limited number of effect voices sound at once; the oldest gives way.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundLibrary.h"

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace eng {

class Audio {
public:
    static constexpr int MaxVoices = 16;
    static constexpr float MaxSemitones = 24;

    /// The engine's audio; made at boot with the host's backend. Outside an engine, a silent one.
    static Audio& Instance();
    static void Start(std::unique_ptr<AudioBackend> backend);
    static void End();

    explicit Audio(std::unique_ptr<AudioBackend> backend);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// Replaces the library with the one in `folder`. Until a library is given, the first call
    /// that needs one loads the game's from its assets. Either is synthesised only when the
    /// backend plays samples.
    void LoadLibrary(const std::filesystem::path& folder);
    void UseLibrary(SoundLibrary library);
    SoundLibrary& Library();
    /// Loads the library now and, when the backend plays samples, synthesises every music
    /// piece, so that the first piece starts without a pause (a piece takes some tenths of a
    /// second). For the game's loading step.
    void Preload();

    void Play(std::string_view item);
    /// The pitch shift in semitones that the item's first variant plays at from now on.
    void SetPitch(std::string_view item, float semitones);
    float Pitch(std::string_view item) const;

    /// Starts a piece, unless it is already the one playing. With music off, the piece is
    /// remembered and starts when music is switched on.
    void PlayMusic(std::string_view name);
    void StopMusic();
    /// The piece asked for last, whether or not music is on.
    const std::string& MusicName() const { return mMusic; }

    bool MusicEnabled() const { return mMusicEnabled; }
    void SetMusicEnabled(bool enabled);
    bool SoundEnabled() const { return mSoundEnabled; }
    /// Switching sound effects off also silences those still sounding.
    void SetSoundEnabled(bool enabled);

    AudioBackend& Backend() { return *mBackend; }

private:
    struct Voice {
        VoiceId Id;
        std::string Item;
    };

    const SoundItem* Find(std::string_view item);
    size_t PickVariant(const SoundItem& item);
    void MakeRoomFor(const SoundItem& item);
    void StartMusic();
    void StopMusicVoice();
    void StopEffects();

    std::unique_ptr<AudioBackend> mBackend;
    std::optional<SoundLibrary> mLibrary;
    std::map<std::string, float, std::less<>> mPitches;
    std::map<std::string, size_t, std::less<>> mLastVariant;
    std::set<std::string, std::less<>> mReported;
    std::deque<Voice> mVoices;  // oldest first
    std::string mMusic;
    VoiceId mMusicVoice = NoVoice;
    std::shared_ptr<const Clip> mMusicClip;
    bool mMusicEnabled = true;
    bool mSoundEnabled = true;
};

}  // namespace eng
