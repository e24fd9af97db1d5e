#include "shell/save/GameDataManager.h"

#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "shell/save/SaveFile.h"

#include <exception>

namespace game {
namespace {

eng::Storage& Storage() { return eng::Engine::Instance().GetStorage(); }

}  // namespace

bool GameDataManager::TryLoad(const char* name, std::string& reason) {
    auto bytes = Storage().ReadAll(name);
    if (!bytes) {
        reason = "cannot read it";
        return false;
    }
    SaveFile::Loaded loaded = SaveFile::Decode(*bytes);
    if (!loaded.Ok()) {
        reason = loaded.reason;
        return false;
    }
    gameData = std::make_unique<GameData>(std::move(loaded.record));
    return true;
}

void GameDataManager::LoadData() {
    loadedFrom = Source::None;
    bool damaged = false;
    try {
        eng::Storage& storage = Storage();
        std::string reason;
        if (storage.Exists(SaveFile::Name)) {
            if (TryLoad(SaveFile::Name, reason)) {
                loadedFrom = Source::File;
                return;
            }
            damaged = true;
            eng::Log::Error("the save file {} is damaged ({}); it is kept as {}", SaveFile::Name, reason, SaveFile::Bad);
            storage.Remove(SaveFile::Bad);
            storage.Rename(SaveFile::Name, SaveFile::Bad);
        }
        if (storage.Exists(SaveFile::Backup)) {
            if (TryLoad(SaveFile::Backup, reason)) {
                eng::Log::Warning("loaded the previous save, {}", SaveFile::Backup);
                loadedFrom = Source::Backup;
                return;
            }
            damaged = true;
            eng::Log::Error("the backup {} is damaged too ({})", SaveFile::Backup, reason);
        }
    } catch (const std::exception& e) {
        damaged = true;
        eng::Log::Error("loading the save failed: {}", e.what());
    } catch (...) {
        damaged = true;
        eng::Log::Error("loading the save failed");
    }
    if (damaged) eng::Log::Error("starting from a fresh save record");
    gameData = std::make_unique<GameData>();
    loadedFrom = Source::Fresh;
}

GameData* GameDataManager::Record(std::string_view reader) {
    if (!gameData) eng::Log::Error("{} asked for the save record before it was loaded", reader);
    return gameData.get();
}

bool GameDataManager::SaveData() {
    if (!gameData) return false;
    try {
        std::string error;
        auto bytes = SaveFile::Encode(*gameData, &error);
        if (!bytes) {
            eng::Log::Error("cannot serialize the save record: {}", error);
            return false;
        }
        return Storage().WriteAtomic(SaveFile::Name, *bytes, SaveFile::Backup);
    } catch (const std::exception& e) {
        eng::Log::Error("saving failed: {}", e.what());
    } catch (...) {
        eng::Log::Error("saving failed");
    }
    return false;
}

void GameDataManager::ClearRecord() {
    if (gameData) gameData->ClearRecord();
}

void GameDataManager::DeleteRecord() {
    if (!gameData) return;
    gameData->ClearRecord();
    SaveData();
}

}  // namespace game
