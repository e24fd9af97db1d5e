/*
 * Loading tries the main file, then the backup, then a default record, and stops at the first that
 * decodes. A decoded record then has its run checked; a run that cannot go on is cleared and the
 * record written back through SaveData, the same path the game uses. SaveData wraps Write, which
 * turns a failure into a log line and false, and adds the notice to the player. SaveFile decides
 * what is sound, and the engine's storage does the file work.
 */
#include "shell/save/GameDataManager.h"

#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "shell/save/SaveFile.h"

#include <exception>

namespace game {
namespace {

eng::Storage& Storage() { return eng::Engine::Instance().GetStorage(); }

}  // namespace

// Replaces gameData only once the whole file has decoded; a failed attempt leaves it as it was and
// fills the reason for the caller's log line.
bool GameDataManager::TryLoad(const char* name, std::string& reason) {
    auto bytes = Storage().ReadAll(name, SaveFile::MaxBytes);
    if (!bytes) {
        // Asked only to word the reason: a file of 20971520 bytes is reported as larger than the
        // 16777216 allowed, other failures as unreadable.
        const auto size = Storage().SizeOf(name);
        reason = size && *size > SaveFile::MaxBytes
                     ? fmt::format("it is {} bytes, more than any save ({})", *size, SaveFile::MaxBytes)
                     : std::string("cannot read it");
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
    // Stays false when neither file exists, so a first start gets its fresh record without an
    // error in the log.
    bool damaged = false;
    try {
        eng::Storage& storage = Storage();
        std::string reason;
        if (storage.IsFolder(SaveFile::Name))
            eng::Log::Error("{} is a folder, not a save file; nothing can be saved until it is moved away",
                            storage.PathOf(SaveFile::Name).string());
        if (storage.Exists(SaveFile::Name)) {
            if (TryLoad(SaveFile::Name, reason)) {
                loadedFrom = Source::File;
                DropUnusableRun(SaveFile::Name);
                return;
            }
            damaged = true;
            eng::Log::Error("the save file {} is damaged ({}); it is kept as {}", SaveFile::Name, reason, SaveFile::Bad);
            // The older kept copy goes first to free the name. The damaged file is moved, not
            // copied: a save keeps the file it replaces as the backup, so damage left in place
            // would push out the good backup.
            storage.Remove(SaveFile::Bad);
            storage.Rename(SaveFile::Name, SaveFile::Bad);
        }
        if (storage.Exists(SaveFile::Backup)) {
            if (TryLoad(SaveFile::Backup, reason)) {
                eng::Log::Warning("loaded the previous save, {}", SaveFile::Backup);
                loadedFrom = Source::Backup;
                DropUnusableRun(SaveFile::Backup);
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

bool GameDataManager::DropUnusableRun(const char* name) {
    const auto problem = gameData->RunProblem();
    if (!problem) return false;
    eng::Log::Error("the save file {} holds a run that cannot be continued ({}); it is kept as {} and the run dropped",
                    name, *problem, SaveFile::Bad);
    eng::Storage& storage = Storage();
    if (std::string_view(name) == SaveFile::Name) {
        storage.Remove(SaveFile::Bad);
        storage.Rename(SaveFile::Name, SaveFile::Bad);
    } else if (auto bytes = storage.ReadAll(name, SaveFile::MaxBytes)) {
        // The backup is copied and stays where it is, unlike the main file above, which is moved.
        storage.WriteAtomic(SaveFile::Bad, *bytes);
    }
    // The unlocks and the progress are sound; only the run goes, and the file says so from now on.
    gameData->ClearRecord();
    // After the main file was moved aside there is none until this save; without it the next start
    // would fall back to the older backup.
    SaveData();
    return true;
}

GameData* GameDataManager::Record(std::string_view reader) {
    if (!gameData) eng::Log::Error("{} asked for the save record before it was loaded", reader);
    return gameData.get();
}

bool GameDataManager::SaveData() {
    if (!gameData) return false;
    const bool saved = Write();
    if (saved) {
        failureTold = false;
    } else if (!failureTold && failureNotice) {
        // Takes the notice's own answer: if no window could show it, the next failed save tries
        // again. Once told, further failures stay quiet until a save succeeds.
        failureTold = failureNotice();
    }
    return saved;
}

bool GameDataManager::Write() {
    try {
        std::string error;
        auto bytes = SaveFile::Encode(*gameData, &error);
        if (!bytes) {
            eng::Log::Error("cannot serialize the save record: {}", error);
            return false;
        }
        // Decode refuses anything above the same limit, so a larger file could be written but
        // never loaded. Refusing here leaves the old file in place.
        if (bytes->size() > SaveFile::MaxBytes) {
            eng::Log::Error("the save record is {} bytes, more than a save file may hold; it is not written", bytes->size());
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
