/*
 * Loads the configuration tables by asking a replaceable text source for each one and storing the
 * rows as the texts arrive. An arrival goes through OnTableArrived to StoreTable, which picks the
 * table by name and parses into it. A countdown of outstanding tables decides when the finish
 * callback runs, while every failure goes through Fail, which keeps the first message.
 */
#include "shell/config/ConfigManager.h"
#include "engine/core/Storage.h"

#include "engine/assets/AssetPaths.h"
#include "engine/tasks/Scheduler.h"
#include "shell/core/LogUtil.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace game {

namespace {

// The default text source. An unreadable file is delivered as an empty optional, so failure takes
// the same delayed route as success.
void RequestFromDisk(const std::string& address, ConfigManager::TextArrived arrived) {
    // Read at once but delivered on a later frame, as every asset is.
    std::optional<std::string> text = eng::ReadTextFile(eng::AssetPaths::Resolve(address));
    eng::Scheduler::Instance().NextFrame(
        [arrived = std::move(arrived), text = std::move(text)]() mutable { arrived(std::move(text)); });
}

// Returns the error, or nothing on success. Rows are parsed into a local vector first, so a text
// that does not parse never reaches the table.
template <class Row>
std::optional<std::string> Store(ConfigTable<Row>& table, std::string_view text) {
    std::vector<Row> rows;
    if (auto error = ParseTableRows(text, rows)) return error;
    return table.Add(std::move(rows));
}

}  // namespace

ConfigManager::ConfigManager() : mTextSource(RequestFromDisk) {}

std::string ConfigManager::TableAddress(std::string_view tableName) {
    return fmt::format("Assets/Configs/{}.json", tableName);
}

void ConfigManager::Initialize(std::function<void()> rCallBack, std::function<void(const std::string&)> rOnFailed) {
    LogUtil::Log("config manager initialising");
    mCallBack = std::move(rCallBack);
    mOnFailed = std::move(rOnFailed);
    mLoadError.reset();
    Language.Clear(), Equip.Clear(), Buff.Clear(), Charactor.Clear(), Enemy.Clear();
    Card.Clear(), MapEvent.Clear(), MapAction.Clear(), Level.Clear(), Achievement.Clear();
    // Counted before the first request, so that any order and timing of arrivals ends at 0.
    mLoadCount = int(TableNames.size());
    // The lambda may keep `name` as a view because it points into the static TableNames literals,
    // which outlive any request.
    for (std::string_view name : TableNames)
        mTextSource(TableAddress(name), [this, name](std::optional<std::string> text) { OnTableArrived(name, std::move(text)); });
}

void ConfigManager::OnTableArrived(std::string_view tableName, std::optional<std::string> text) {
    if (!text) {
        eng::Log::Error("asset {} did not load", TableAddress(tableName));
        Fail(tableName, "the file cannot be read");
        return;
    }
    // A refused table returns before the countdown: with ten requested and one refused, the count
    // stops at 1 and the finish callback is not reached.
    if (!StoreTable(tableName, *text)) return;
    // The mLoadError test also holds the callback back when a direct StoreTable call failed, since
    // such a call does not touch the count.
    if (--mLoadCount == 0 && mCallBack && !mLoadError) mCallBack();
}

// Names must match exactly, case included; an unknown one is reported through Fail like a bad
// text.
bool ConfigManager::StoreTable(std::string_view tableName, std::string_view text) {
    std::optional<std::string> error;
    if (tableName == "Language") error = Store(Language, text);
    else if (tableName == "Equip") error = Store(Equip, text);
    else if (tableName == "Buff") error = Store(Buff, text);
    else if (tableName == "Charactor") error = Store(Charactor, text);
    else if (tableName == "Enemy") error = Store(Enemy, text);
    else if (tableName == "Card") error = Store(Card, text);
    else if (tableName == "MapEvent") error = Store(MapEvent, text);
    else if (tableName == "MapAction") error = Store(MapAction, text);
    else if (tableName == "Level") error = Store(Level, text);
    else if (tableName == "Achievement") error = Store(Achievement, text);
    else error = "no such table";
    if (error) Fail(tableName, *error);
    return !error;
}

void ConfigManager::Fail(std::string_view tableName, std::string_view reason) {
    const std::string message = fmt::format("config table {} is wrong: {}", TableAddress(tableName), reason);
    eng::Log::Error("{}", message);
    // Only the first failure is reported; start-up stops on it.
    if (mLoadError) return;
    // Set before the callback runs, so LoadError() already returns the message inside it.
    mLoadError = message;
    if (mOnFailed) mOnFailed(message);
}

}  // namespace game
