#pragma once
// The settings switches of the game, kept in the player's preferences rather than in the model:
// each reads its preference with the default on, and a setter writes only when the value read
// would change.

#include "shell/core/ModelBase.h"

#include <string_view>

namespace game {

class GameModel : public ModelBase {
public:
    static constexpr std::string_view MusicKey = "music_enable";
    static constexpr std::string_view SoundKey = "sound_enable";
    static constexpr std::string_view VibrateKey = "vibrate_enable";
    static constexpr std::string_view RateKey = "rate_enable";

    bool MusicEnable() const;
    void SetMusicEnable(bool value);
    bool SoundEnable() const;
    void SetSoundEnable(bool value);
    bool VibrateEnable() const;
    void SetVibrateEnable(bool value);
    bool RateEnable() const;
    void SetRateEnable(bool value);

    /// The desktop has no vibration.
    void Vibrate() {}
};

}  // namespace game
