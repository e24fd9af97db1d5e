#pragma once
// Display texts by id from the language table, with values put into their placeholders. The game
// shows the simplified Chinese column. An id without a row reads as the empty text.

#include "shell/core/ModelBase.h"

#include <span>
#include <string>
#include <vector>

namespace game {

class LanguageModel : public ModelBase {
public:
    static std::string GetLanguage(int nLanguageID);
    /// The text as a format whose {0}, {1}, ... are the strings in order.
    static std::string GetLanguage(int nLanguageID, std::span<const std::string> rString);
    static std::string GetLanguage(int nLanguageID, const std::vector<std::string>& rString) {
        return GetLanguage(nLanguageID, std::span<const std::string>(rString));
    }
    /// The text as a format whose {0} is the value.
    static std::string GetLanguage(int nLanguageID, int nValue);
    static std::string GetLanguage(int nLanguageID, float rValue);
};

}  // namespace game
