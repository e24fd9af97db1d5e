#pragma once
// GameDataManager: owns the one save record, reads it from
// "game.dat" in the player's data folder once at start-up and writes the whole record back when
// asked. Loading never stops the game: a damaged, empty or oversized file is kept aside as
// game.dat.bad, the previous good file (game.dat.bak) is tried, else a fresh record is used, and an
// error is logged. A sound file whose run cannot be continued (no deck, no blocks) is kept aside
// too, but its unlocks and progress stay: only the run is dropped, and the record saved at once.
// Saving is atomic (serialize, write game.dat.tmp, fsync, keep the old file as game.dat.bak,
// rename, fsync the folder); a failure is logged, leaves the old file whole and never throws, and
// the first failure after a good save (or none) tells the player through the failure notice.

#include "shell/core/Singleton.h"
#include "shell/save/GameData.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace game {

class GameDataManager : public Singleton<GameDataManager> {
public:
    /// The current save record; none before LoadData.
    std::unique_ptr<GameData> gameData;

    /// Once, at start-up. Afterwards there is always a record.
    void LoadData();
    /// The record for a reader that runs after start-up has loaded it; none, with an error naming
    /// the reader, before that.
    GameData* Record(std::string_view reader);
    /// Writes the whole record; nothing without a record. False when the file was not replaced.
    bool SaveData();
    /// How the windows tell the player that a save failed, and whether they could (none are up
    /// before start-up has made the window layers).
    void SetFailureNotice(std::function<bool()> notice) { failureNotice = std::move(notice); }
    /// GameData::ClearRecord on the record, when there is one; does not save.
    void ClearRecord();
    /// ClearRecord, then SaveData, when there is a record. Nothing calls it.
    void DeleteRecord();

    /// Where the last load came from, for tests and tools.
    enum class Source { None, File, Backup, Fresh };
    Source LoadedFrom() const { return loadedFrom; }

private:
    friend class Singleton<GameDataManager>;
    GameDataManager() = default;
    bool TryLoad(const char* name, std::string& reason);
    /// Drops a loaded run that cannot be continued; true when it did.
    bool DropUnusableRun(const char* name);
    bool Write();

    Source loadedFrom = Source::None;
    std::function<bool()> failureNotice;
    bool failureTold = false;
};

}  // namespace game
