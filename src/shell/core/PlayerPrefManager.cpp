/*
 * Forwards typed reads and writes to the engine's preferences, fetched anew on each call, so
 * nothing is held here. Booleans have no kind of their own and are stored as one of two integers.
 */
#include "shell/core/PlayerPrefManager.h"

#include "engine/host/Engine.h"

namespace game {

namespace {
eng::Prefs& Prefs() { return eng::Engine::Instance().GetPrefs(); }
}  // namespace

bool PlayerPrefManager::GetBool(std::string_view rKey, bool bDefault) const {
    // The default is passed as one of the same two integers, so the comparison turns it back into
    // the boolean given. A stored integer other than StoredTrue reads as false, even when the
    // default is true.
    return Prefs().GetInt(rKey, bDefault ? StoredTrue : StoredFalse) == StoredTrue;
}

void PlayerPrefManager::SaveBool(std::string_view rKey, bool bValue) { Prefs().SetInt(rKey, bValue ? StoredTrue : StoredFalse); }

int PlayerPrefManager::GetInt(std::string_view rKey, int nDefault) const { return Prefs().GetInt(rKey, nDefault); }
void PlayerPrefManager::SaveInt(std::string_view rKey, int nValue) { Prefs().SetInt(rKey, nValue); }

float PlayerPrefManager::GetFloat(std::string_view rKey, float rDefault) const { return Prefs().GetFloat(rKey, rDefault); }
void PlayerPrefManager::SaveFloat(std::string_view rKey, float rValue) { Prefs().SetFloat(rKey, rValue); }

std::string PlayerPrefManager::GetString(std::string_view rKey, std::string_view rDefault) const {
    return Prefs().GetString(rKey, rDefault);
}
void PlayerPrefManager::SaveString(std::string_view rKey, std::string_view rValue) { Prefs().SetString(rKey, rValue); }

}  // namespace game
