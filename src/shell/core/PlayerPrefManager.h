#pragma once
// Typed access to the player's preferences, which outlive the process and the save file. A bool is
// kept as the int 1 or 0 and reads true exactly when the stored int is 1; a key read as another
// type than it holds gives the default.

#include "shell/core/Singleton.h"

#include <string>
#include <string_view>

namespace game {

class PlayerPrefManager : public Singleton<PlayerPrefManager> {
public:
    static constexpr int StoredTrue = 1;
    static constexpr int StoredFalse = 0;

    bool GetBool(std::string_view rKey, bool bDefault) const;
    void SaveBool(std::string_view rKey, bool bValue);
    int GetInt(std::string_view rKey, int nDefault) const;
    void SaveInt(std::string_view rKey, int nValue);
    float GetFloat(std::string_view rKey, float rDefault) const;
    void SaveFloat(std::string_view rKey, float rValue);
    std::string GetString(std::string_view rKey, std::string_view rDefault) const;
    void SaveString(std::string_view rKey, std::string_view rValue);

private:
    friend class Singleton<PlayerPrefManager>;
    PlayerPrefManager() = default;
};

}  // namespace game
