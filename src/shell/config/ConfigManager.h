#pragma once
// Holds the ten configuration tables, all static content of the game. Initialize asks for the ten
// table files at once; they arrive on later frames in any order, and the finish callback runs once,
// when the last has been stored. A table that cannot be read, is not a table, or repeats an id
// stops the loading: the failure callback gets a message naming the file, and the finish callback
// never runs.

#include "shell/config/ConfigRows.h"
#include "shell/config/ConfigTable.h"
#include "shell/core/Singleton.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class ConfigManager : public Singleton<ConfigManager> {
public:
    /// Delivers the text of an asset on a later frame, or nothing when it cannot be loaded.
    using TextArrived = std::function<void(std::optional<std::string> text)>;
    using TextRequest = std::function<void(const std::string& address, TextArrived arrived)>;

    /// The tables in the order they are declared and requested.
    static constexpr std::array<std::string_view, 10> TableNames = {
        "Language", "Equip", "Buff", "Charactor", "Enemy", "Card", "MapEvent", "MapAction", "Level", "Achievement",
    };
    static std::string TableAddress(std::string_view tableName);

    ConfigTable<LanguageConfig> Language;
    ConfigTable<EquipConfig> Equip;
    ConfigTable<BuffConfig> Buff;
    ConfigTable<CharactorConfig> Charactor;
    ConfigTable<EnemyConfig> Enemy;
    ConfigTable<CardConfig> Card;
    ConfigTable<MapEventConfig> MapEvent;
    ConfigTable<MapActionConfig> MapAction;
    ConfigTable<LevelConfig> Level;
    ConfigTable<AchievementConfig> Achievement;

    /// Requests every table and returns at once.
    void Initialize(std::function<void()> rCallBack, std::function<void(const std::string& message)> rOnFailed = {});

    /// Where the table texts come from; by default the files below the asset root, read on the
    /// next frame.
    void SetTextSource(TextRequest source) { mTextSource = std::move(source); }

    /// Tables still to arrive.
    int LoadCount() const { return mLoadCount; }
    /// The message of the first table that failed, or none.
    const std::optional<std::string>& LoadError() const { return mLoadError; }

    /// Stores one table's text as if it had just arrived; false when it is refused.
    bool StoreTable(std::string_view tableName, std::string_view text);

private:
    friend class Singleton<ConfigManager>;
    ConfigManager();

    void OnTableArrived(std::string_view tableName, std::optional<std::string> text);
    void Fail(std::string_view tableName, std::string_view reason);

    int mLoadCount = 0;
    std::function<void()> mCallBack;
    std::function<void(const std::string&)> mOnFailed;
    std::optional<std::string> mLoadError;
    TextRequest mTextSource;
};

}  // namespace game
