#pragma once
// Owns the one save record and its file. Start-up reads it once, before any model reads it.

namespace game {

class GameDataManager {
public:
    static GameDataManager& Instance();

    /// Once, at start-up. Afterwards there is always a record.
    void LoadData();
    /// Writes the whole record. False when the file was not replaced.
    bool SaveData();

private:
    GameDataManager() = default;
};

}  // namespace game
