#pragma once
// The save file's bytes to a checked record and back, without the file system: the one place
// where the game decides whether a save file is sound. GameDataManager, savetool and the fuzz
// target all go through it.

#include "serializer/Reader.h"
#include "shell/save/GameData.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game {

struct SaveFile {
    static constexpr const char* Name = "game.dat";
    static constexpr const char* Backup = "game.dat.bak";
    static constexpr const char* Bad = "game.dat.bad";
    /// Far above any record the game writes (a long run's is a few kilobytes): a larger file is
    /// refused unread, so that junk cannot make the game take its size in memory.
    static constexpr uint64_t MaxBytes = 16 * 1024 * 1024;

    struct Loaded {
        serialization::ReadStatus status = serialization::ReadStatus::NoRecord;
        GameData record;
        std::string reason;  // for NoRecord and Damaged
        bool Ok() const { return status == serialization::ReadStatus::Ok; }
    };

    /// Reads and checks a record: the bounded read of the serializer, then GameData::Validate.
    /// A value out of range, or more bytes than MaxBytes, counts as damage. Never throws.
    static Loaded Decode(std::span<const uint8_t> bytes) noexcept;

    /// The bytes of the record, or nothing (with the reason) when it cannot be serialized.
    static std::optional<std::vector<uint8_t>> Encode(const GameData& record, std::string* error = nullptr) noexcept;
};

}  // namespace game
