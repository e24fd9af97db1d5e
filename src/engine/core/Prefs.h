#pragma once
// The player-preferences store: typed int, float and string values by key, kept in
// `preferences.json` in the data folder and written through on every change. A key holds one type;
// reading it as another gives the default.

#include "engine/core/Storage.h"

#include <optional>
#include <string>
#include <string_view>
#include <tsl/ordered_map.h>
#include <variant>

namespace eng {

class Prefs {
public:
    /// With no storage the store lives in memory only.
    explicit Prefs(Storage* storage = nullptr, std::string fileName = "preferences.json");

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    std::optional<int> FindInt(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    void Save();
    void Set(std::string_view key, Value value);

    Storage* mStorage;
    std::string mFileName;
    tsl::ordered_map<std::string, Value> mValues;
};

}  // namespace eng
