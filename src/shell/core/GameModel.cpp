/*
 * Maps four switches to boolean preferences through one shared read and one shared write helper.
 * No value is cached, so a preference changed elsewhere shows at the next read.
 */
#include "shell/core/GameModel.h"

#include "shell/core/PlayerPrefManager.h"

namespace game {

namespace {

// On a key never saved, setting true reads true and writes nothing, while setting false stores a
// value. Changing this default would therefore flip every switch that was never stored.
constexpr bool SwitchDefault = true;

bool ReadSwitch(std::string_view key) { return PlayerPrefManager::Instance().GetBool(key, SwitchDefault); }

void WriteSwitch(std::string_view key, bool value) {
    if (ReadSwitch(key) != value) PlayerPrefManager::Instance().SaveBool(key, value);
}

}  // namespace

bool GameModel::MusicEnable() const { return ReadSwitch(MusicKey); }
void GameModel::SetMusicEnable(bool value) { WriteSwitch(MusicKey, value); }
bool GameModel::SoundEnable() const { return ReadSwitch(SoundKey); }
void GameModel::SetSoundEnable(bool value) { WriteSwitch(SoundKey, value); }
bool GameModel::VibrateEnable() const { return ReadSwitch(VibrateKey); }
void GameModel::SetVibrateEnable(bool value) { WriteSwitch(VibrateKey, value); }
bool GameModel::RateEnable() const { return ReadSwitch(RateKey); }
void GameModel::SetRateEnable(bool value) { WriteSwitch(RateKey, value); }

}  // namespace game
