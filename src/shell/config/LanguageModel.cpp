/*
 * Finds a text by id first; the overloads with values then format that result, so an id without a
 * row formats an empty text.
 */
#include "shell/config/LanguageModel.h"

#include "shell/config/ConfigManager.h"
#include "shell/core/TextFormat.h"

namespace game {

std::string LanguageModel::GetLanguage(int nLanguageID) {
    const LanguageConfig* row = ConfigManager::Instance().Language.Find(nLanguageID);
    // A null row turns into an empty string here, so callers never handle a pointer.
    return row ? row->ZH : std::string();
}

std::string LanguageModel::GetLanguage(int nLanguageID, std::span<const std::string> rString) {
    return FormatText(GetLanguage(nLanguageID), rString);
}

std::string LanguageModel::GetLanguage(int nLanguageID, int nValue) { return FormatText(GetLanguage(nLanguageID), nValue); }

std::string LanguageModel::GetLanguage(int nLanguageID, float rValue) { return FormatText(GetLanguage(nLanguageID), rValue); }

}  // namespace game
